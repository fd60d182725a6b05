#pragma once
// The vocabulary's letters at hand in a text box (a line edit or a plain text
// box): Ctrl+1 ... Ctrl+9 type its most frequent letters outside ASCII,
// Ctrl+Shift in upper case, and Ctrl+0 opens the palette of all of them
// under the caret. A letter typed so is inserted as it is: the keystroke
// remapping (Y/Z, the tilde) is for keys typed, not for letters chosen.

#include <QObject>
#include <QStringList>

#include <functional>

class QWidget;

namespace typing {

class LettersAtHand : public QObject {
    Q_OBJECT
public:
    // The letters, most frequent first; asked for at each chord, so they
    // are counted only when first wanted and follow the open vocabulary.
    using Source = std::function<QStringList()>;

    // Puts the letters at hand in `box`; the object lives as long as the box.
    static LettersAtHand* Attach(QWidget* box, Source letters);

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    LettersAtHand(QWidget* box, Source letters);
    QWidget* box_;
    Source letters_;
};

// Inserts `text` at the box's caret (replacing a selection), as typing would,
// within the box's own limits.
void TypeLetter(QWidget* box, const QString& text);

} // namespace typing
