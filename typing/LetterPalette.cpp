/*
 * Pops up a numbered grid of letters at a text box's caret and types the chosen one into that box.
 * Open builds, places and shows the palette, then gives the list the focus. Keys and clicks on the
 * list are caught in eventFilter and end in choose, which closes the palette before it returns the
 * focus to the box and passes the letter to TypeLetter. Since closing also deletes the palette,
 * whatever is needed afterwards has to be copied first.
 */
#include "typing/LetterPalette.h"

#include "typing/LetterKeys.h"
#include "typing/LettersAtHand.h"

#include "platform/Accessible.h"
#include "platform/Twips.h"

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace typing {

namespace {

constexpr int Columns = 10;
// A cell holds its letter at 1.6 times the box's size and its number: 510
// twips (34 pixels at 96 dpi).
const int CellSize = platform::TwipsToPx(510);

// A cell: the letter large in the middle, its number small in the corner.
class CellDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // The base class is not called, so the selection's colours must be set here; save and restore
    // keep the fonts and pens from leaking into the next cell.
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const bool selected = option.state & QStyle::State_Selected;
        const QString letter = index.data(Qt::DisplayRole).toString();
        p->save();
        p->fillRect(option.rect, option.palette.color(selected ? QPalette::Highlight : QPalette::Base));
        p->setPen(option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
        QFont big = option.font;
        big.setPointSizeF(big.pointSizeF() * 1.6);
        p->setFont(big);
        p->drawText(option.rect, Qt::AlignCenter, letter);
        QFont small = option.font;
        small.setPointSizeF(small.pointSizeF() * 0.75);
        p->setFont(small);
        p->setPen(option.palette.color(selected ? QPalette::HighlightedText : QPalette::PlaceholderText));
        // Row 0 shows 1, the same number as the digit key that chooses it.
        p->drawText(option.rect.adjusted(2, 1, -2, -1), Qt::AlignLeft | Qt::AlignTop, QString::number(index.row() + 1));
        p->restore();
    }
    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override { return {CellSize, CellSize}; }
};

} // namespace

// The palette deletes itself on closing, so the caller must not rely on the returned pointer
// beyond that.
LetterPalette* LetterPalette::Open(QWidget* box, const QStringList& letters)
{
    auto* palette = new LetterPalette(box, letters);
    palette->placeUnder(CaretRect(box));
    palette->show();
    palette->activateWindow();
    // True only after show() and only when there are letters. Otherwise the list is hidden and the
    // palette itself handles Escape.
    if (palette->lstLetters->isVisible())
        palette->lstLetters->setFocus(Qt::PopupFocusReason);
    return palette;
}

QRect LetterPalette::CaretRect(const QWidget* box)
{
    // The rectangle comes in the box's own coordinates; only its corner needs mapping, the size
    // stays.
    const QRect local = box->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    return QRect(box->mapToGlobal(local.topLeft()), local.size());
}

