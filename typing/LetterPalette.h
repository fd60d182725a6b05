#pragma once
// The palette of a vocabulary's letters outside ASCII, opened under a text
// box's caret: every such letter, most frequent first and numbered. A digit
// (1 to 9), Enter or a click types one into the box, with Shift in upper
// case; the arrow keys move; Esc closes it.

#include <QFrame>
#include <QPointer>
#include <QStringList>

class QLabel;
class QListWidget;
class QListWidgetItem;

namespace typing {

class LetterPalette : public QFrame {
    Q_OBJECT
public:
    // Opens the palette for `box` and returns at once; it closes itself.
    static LetterPalette* Open(QWidget* box, const QStringList& letters);

    QListWidget* lstLetters = nullptr;
    QLabel* lblNone = nullptr;   // shown instead of the list when there are no letters

    // The box's caret, in global coordinates: where the palette opens.
    static QRect CaretRect(const QWidget* box);

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    LetterPalette(QWidget* box, const QStringList& letters);
    void choose(int index, bool upper);
    void placeUnder(const QRect& caret);

    QPointer<QWidget> box_;
    QStringList letters_;
};

} // namespace typing
