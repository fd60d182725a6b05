/*
 * Draws one chart from a Chart value and lets the mouse or the arrow keys pick a bar of it.
 * setChart stores the data; layout then works out the plot from the present size, font and figures
 * on each call, and painting, hit testing and the marked bar go by that same geometry. Two indices
 * hold the state: hovered_ follows the mouse and current_ is the bar last pointed at or reached by
 * key, announced by currentBarChanged. render draws the chart without either mark, so the screen
 * and the exported picture share it. A chart with a note shows the note alone and answers neither
 * mouse nor arrow keys.
 */
#include "progress/ChartView.h"

#include "platform/Accessible.h"

#include <QEvent>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QToolTip>

#include <algorithm>
#include <cmath>

namespace {

// Undoes the sRGB curve of one channel in 0..1. Luminance has to be summed from linear light, not
// from the stored values.
double channel(double c)
{
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// Relative luminance, 0 for black to 1 for white; the three weights add up to 1.
double luminance(const QColor& c)
{
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

// The wanted colour with its lightness moved away from the background's until
// the two stand 4.5:1 apart (WCAG's ratio for text, which the bars' labels
// and the bars themselves must both meet).
QColor legible(QColor wanted, const QColor& background)
{
    // Near 0.18 black and white stand about equally far from the background (0.23 / 0.05 = 4.6
    // against 1.05 / 0.23 = 4.57), so on either side of it the chosen direction can reach 4.5.
    const bool darker = luminance(background) > 0.18;
    wanted = wanted.toHsl();
    // A hundred steps of 0.01 cover the whole lightness range, so the loop ends even if the ratio
    // is never met. A colour that is already legible passes unchanged.
    for (int step = 0; step < 100 && ChartContrast(wanted, background) < 4.5; ++step) {
        const double l = std::clamp(wanted.lightnessF() + (darker ? -0.01 : 0.01), 0.0, 1.0);
        wanted.setHslF(wanted.hslHueF(), wanted.hslSaturationF(), l);
    }
    return wanted.toRgb();
}

} // namespace

// Up to ten, the even number at or above `v`; beyond, 1, 2, 5 times a power
// of ten. The axis is labelled at its half too, so a count's top is even: a top of 1
// or 5 would put a half of 0.5 or 2.5 there, shown as a whole number that is
// not where its line is (0, 1, 1 for no answers at all).
double ChartView::CountAxisTop(double v)
{
    // Half the top is rounded up and then doubled: 5 gives 2 * 3 = 6, and 0 gives 2, so the axis
    // never has a height of zero to divide by.
    if (v <= 10)
        return 2 * std::max(1.0, std::ceil(v / 2));
    // The largest power of ten not above v: 37 has p = 10, tries 10, 20 and 50, and returns 50,
    // whose half is the whole number 25.
    const double p = std::pow(10.0, std::floor(std::log10(v)));
    for (double m : {1.0, 2.0, 5.0, 10.0})
        if (m * p >= v)
            return m * p;
    return 10 * p;
}

namespace {

// Shares are scaled here and nowhere else: 0.756 reads "76%". Counts are rounded to whole numbers.
QString number(double v, bool percent)
{
    return percent ? QStringLiteral("%1%").arg(qRound(v * 100)) : QString::number(qRound64(v));
}

} // namespace

double ChartContrast(const QColor& a, const QColor& b)
{
    // The lighter colour goes on top of the fraction, so the order of the arguments does not
    // matter. The 0.05 keeps black from dividing by zero; white on black gives 1.05 / 0.05 = 21.
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor ChartView::Background(const QPalette& palette) { return palette.color(QPalette::Base); }

QColor ChartView::SeriesColour(const QPalette& palette, int series)
{
    // Worked in HSV so the hue can be turned: a highlight of hue 210 gives the second series (210
    // + 180) % 360 = 30. A grey highlight has hue -1, which counts as 0, and the saturation is
    // raised to at least 120 so that the second series still gets a colour.
    QColor c = palette.color(QPalette::Highlight).toHsv();
    // The second series takes the opposite hue, so the two differ for
    // every kind of colour vision, not only by red and green.
    if (series > 0)
        c.setHsv((std::max(c.hue(), 0) + 180) % 360, std::max(c.saturation(), 120), c.value());
    return legible(c, Background(palette));
}

ChartView::ChartView(QWidget* parent) : QWidget(parent)
{
    // Focus by Tab or click is what brings the arrow keys here, and tracking delivers mouse moves
    // with no button held.
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    setMinimumSize(180, 110);
    // Qt no longer clears the background for this widget, so paintEvent must fill the whole
    // rectangle itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    platform::SetAccessibleRole(this, QAccessible::Chart);
}

// Replaces the data but keeps the current bar where it can. It does not emit currentBarChanged, so
// a caller that shows the bar's text must read currentBar() again afterwards.
void ChartView::setChart(Chart chart)
{
    chart_ = std::move(chart);
    if (chart_.longLabels.size() != chart_.labels.size())
        chart_.longLabels = chart_.labels;
    // Bar 40 of a chart that now has 30 labels becomes 29; a chart without labels gives -1, no
    // bar.
    current_ = std::min<int>(current_, int(chart_.labels.size()) - 1);
    hovered_ = -1;
    setAccessibleName(chart_.title);
    setAccessibleDescription(description());
    update();
}

// The height bar i needs on the axis: the sum of its values when stacked (4 right and 1 wrong need
// 5), otherwise the largest of them. Missing points and NaN add nothing.
double ChartView::total(int i) const
{
    double t = 0;
    for (const Series& s : chart_.series)
        if (size_t(i) < s.values.size() && !std::isnan(s.values[size_t(i)]))
            t = chart_.kind == Kind::StackedBars ? t + s.values[size_t(i)] : std::max(t, s.values[size_t(i)]);
    return t;
}

QString ChartView::barText(int i) const
{
    // An index of -1, no current bar, gives an empty text, which clears a readout.
    if (i < 0 || i >= chart_.labels.size())
        return QString();
    QStringList parts;
    for (const Series& s : chart_.series) {
        // NaN means there was nothing to measure and reads "no answers", unlike a real 0. A value
        // absent from the end of a series counts as 0.
        const double v = size_t(i) < s.values.size() ? s.values[size_t(i)] : 0;
        const QString figure = std::isnan(v) ? QStringLiteral("no answers") : number(v, chart_.percent);
        parts << (s.name.isEmpty() ? figure : figure + QLatin1Char(' ') + s.name);
    }
    return chart_.longLabels.value(i) + QStringLiteral(": ") + parts.join(QStringLiteral(", "));
}

QString ChartView::description() const
{
    // With a note the figures are not drawn, so they are not read out either.
    if (!chart_.note.isEmpty())
        return chart_.title + QStringLiteral(": ") + chart_.note;
    QStringList lines{chart_.title + QLatin1Char('.')};
    for (int i = 0; i < chart_.labels.size(); ++i)
        lines << barText(i);
    return lines.join(QLatin1Char('\n'));
}

// Nothing is cached: the result follows the size, the font and the data, so a resize or a new font
// needs no bookkeeping.
ChartView::Layout ChartView::layout() const
{
    const QFontMetricsF fm(font());
    Layout l;
    double top = 0;
    for (int i = 0; i < chart_.labels.size(); ++i)
        top = std::max(top, total(i));
    l.top = chart_.percent ? 1.0 : CountAxisTop(top);
    // The top's number is the widest on the axis, since its half and 0 have no more digits, so its
    // width sets the margin.
    const double axis = fm.horizontalAdvance(number(l.top, chart_.percent)) + 6;
    // Half a line above leaves room for the top number, centred on its line; two lines below hold
    // the labels and the key. With a height of 200 and a 16 pixel font the plot runs from 10 to
    // 166.
    l.plot = QRectF(axis + 2, fm.height() / 2 + 2, width() - axis - 8, height() - 2.5 * fm.height() - 4);
    return l;
}

// The column of bar i over the full height of the plot, not the filled part. A plot 300 wide with
// 30 labels has slots of 10, bars of 7 and a gap of 1.5 on either side.
QRectF ChartView::barRect(const Layout& l, int i) const
{
    const double slot = l.plot.width() / std::max<qsizetype>(chart_.labels.size(), 1);
    const double w = std::max(1.0, slot * (chart_.labels.size() > 60 ? 0.9 : 0.7));
    return QRectF(l.plot.left() + slot * i + (slot - w) / 2, l.plot.top(), w, l.plot.height());
}

int ChartView::barAt(const QPoint& p) const
{
    if (!chart_.note.isEmpty() || chart_.labels.isEmpty())
        return -1;
    const Layout l = layout();
    // Only x picks the bar; y may be anywhere in the widget, so pointing at a label or above a
    // short bar works too.
    if (p.x() < l.plot.left() || p.x() >= l.plot.right() || p.y() < 0 || p.y() > height())
        return -1;
    const double slot = l.plot.width() / chart_.labels.size();
    return std::clamp(int((p.x() - l.plot.left()) / slot), 0, int(chart_.labels.size()) - 1);
}

void ChartView::setCurrent(int bar)
{
    // Listeners hear of real changes only. The index is stored before the signal, so a slot that
    // asks currentBar() gets the new one.
    if (bar == current_)
        return;
    current_ = bar;
    update();
    Q_EMIT currentBarChanged(bar);
}

QImage ChartView::picture() const
{
    const qreal dpr = devicePixelRatioF();
    QImage image((QSizeF(size()) * dpr).toSize(), QImage::Format_ARGB32_Premultiplied);
    // Must be set before the painter is opened: render then draws in widget units while the image
    // holds device pixels, 600 by 450 for a 400 by 300 chart at a scale of 1.5.
    image.setDevicePixelRatio(dpr);
    image.fill(Background(palette()));
    QPainter p(&image);
    render(p);
    return image;
}

void ChartView::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), Background(palette()));
    render(p);
    // The mouse wins over the keyboard. Without a hovered bar the current one is marked only while
    // the chart has the focus, so the mark shows where the arrow keys start from.
    const int marked = hovered_ >= 0 ? hovered_ : (hasFocus() ? current_ : -1);
    if (marked >= 0 && chart_.note.isEmpty()) {
        const Layout l = layout();
        QPen pen(palette().color(QPalette::Text), 1);
        pen.setCosmetic(true);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        p.drawRect(barRect(l, marked).adjusted(-2, -2, 2, 2));
    }
    if (hasFocus()) {
        QStyleOptionFocusRect o;
        o.initFrom(this);
        o.rect = rect().adjusted(1, 1, -1, -1);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &o, &p, this);
    }
}

