/*
 * Holds a line edit to a number of code points by trimming the text inside the validator instead
 * of rejecting the edit.
 */
#include "entry/CharacterLimit.h"

#include "entry/EntryRules.h"

#include <QLineEdit>

#include <algorithm>

CharacterLimit::CharacterLimit(int maxCharacters, QObject* parent) : QValidator(parent), max_(maxCharacters) {}

QValidator::State CharacterLimit::validate(QString& text, int& caret) const
{
    Cut(text, caret, max_);
    return Acceptable;
}

void CharacterLimit::Cut(QString& text, int& caret, int maxCharacters)
{
    int excess = EntryRules::CharacterCount(text) - maxCharacters;
    if (excess <= 0)
        return;
    caret = std::clamp(caret, 0, int(text.size()));
    // Whole characters before the caret first.
    int from = caret;
    // With a limit of 5, "abXYcde" and the caret at 4, the excess is 2: X and Y go, and the caret
    // ends at 2.
    while (excess > 0 && from > 0) {
        --from;
        if (from > 0 && text.at(from).isLowSurrogate() && text.at(from - 1).isHighSurrogate())
            --from;
        --excess;
    }
    text.remove(from, caret - from);
    caret = from;
    if (excess > 0)
        text = EntryRules::LeftCharacters(text, maxCharacters);
}

void SetMaxCharacters(QLineEdit* box, int maxCharacters)
{
    // 32767 is QLineEdit's default, high enough to leave the cutting to the validator.
    box->setMaxLength(32767);
    box->setValidator(new CharacterLimit(maxCharacters, box));
}
