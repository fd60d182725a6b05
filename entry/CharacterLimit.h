#pragma once
// A line edit's limit counted in characters (code points), as the vocabulary
// counts them. QLineEdit's own maxLength counts UTF-16 units, so a headword of
// letters outside the basic plane would stop at half its length, and a longer
// one loaded into the box would be cut without a word.

#include <QValidator>

class QLineEdit;

class CharacterLimit : public QValidator {
public:
    CharacterLimit(int maxCharacters, QObject* parent);

    // Never refuses an edit: text beyond the limit is dropped from what was
    // just inserted (the characters before the caret), as a typed key or a
    // paste into a full box loses what does not fit, and the rest stays.
    State validate(QString& text, int& caret) const override;

    // The rule itself: cuts `text` to `maxCharacters` characters, taking them
    // from just before `caret` (from the end when there are too few there),
    // and moves `caret` with the cut. A surrogate pair is never split.
    static void Cut(QString& text, int& caret, int maxCharacters);

private:
    int max_;
};

// Replaces the box's UTF-16 limit with a limit of `maxCharacters` characters.
void SetMaxCharacters(QLineEdit* box, int maxCharacters);