LetterPalette::LetterPalette(QWidget* box, const QStringList& letters)
    : QFrame(box, Qt::Popup), box_(box), letters_(letters)
{
    // A screen reader meets it as a small dialog, not as a frame's border.
    platform::SetAccessibleRole(this, QAccessible::Dialog);
    setObjectName(QStringLiteral("LetterPalette"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFrameStyle(QFrame::StyledPanel | QFrame::Plain);
    setAccessibleName(tr("Letters at hand"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);

    lstLetters = new QListWidget(this);
    lstLetters->setObjectName(QStringLiteral("lstLetters"));
    lstLetters->setAccessibleName(tr("Letters at hand"));
    lstLetters->setViewMode(QListView::IconMode);
    lstLetters->setFlow(QListView::LeftToRight);
    lstLetters->setWrapping(true);
    lstLetters->setMovement(QListView::Static);
    lstLetters->setResizeMode(QListView::Adjust);
    lstLetters->setUniformItemSizes(true);
    lstLetters->setGridSize(QSize(CellSize, CellSize));
    lstLetters->setSpacing(0);
    lstLetters->setFrameShape(QFrame::NoFrame);
    lstLetters->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lstLetters->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lstLetters->setItemDelegate(new CellDelegate(lstLetters));
    lstLetters->setFont(box->font());
    for (int i = 0; i < letters.size(); ++i) {
        auto* item = new QListWidgetItem(letters.at(i), lstLetters);
        // The number is merely painted by the delegate, so a screen reader gets it through this
        // text.
        item->setData(Qt::AccessibleTextRole, QStringLiteral("%1: %2").arg(i + 1).arg(letters.at(i)));
        // Ctrl with a digit reaches only the first nine letters, so later ones get no tip.
        item->setToolTip(i < 9 ? QStringLiteral("%1, or Ctrl+%1 in the box").arg(i + 1) : QString());
    }
    // Rounds up: 23 letters give (23 + 9) / 10 = 3 rows of 10 columns. The scroll bars are off, so
    // the fixed size has to hold every cell.
    const int rows = (int(letters.size()) + Columns - 1) / Columns;
    const int cols = std::min(int(letters.size()), Columns);
    lstLetters->setFixedSize(cols * CellSize + 2, rows * CellSize + 2);
    lstLetters->setCurrentRow(0);
    // Keys arrive at the list but mouse events at its viewport, so both are watched.
    lstLetters->installEventFilter(this);
    lstLetters->viewport()->installEventFilter(this);
    layout->addWidget(lstLetters);

    lblNone = new QLabel(tr("This vocabulary has no letters outside ASCII yet."), this);
    lblNone->setObjectName(QStringLiteral("lblNone"));
    lblNone->setMargin(6);
    layout->addWidget(lblNone);
    // Exactly one of the two shows. This is settled before the layout is measured, because hidden
    // widgets take no room in it.
    lstLetters->setVisible(!letters.isEmpty());
    lblNone->setVisible(letters.isEmpty());
    layout->activate();
    setFixedSize(layout->sizeHint());
}

void LetterPalette::placeUnder(const QRect& caret)
{
    QPoint at = caret.bottomLeft() + QPoint(0, 2);
    const QSize size = sizeHint();
    if (const QScreen* screen = QGuiApplication::screenAt(caret.center())) {
        const QRect room = screen->availableGeometry();
        // With a caret from y 1000 to 1019, a palette 104 high and room down to 1079, 1021 + 104
        // is too low, so the top moves to 1000 - 104 - 2 = 894.
        if (at.y() + size.height() > room.bottom())
            at.setY(caret.top() - size.height() - 2);   // above the caret when there is no room below
        // The inner max keeps the upper bound from falling below the lower, which std::clamp
        // requires; a palette wider than the screen starts at its left edge.
        at.setX(std::clamp(at.x(), room.left(), std::max(room.left(), room.right() - size.width())));
    }
    move(at);
}

void LetterPalette::choose(int index, bool upper)
{
    // A number without a letter, such as 7 when there are five, leaves the palette open.
    if (index < 0 || index >= letters_.size())
        return;
    const QString letter = upper ? UpperLetter(letters_.at(index)) : letters_.at(index);
    // A local guarded pointer, since the palette's members should not be used after close() and
    // the box may itself be gone by then.
    QPointer<QWidget> box = box_;
    close();
    if (box) {
        box->setFocus(Qt::PopupFocusReason);
        TypeLetter(box, letter);
    }
}

bool LetterPalette::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == lstLetters && e->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(e);
        const bool upper = key->modifiers() & Qt::ShiftModifier;
        const int digit = DigitKey(*key);
        // Shift is let through because it asks for upper case: Shift+3 chooses the third letter
        // even where the layout reports "#". Zero is no place in the list.
        if (digit >= 1 && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
            choose(digit - 1, upper);
            return true;
        }
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            choose(lstLetters->currentRow(), upper);
            return true;
        }
        if (key->key() == Qt::Key_Escape) {
            close();
            return true;
        }
    }
    if (watched == lstLetters->viewport() && e->type() == QEvent::MouseButtonRelease) {
        auto* mouse = static_cast<QMouseEvent*>(e);
        const QModelIndex index = lstLetters->indexAt(mouse->position().toPoint());
        // A click beside the cells, as in a last row that is not full, chooses nothing.
        if (index.isValid() && mouse->button() == Qt::LeftButton) {
            choose(index.row(), mouse->modifiers() & Qt::ShiftModifier);
            return true;
        }
    }
    return QFrame::eventFilter(watched, e);
}

// Needed for the empty palette, where the list is hidden and its event filter sees no keys.
void LetterPalette::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QFrame::keyPressEvent(e);
}

} // namespace typing
