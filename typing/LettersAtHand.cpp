/*
 * Turns digit chords in one text box into letters, as an event filter on that box. A chord is
 * claimed at ShortcutOverride and acted on at KeyPress, where the letters are asked for afresh; it
 * then opens the palette or goes by its index through TypeLetter.
 */
#include "typing/LettersAtHand.h"

#include "typing/LetterKeys.h"
#include "typing/LetterPalette.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace typing {

LettersAtHand* LettersAtHand::Attach(QWidget* box, Source letters)
{
    auto* l = new LettersAtHand(box, std::move(letters));
    box->installEventFilter(l);
    return l;
}

LettersAtHand::LettersAtHand(QWidget* box, Source letters) : QObject(box), box_(box), letters_(std::move(letters))
{
    setObjectName(QStringLiteral("LettersAtHand"));
}

bool LettersAtHand::eventFilter(QObject* watched, QEvent* e)
{
    if (watched != box_ || (e->type() != QEvent::KeyPress && e->type() != QEvent::ShortcutOverride))
        return false;
    auto* key = static_cast<QKeyEvent*>(e);
    if (!IsDigitChord(*key))
        return false;
    if (e->type() == QEvent::ShortcutOverride) {
        // The box takes the chord: no shortcut of the window fires on it.
        e->accept();
        return true;
    }
    // An empty std::function throws when called, so a missing source counts as no letters.
    const QStringList letters = letters_ ? letters_() : QStringList();
    if (IsPaletteChord(*key)) {
        LetterPalette::Open(box_, letters);
        return true;
    }
    // With fewer letters than chords the chords beyond them type nothing.
    const int index = LetterChordIndex(*key);
    if (index >= 0 && index < letters.size())
        TypeLetter(box_, WantsUpperCase(*key) ? UpperLetter(letters.at(index)) : letters.at(index));
    // A digit chord ends here even when it typed nothing, so the box does not handle it as well.
    return true;
}

void TypeLetter(QWidget* box, const QString& text)
{
    if (auto* line = qobject_cast<QLineEdit*>(box)) {
        // Inserting from code gets past the read-only flag, so it is tested here.
        if (!line->isReadOnly() && line->isEnabled())
            line->insert(text);
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(box)) {
        if (!plain->isReadOnly() && plain->isEnabled())
            plain->insertPlainText(text);
    }
}

} // namespace typing
