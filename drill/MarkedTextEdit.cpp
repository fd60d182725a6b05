#include "drill/MarkedTextEdit.h"

#include <QPainter>
#include <QScrollBar>
#include <QTextCursor>

#include <algorithm>
#include <utility>

MarkedTextEdit::MarkedTextEdit(QWidget* parent) : QTextEdit(parent)
{
    // A long headword may scroll sideways as the cursor moves: the carets
    // move with the letters.
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, viewport(), qOverload<>(&QWidget::update));
}

void MarkedTextEdit::setExtraMarks(std::vector<qsizetype> positions, const QColor& colour)
{
    extraMarks_ = std::move(positions);
    markColour_ = colour;
    viewport()->update();
}

QRect MarkedTextEdit::extraMarkRect(qsizetype position) const
{
    QTextCursor c(document());
    c.setPosition(int(std::min<qsizetype>(position, document()->characterCount() - 1)));
    const QRect cursor = cursorRect(c);
    // A stem in the gap between the letters, as tall as the line, over a
    // wedge that reaches a little below it and wedgeHalf to each side.
    const int x = cursor.center().x();
    return QRect(x - wedgeHalf(), cursor.top(), 2 * wedgeHalf() + 1, cursor.height() + wedgeHalf() - 1);
}

int MarkedTextEdit::wedgeHalf() const
{
    return std::max(3, fontMetrics().height() / 4);
}

void MarkedTextEdit::paintEvent(QPaintEvent* e)
{
    QTextEdit::paintEvent(e);
    if (extraMarks_.empty())
        return;
    QPainter p(viewport());
    const int half = wedgeHalf();
    const int stem = std::max(1, fontMetrics().lineWidth());
    for (qsizetype position : extraMarks_) {
        const QRect r = extraMarkRect(position);
        const int x = r.left() + half;
        // A proof reader's caret: a thin stem and an open wedge under the gap,
        // which no letter looks like.
        p.fillRect(QRect(x - (stem - 1) / 2, r.top(), stem, r.height() - half), markColour_);
        p.setRenderHint(QPainter::Antialiasing, true);
        p.setPen(QPen(markColour_, 2.0, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
        const QPointF wedge[3] = {QPointF(r.left() + 0.5, r.bottom() + 0.5),
                                  QPointF(x + 0.5, r.bottom() - half + 0.5),
                                  QPointF(r.right() + 0.5, r.bottom() + 0.5)};
        p.drawPolyline(wedge, 3);
        p.setRenderHint(QPainter::Antialiasing, false);
    }
}