// Draws on whatever device the painter has open and takes the scale from it. The caller fills the
// background first.
void ChartView::render(QPainter& p) const
{
    const QColor text = palette().color(QPalette::Text);
    p.setFont(font());
    if (!chart_.note.isEmpty()) {
        p.setPen(text);
        p.drawText(rect().adjusted(12, 12, -12, -12), Qt::AlignCenter | Qt::TextWordWrap, chart_.note);
        return;
    }
    const Layout l = layout();
    const QFontMetricsF fm(font());
    const qreal dpr = p.device()->devicePixelRatioF();
    // Edges on whole device pixels, so the bars stay sharp at any scale.
    auto snap = [dpr](double v) { return std::round(v * dpr) / dpr; };

    // The value axis: 0, half and the top, with faint lines across.
    QColor faint = text;
    faint.setAlphaF(0.25);
    for (double f : {0.0, 0.5, 1.0}) {
        // The extra half device pixel puts the line in the middle of a pixel row; a pen of width 0
        // is one device pixel wide at any scale.
        const double y = snap(l.plot.bottom() - f * l.plot.height()) + 0.5 / dpr;
        QPen pen(f == 0.0 ? text : faint, 0);
        p.setPen(pen);
        p.drawLine(QPointF(l.plot.left(), y), QPointF(l.plot.right(), y));
        p.setPen(text);
        p.drawText(QRectF(0, y - fm.height() / 2, l.plot.left() - 4, fm.height()), Qt::AlignRight | Qt::AlignVCenter,
                   number(f * l.top, chart_.percent));
    }

    const int n = int(chart_.labels.size());
    const double slot = l.plot.width() / std::max(n, 1);
    // Turns a value into a y position, which grows downwards: 0 lies on the bottom edge and l.top
    // on the upper one.
    auto yOf = [&](double v) { return l.plot.bottom() - v / l.top * l.plot.height(); };
    if (chart_.kind == Kind::Line) {
        p.setRenderHint(QPainter::Antialiasing, true);
        const QColor c = SeriesColour(palette(), 0);
        QPainterPath path;
        bool open = false;
        for (int i = 0; i < n; ++i) {
            // A line chart draws its first series only, which must have one value per label, since
            // it is indexed by label here.
            const double v = chart_.series.empty() ? NAN : chart_.series[0].values[size_t(i)];
            if (std::isnan(v)) {
                // A gap breaks the line: the next point starts a new stretch with moveTo. A point
                // between two gaps still shows as its dot.
                open = false;
                continue;
            }
            const QPointF pt(l.plot.left() + slot * (i + 0.5), yOf(v));
            open ? path.lineTo(pt) : path.moveTo(pt);
            open = true;
            p.setPen(Qt::NoPen);
            p.setBrush(c);
            p.drawEllipse(pt, 3, 3);
        }
        // Without this the dots' brush would fill the area that the path encloses.
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(c, 2));
        p.drawPath(path);
        p.setRenderHint(QPainter::Antialiasing, false);
    } else {
        for (int i = 0; i < n; ++i) {
            const QRectF slotRect = barRect(l, i);
            double base = 0;
            for (size_t s = 0; s < chart_.series.size(); ++s) {
                const double v = chart_.series[s].values[size_t(i)];
                // Written this way round so that NaN is skipped along with zero.
                if (!(v > 0))
                    continue;
                // Both edges are computed from the running base, so stacked parts meet without a
                // gap or overlap. With a top of 6 on a plot 120 high ending at 130, 4 right fills
                // 130 to 50 and 1 wrong fills 50 to 30.
                const double y0 = snap(yOf(base)), y1 = snap(yOf(base + v));
                const QRectF r(snap(slotRect.left()), y1, std::max(snap(slotRect.width()), 1 / dpr), y0 - y1);
                p.fillRect(r, SeriesColour(palette(), int(s)));
                if (chart_.kind == Kind::StackedBars)
                    base += v;
            }
        }
    }

    // Labels under the bars, as many as fit side by side.
    p.setPen(text);
    double widest = 0;
    for (const QString& s : chart_.labels)
        widest = std::max(widest, fm.horizontalAdvance(s));
    // One label in so many is drawn: a widest label of 34 in slots of 10 needs 40 / 10 = 4, so
    // every fourth.
    const int every = std::max(1, int(std::ceil((widest + 6) / std::max(slot, 1.0))));
    double taken = -1e9;   // the right end of the last label drawn
    for (int i = 0; i < n; i += every) {
        QRectF r(l.plot.left() + slot * (i + 0.5) - widest / 2 - 3, l.plot.bottom() + 2, widest + 6, fm.height());
        // Kept inside the chart at its two ends, and never over another.
        r.moveLeft(std::clamp(r.left(), l.plot.left() - 4, std::max(0.0, width() - r.width())));
        if (r.left() < taken)
            continue;
        p.drawText(r, Qt::AlignHCenter | Qt::AlignTop, chart_.labels[i]);
        taken = r.right();
    }

    // The key of a chart with more than one series.
    if (chart_.series.size() > 1) {
        double x = l.plot.left();
        const double y = height() - fm.height() - 1;
        for (size_t s = 0; s < chart_.series.size(); ++s) {
            p.fillRect(QRectF(snap(x), snap(y + fm.height() / 4), snap(fm.height() / 2), snap(fm.height() / 2)),
                       SeriesColour(palette(), int(s)));
            x += fm.height() * 0.75;
            p.drawText(QPointF(x, y + fm.ascent()), chart_.series[s].name);
            x += fm.horizontalAdvance(chart_.series[s].name) + fm.height();
        }
    }
}

