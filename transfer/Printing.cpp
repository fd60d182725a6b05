/*
 * Collects a vocabulary's entries as pairs of texts and paints such pairs in two columns on a
 * paged device. Painting takes two passes: the first measures every pair and gives it a page and a
 * height, the second draws from those places, when the page total is known. Measuring and drawing
 * must use the same fonts, widths and wrapping flags, or texts would not fit the room kept for
 * them.
 */
#include "transfer/Printing.h"

#include <QCoreApplication>
#include "transfer/Exporter.h"

#include <QFontMetrics>
#include <QPagedPaintDevice>
#include <QPainter>

namespace transfer {

QList<PrintLine> PrintLines(const store::ConnectionPtr& conn, const QString& mode)
{
    QList<PrintLine> out;
    EntryWalk walk(conn, mode);
    out.reserve(walk.count());
    ExportEntry e;
    while (walk.next(e))
        out.append({e.headword, e.definitions.join(QStringLiteral("; "))});
    return out;
}

namespace {

struct Placed {
    // Index into the list of lines being painted.
    int line;
    int y;        // top, below the page's header
    int height;
};

// The height a text takes in a column: one line when it fits, which is the
// common case and saves laying out every entry's words.
int textHeight(const QFontMetrics& fm, const QString& text, int width)
{
    if (fm.horizontalAdvance(text) <= width)
        return fm.height();
    // The great height leaves the wrapping unbounded downwards; a word wider than the column is
    // broken inside.
    return fm.boundingRect(QRect(0, 0, width, 1 << 20), Qt::TextWordWrap | Qt::TextWrapAnywhere, text).height();
}

} // namespace

int PaintLines(QPagedPaintDevice* device, const QList<PrintLine>& lines, const QString& title)
{
    QPainter p(device);
    if (!p.isActive())
        return 0;
    QFont font(QStringLiteral("Sans Serif"), 10);
    QFont bold = font;
    bold.setBold(true);
    p.setFont(font);
    const QRect page = p.viewport();
    // Metrics are taken for the device, so that sizes are in its own units, not the screen's.
    const QFontMetrics fm(font, device);
    const QFontMetrics fmBold(bold, device);
    const int gap = fm.height() / 4;
    // With a font height of 20 the header takes 40 and its rule lies at 25, which leaves 15 above
    // the first row.
    const int headerHeight = fm.height() * 2;
    const int headWidth = page.width() * 35 / 100;
    const int defLeft = headWidth + fm.horizontalAdvance(QStringLiteral("MM"));
    const int defWidth = page.width() - defLeft;
    const int bodyHeight = page.height() - headerHeight;

    // Lay out first, so every page can say how many there are.
    QList<QList<Placed>> pages(1);
    int y = 0;
    for (int i = 0; i < lines.size(); ++i) {
        const int h = std::max(textHeight(fmBold, lines[i].headword, headWidth),
                               textHeight(fm, lines[i].definitions, defWidth));
        // A row is not split: with a body of 900, a row of 60 at 850 moves to the next page. An
        // empty page takes its row whatever the height, so no blank page comes before a tall one.
        if (y + h > bodyHeight && !pages.last().isEmpty()) {
            pages.append(QList<Placed>());
            y = 0;
        }
        pages.last().append({i, y, h});
        y += h + gap;
    }

    // At least 1, as the layout starts with one page: an empty list still prints a header.
    const int count = int(pages.size());
    for (int n = 0; n < count; ++n) {
        // The painter begins on the first page, so only later ones are asked for.
        if (n > 0)
            device->newPage();
        p.setFont(font);
        const QRect header(0, 0, page.width(), fm.height());
        // Title and page number share one rectangle; cutting the title to two thirds leaves the
        // rest for the number.
        p.drawText(header, Qt::AlignLeft | Qt::AlignVCenter,
                   fm.elidedText(title, Qt::ElideMiddle, page.width() * 2 / 3));
        p.drawText(header, Qt::AlignRight | Qt::AlignVCenter, QCoreApplication::translate("Print", "Page %1 of %2").arg(n + 1).arg(count));
        const int rule = fm.height() + gap;
        p.drawLine(0, rule, page.width(), rule);
        for (const Placed& pl : pages[n]) {
            const int top = headerHeight + pl.y;
            p.setFont(bold);
            p.drawText(QRect(0, top, headWidth, pl.height), Qt::TextWordWrap | Qt::TextWrapAnywhere,
                       lines[pl.line].headword);
            p.setFont(font);
            p.drawText(QRect(defLeft, top, defWidth, pl.height), Qt::TextWordWrap | Qt::TextWrapAnywhere,
                       lines[pl.line].definitions);
        }
    }
    return count;
}

} // namespace transfer