void ChartView::mouseMoveEvent(QMouseEvent* e)
{
    const int bar = barAt(e->position().toPoint());
    if (bar != hovered_) {
        hovered_ = bar;
        update();
        // Hovering also moves the current bar, so the arrow keys go on from there. Leaving the
        // bars does not reset it, and its text stays in the readout.
        if (bar >= 0)
            setCurrent(bar);
    }
    if (bar >= 0)
        QToolTip::showText(e->globalPosition().toPoint(), barText(bar), this);
    else
        QToolTip::hideText();
}

void ChartView::leaveEvent(QEvent* e)
{
    hovered_ = -1;
    update();
    QWidget::leaveEvent(e);
}

void ChartView::keyPressEvent(QKeyEvent* e)
{
    const int n = int(chart_.labels.size());
    // Keys not used here go to the base class, which ignores them, so the parent window gets its
    // chance at them, Escape for one.
    if (n == 0 || !chart_.note.isEmpty())
        return QWidget::keyPressEvent(e);
    switch (e->key()) {
    case Qt::Key_Left:
        // With no bar chosen yet, Left starts at the last bar and Right at the first. At the ends
        // they stop and do not wrap round.
        setCurrent(current_ < 0 ? n - 1 : std::max(current_ - 1, 0));
        break;
    case Qt::Key_Right:
        setCurrent(current_ < 0 ? 0 : std::min(current_ + 1, n - 1));
        break;
    case Qt::Key_Home:
        setCurrent(0);
        break;
    case Qt::Key_End:
        setCurrent(n - 1);
        break;
    default:
        return QWidget::keyPressEvent(e);
    }
}

bool ChartView::event(QEvent* e)
{
    // Focus in and out change the mark of the current bar.
    if (e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut)
        update();
    // Colours and layout are worked out while painting, so a repaint is all a new palette or font
    // needs.
    if (e->type() == QEvent::PaletteChange || e->type() == QEvent::FontChange)
        update();
    return QWidget::event(e);
}
