// Draws the program's artwork: the splash picture, the window icon at several
// sizes and the toolbar pictures, into the folder given as argument
// (res/). The PNGs are committed; run this again after changing a drawing:
//   c++ -std=c++20 -fPIC draw_artwork.cpp $(pkg-config --cflags --libs Qt6Gui) -o /tmp/draw
//   QT_QPA_PLATFORM=offscreen /tmp/draw res

#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>
#include <functional>

namespace {

// A QImage starts with undefined pixels, so the transparent fill is what keeps stray data out of
// the areas a drawing leaves bare.
QImage canvas(int w, int h)
{
    QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    return img;
}

// The quill in a 64-unit square: a feather from the nib at the lower left to
// the tip at the upper right.
void drawQuill(QPainter& p, const QColor& vane, const QColor& edge, double width)
{
    // Two curves share the end points (15, 50) and (58, 5), so the outline closes without
    // closeSubpath. The gradient runs between the same two points, darker at the nib end.
    QPainterPath feather;
    feather.moveTo(15, 50);
    feather.cubicTo(14, 30, 30, 12, 58, 5);
    feather.cubicTo(54, 24, 40, 44, 15, 50);
    QLinearGradient g(15, 50, 58, 5);
    g.setColorAt(0, vane.darker(115));
    g.setColorAt(1, vane);
    p.setPen(QPen(edge, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(g);
    p.drawPath(feather);
    // Notches in the vane.
    p.setPen(QPen(edge, width * 0.8, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(27, 33), QPointF(22, 30));
    p.drawLine(QPointF(40, 21), QPointF(38, 15));
    p.drawLine(QPointF(36, 36), QPointF(42, 36));
    // Shaft and nib.
    p.setPen(QPen(edge, width * 1.2, Qt::SolidLine, Qt::RoundCap));
    // Drawn after the vane so that the shaft lies on top of it; it ends at (50, 14), short of the
    // feather's tip at (58, 5).
    p.drawLine(QPointF(8, 58), QPointF(50, 14));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(20, 20, 40));
    QPainterPath nib;
    nib.moveTo(5, 61);
    nib.lineTo(10, 53);
    nib.lineTo(13, 56);
    nib.closeSubpath();
    p.drawPath(nib);
}

// At 16 and 22-24 px the detailed quill melts into a blob: this one is drawn on
// the pixel grid of a 16-unit square, with the same colours, the card as two
// lines and the feather as a solid leaf with one dark shaft.
QImage smallAppIcon(int size)
{
    QImage img = canvas(size, size);
    // The painter is declared after the image and so is destroyed before it; a QImage must not go
    // away while a painter is still active on it.
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // One unit is one pixel at size 16, 1.375 at 22 and 1.5 at 24.
    p.scale(size / 16.0, size / 16.0);
    QLinearGradient bg(0, 0, 0, 16);
    bg.setColorAt(0, QColor(58, 120, 195));
    bg.setColorAt(1, QColor(30, 70, 140));
    p.setPen(QPen(QColor(20, 50, 100), 1));
    p.setBrush(bg);
    // A pen is centred on its path: with the half-unit inset the one-unit outline covers 0 to 1
    // and 15 to 16, exactly the outermost pixels at size 16.
    p.drawRoundedRect(QRectF(0.5, 0.5, 15, 15), 3, 3);
    // The card's ruled lines, crisp on whole pixels.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 250, 230));
    p.drawRect(QRectF(2, 9, 9, 5));
    p.setBrush(QColor(120, 160, 220));
    p.drawRect(QRectF(3, 11, 7, 1));
    // The feather: a leaf from the nib (lower left) to the tip (upper right).
    QPainterPath leaf;
    leaf.moveTo(4, 12);
    leaf.cubicTo(4, 7, 8, 3, 14.5, 1.5);
    leaf.cubicTo(13.5, 6.5, 10, 10.5, 4, 12);
    p.setPen(QPen(QColor(60, 50, 40), 0.9, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(QColor(250, 245, 235));
    p.drawPath(leaf);
    p.setPen(QPen(QColor(60, 50, 40), 1.1, Qt::SolidLine, Qt::RoundCap));
    // Both ends satisfy x + y = 16, so the shaft runs at exactly 45 degrees. It starts outside the
    // leaf, which begins at (4, 12), and the part that sticks out serves as the nib.
    p.drawLine(QPointF(2, 14), QPointF(12, 4));
    return img;
}

QImage appIcon(int size)
{
    // Sizes 16, 22 and 24 take the simple drawing; 32 and up take the detailed one below.
    if (size < 32)
        return smallAppIcon(size);

    QImage img = canvas(size, size);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // Pen widths scale along with the shapes: the 1.5-unit border is 0.75 pixels wide at size 32
    // and 6 pixels at 256.
    p.scale(size / 64.0, size / 64.0);
    QLinearGradient bg(0, 0, 0, 64);
    bg.setColorAt(0, QColor(58, 120, 195));
    bg.setColorAt(1, QColor(30, 70, 140));
    p.setPen(QPen(QColor(20, 50, 100), 1.5));
    p.setBrush(bg);
    p.drawRoundedRect(QRectF(2, 2, 60, 60), 12, 12);
    // An index card behind the quill.
    p.save();
    // The origin moves to the card's centre before the rotation, and the card is laid out around
    // (0, 0), so it tilts about its own middle. A negative angle turns it counter-clockwise.
    p.translate(32, 36);
    p.rotate(-8);
    p.setPen(QPen(QColor(150, 140, 110), 1.2));
    p.setBrush(QColor(255, 250, 230));
    p.drawRect(QRectF(-22, -14, 44, 28));
    p.setPen(QPen(QColor(120, 160, 220), 1.6));
    for (int y : {-6, 0, 6})
        p.drawLine(QPointF(-17, y), QPointF(17, y));
    // The quill's coordinates belong to the untilted 64-unit square, so the card's transform has
    // to be undone first.
    p.restore();
    drawQuill(p, QColor(250, 245, 235), QColor(60, 50, 40), size <= 16 ? 2.6 : 1.6);
    return img;
}

// Toolbar pictures, in a 16-unit square.
using Draw16 = std::function<void(QPainter&)>;

// The same drawing at 16 px and, for a scale factor of 2, at 32 px.
QImage picture16(const Draw16& draw, int scale = 1)
{
    // The painter's scale makes up for the larger canvas, so a draw function works in 16 units at
    // either size. At scale 2 the shapes are drawn anew at 32 pixels, not enlarged from the small
    // picture.
    QImage img = canvas(16 * scale, 16 * scale);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(scale, scale);
    draw(p);
    return img;
}

const QColor Outline(70, 70, 70);

// Coordinates end in .5 so that straight one-unit lines fill whole pixels at 16 px. The top right
// corner is cut from (9.5, 1.5) to (12.5, 4.5) to make room for the fold.
void page(QPainter& p, const QColor& fill = Qt::white)
{
    QPainterPath path;
    path.moveTo(3.5, 1.5);
    path.lineTo(9.5, 1.5);
    path.lineTo(12.5, 4.5);
    path.lineTo(12.5, 14.5);
    path.lineTo(3.5, 14.5);
    path.closeSubpath();
    p.setPen(QPen(Outline, 1));
    p.setBrush(fill);
    p.drawPath(path);
    // The fold is left open: filling closes it along the diagonal, while the pen draws just its
    // two inner edges. The diagonal already has its line from the page outline.
    QPainterPath fold;
    fold.moveTo(9.5, 1.5);
    fold.lineTo(9.5, 4.5);
    fold.lineTo(12.5, 4.5);
    p.setBrush(QColor(220, 220, 220));
    p.drawPath(fold);
}

// The base of the add and edit pictures, which paint over it, so it has to be drawn first.
void card(QPainter& p)
{
    p.setPen(QPen(QColor(140, 125, 90), 1));
    p.setBrush(QColor(255, 248, 215));
    p.drawRect(QRectF(1.5, 3.5, 13, 9));
    p.setPen(QPen(QColor(110, 150, 215), 1));
    p.drawLine(QPointF(3, 6.5), QPointF(13, 6.5));
    p.drawLine(QPointF(3, 9.5), QPointF(13, 9.5));
}

void drawNew(QPainter& p)
{
    page(p);
    // A sparkle: something new.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(240, 180, 0));
    QPainterPath star;
    const QPointF c(4.5, 11.5);
    for (int i = 0; i < 8; ++i) {
        // Eight points alternating between a long and a short radius give a star with four rays.
        const double r = (i % 2 == 0) ? 3.4 : 1.1;
        // Steps of 45 degrees, starting at -90, which is straight up because y grows downwards: i
        // = 0 gives (4.5, 8.1), and i = 1 a short point at about (5.3, 10.7).
        const double a = i * M_PI / 4 - M_PI / 2;
        const QPointF pt(c.x() + r * std::cos(a), c.y() + r * std::sin(a));
        if (i == 0)
            star.moveTo(pt);
        else
            star.lineTo(pt);
    }
    star.closeSubpath();
    p.drawPath(star);
}

void drawOpen(QPainter& p)
{
    p.setPen(QPen(QColor(140, 100, 20), 1));
    p.setBrush(QColor(230, 185, 70));
    QPainterPath back;
    back.moveTo(1.5, 3.5);
    back.lineTo(6, 3.5);
    back.lineTo(7.5, 5);
    back.lineTo(13.5, 5);
    back.lineTo(13.5, 13.5);
    back.lineTo(1.5, 13.5);
    back.closeSubpath();
    p.drawPath(back);
    p.setBrush(QColor(250, 215, 110));
    // The front shares both bottom corners with the back and is painted over it. Its top edge is
    // shifted right to x = 15.5, past the back's 13.5, which makes the folder look open.
    QPainterPath flap;
    flap.moveTo(1.5, 13.5);
    flap.lineTo(4, 7.5);
    flap.lineTo(15.5, 7.5);
    flap.lineTo(13.5, 13.5);
    flap.closeSubpath();
    p.drawPath(flap);
}

void drawAdd(QPainter& p)
{
    card(p);
    p.setPen(QPen(QColor(20, 110, 30), 1));
    p.setBrush(QColor(60, 170, 60));
    // Centre 11.5 plus radius 4 plus half the pen is 16, so the badge just touches the picture's
    // edge; a larger one would be cut off.
    p.drawEllipse(QPointF(11.5, 11.5), 4, 4);
    // Flat caps keep each arm exactly 5 units long; round ones would add 0.8 at both ends.
    p.setPen(QPen(Qt::white, 1.6, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPointF(11.5, 9), QPointF(11.5, 14));
    p.drawLine(QPointF(9, 11.5), QPointF(14, 11.5));
}

void drawEdit(QPainter& p)
{
    card(p);
    // A pencil across the card.
    p.save();
    p.translate(9, 8);
    // The pencil is laid out along the x axis with its point at (-7, 0). Turned by -45 degrees
    // about (9, 8), the point lands near (4, 13) at the lower left and the far end at the upper
    // right.
    p.rotate(-45);
    p.setPen(QPen(QColor(90, 60, 20), 0.8));
    p.setBrush(QColor(245, 190, 40));
    p.drawRect(QRectF(-4, -1.6, 8, 3.2));
    p.setBrush(QColor(230, 120, 120));
    p.drawRect(QRectF(4, -1.6, 2, 3.2));
    QPainterPath tip;
    tip.moveTo(-4, -1.6);
    tip.lineTo(-7, 0);
    tip.lineTo(-4, 1.6);
    tip.closeSubpath();
    p.setBrush(QColor(240, 215, 170));
    p.drawPath(tip);
    p.restore();
}

void drawFind(QPainter& p)
{
    p.setPen(QPen(QColor(100, 60, 30), 2.6, Qt::SolidLine, Qt::RoundCap));
    // The handle goes first because its inner end at (9.5, 9.5) lies under the lens, whose rim
    // reaches about 9.9 on that diagonal; the lens then hides the round cap.
    p.drawLine(QPointF(9.5, 9.5), QPointF(14, 14));
    // The gradient's centre is up and left of the lens's own centre, which gives the glass a
    // highlight.
    QRadialGradient lens(QPointF(5.5, 5), 5);
    lens.setColorAt(0, QColor(235, 245, 255));
    lens.setColorAt(1, QColor(140, 185, 235));
    p.setPen(QPen(QColor(60, 60, 80), 1.4));
    p.setBrush(lens);
    p.drawEllipse(QPointF(6.5, 6.5), 4.8, 4.8);
}

void drawTest(QPainter& p)
{
    // A clipboard with a tick.
    p.setPen(QPen(QColor(110, 75, 35), 1));
    p.setBrush(QColor(185, 135, 75));
    p.drawRoundedRect(QRectF(2.5, 2.5, 11, 12.5), 1.2, 1.2);
    p.setPen(QPen(Outline, 0.8));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(4, 4.5, 8, 9));
    p.setBrush(QColor(170, 170, 170));
    p.drawRoundedRect(QRectF(5.5, 1, 5, 3), 1, 1);
    p.setPen(QPen(QColor(30, 150, 40), 1.9, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    QPainterPath tick;
    tick.moveTo(5.3, 9);
    tick.lineTo(7.3, 11.3);
    tick.lineTo(11, 6.3);
    // The tick is an open path, and drawPath would otherwise fill the triangle between its ends
    // with the clip's grey.
    p.setBrush(Qt::NoBrush);
    p.drawPath(tick);
}

void drawOptions(QPainter& p)
{
    // A gear.
    const QPointF c(8, 8);
    QPainterPath gear;
    const int teeth = 8;
    for (int i = 0; i < teeth * 4; ++i) {
        const double a = i * 2 * M_PI / (teeth * 4);
        // Each tooth takes four of the 32 points, 11.25 degrees apart: two on the outer radius,
        // then two on the inner. With half the pen the teeth reach 7.65 units from the centre,
        // inside the 8 available.
        const double r = (i % 4 < 2) ? 7.2 : 5.4;
        const QPointF pt(c.x() + r * std::cos(a), c.y() + r * std::sin(a));
        if (i == 0)
            gear.moveTo(pt);
        else
            gear.lineTo(pt);
    }
    gear.closeSubpath();
    QPainterPath hole;
    hole.addEllipse(c, 2.2, 2.2);
    // Subtracting the circle leaves a real opening, so whatever lies behind the icon shows through
    // it and its rim gets the outline too.
    gear = gear.subtracted(hole);
    QLinearGradient g(0, 0, 16, 16);
    g.setColorAt(0, QColor(190, 195, 205));
    g.setColorAt(1, QColor(110, 115, 130));
    p.setPen(QPen(QColor(60, 62, 70), 0.9));
    p.setBrush(g);
    p.drawPath(gear);
}

void drawHelp(QPainter& p)
{
    QRadialGradient g(QPointF(6, 5), 9);
    g.setColorAt(0, QColor(100, 160, 240));
    g.setColorAt(1, QColor(30, 80, 180));
    p.setPen(QPen(QColor(20, 50, 120), 1));
    p.setBrush(g);
    p.drawEllipse(QPointF(8, 8), 6.8, 6.8);
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setBold(true);
    // A size in pixels does not depend on the screen's resolution and follows the painter's scale,
    // so the mark is 11 pixels at 16 px and 22 at 32 px.
    f.setPixelSize(11);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRectF(0, 0.5, 16, 16), Qt::AlignCenter, QStringLiteral("?"));
}

// A curved arrow turning back to the left; redo is its mirror image.
void drawTurnArrow(QPainter& p, bool mirrored)
{
    if (mirrored) {
        // Together the two calls map x to 16 - x, so the arrow's tip moves from 1.2 to 14.8. The
        // painter stays mirrored afterwards, which is harmless because picture16 makes a new one
        // for each picture and draws nothing more with it.
        p.translate(16, 0);
        p.scale(-1, 1);
    }
    QPainterPath bend;
    bend.moveTo(5, 6.5);
    bend.lineTo(9.5, 6.5);
    bend.cubicTo(12.8, 6.5, 14.2, 8.6, 14.2, 10.2);
    bend.cubicTo(14.2, 12, 12.8, 13.8, 9.5, 13.8);
    bend.lineTo(7, 13.8);
    p.setPen(QPen(QColor(25, 85, 160), 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(bend);
    // Painted after the bend to cover its start at (5, 6.5); the head spans 2.2 to 10.8, centred
    // on the same height.
    QPainterPath head;
    head.moveTo(1.2, 6.5);
    head.lineTo(6.6, 2.2);
    head.lineTo(6.6, 10.8);
    head.closeSubpath();
    p.setPen(QPen(QColor(20, 60, 120), 0.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(QColor(45, 115, 200));
    p.drawPath(head);
}

// These two fix the direction so that each fits the one-argument Draw16 signature used by the
// table in main.
void drawUndo(QPainter& p) { drawTurnArrow(p, false); }
void drawRedo(QPainter& p) { drawTurnArrow(p, true); }

QImage splash()
{
    // No transparent fill is needed here: the opaque gradient covers every pixel before anything
    // else is drawn.
    QImage img(160, 121, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    QLinearGradient bg(0, 0, 160, 121);
    bg.setColorAt(0, QColor(40, 90, 170));
    bg.setColorAt(1, QColor(15, 40, 95));
    p.fillRect(img.rect(), bg);
    // A few faint letters of other scripts in the background.
    QFont faint(QStringLiteral("DejaVu Serif"));
    faint.setPixelSize(20);
    p.setFont(faint);
    p.setPen(QColor(255, 255, 255, 28));
    p.drawText(QPointF(90, 24), QStringLiteral("ž ü"));
    p.drawText(QPointF(8, 112), QStringLiteral("é ř ß"));
    p.drawText(QPointF(108, 112), QStringLiteral("ñ ů"));
    // The quill.
    p.save();
    p.translate(6, 10);
    // The 64-unit quill is enlarged by 1.05 and shifted: its tip lands near (67, 15), above the
    // title, and its nib near (11, 74).
    p.scale(1.05, 1.05);
    drawQuill(p, QColor(252, 248, 238), QColor(40, 35, 30), 1.4);
    p.restore();
    // The name and a line under it.
    QFont name(QStringLiteral("DejaVu Serif"));
    name.setPixelSize(22);
    name.setBold(true);
    p.setFont(name);
    // The title is drawn twice: first in translucent black one pixel right and down as a shadow,
    // then in the light colour on top.
    p.setPen(QColor(0, 0, 0, 90));
    p.drawText(QRectF(60, 35, 100, 32), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Quillon"));
    p.setPen(QColor(255, 250, 235));
    p.drawText(QRectF(59, 34, 100, 32), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Quillon"));
    p.setPen(QPen(QColor(240, 190, 60), 1.5));
    p.drawLine(QPointF(62, 68), QPointF(152, 68));
    QFont tag(QStringLiteral("DejaVu Sans"));
    tag.setPixelSize(9);
    p.setFont(tag);
    p.setPen(QColor(220, 230, 250));
    p.drawText(QRectF(62, 71, 96, 24), Qt::AlignLeft | Qt::TextWordWrap, QStringLiteral("your vocabulary, word by word"));
    p.setPen(QColor(10, 20, 50));
    p.setBrush(Qt::NoBrush);
    // The frame comes last so that nothing overlaps it; the half-pixel inset puts its line on the
    // outermost pixels of the 160 by 121 picture.
    p.drawRect(QRectF(0.5, 0.5, 159, 120));
    return img;
}

} // namespace

int main(int argc, char** argv)
{
    // Fonts need the application object, so it must exist before any text is drawn. It also takes
    // Qt's own options out of argc and argv, so the first argument left is the output folder.
    QGuiApplication app(argc, argv);
    const QDir out(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("."));
    // Saving does not create folders, so these come first; mkpath also creates the output folder
    // itself if needed and succeeds when the path already exists.
    out.mkpath(QStringLiteral("toolbar"));
    out.mkpath(QStringLiteral("icons"));
    bool ok = splash().save(out.filePath(QStringLiteral("splash.png")));
    // The save stands to the left of && ok, here and below, so that it still runs after an earlier
    // failure; the other way round, one failure would skip all the remaining pictures.
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256})
        ok = appIcon(size).save(out.filePath(QStringLiteral("icons/quillon-%1.png").arg(size))) && ok;
    // Each key becomes the file name under toolbar/, so a new toolbar picture needs a draw
    // function and an entry here.
    const std::pair<const char*, Draw16> pictures[] = {
        {"new", drawNew},   {"open", drawOpen}, {"add", drawAdd},         {"edit", drawEdit},
        {"find", drawFind}, {"test", drawTest}, {"options", drawOptions}, {"help", drawHelp},
        {"undo", drawUndo}, {"redo", drawRedo},
    };
    for (const auto& [key, draw] : pictures) {
        const QString name = QString::fromLatin1(key);
        ok = picture16(draw).save(out.filePath(QStringLiteral("toolbar/%1.png").arg(name))) && ok;
        // The @2x suffix is Qt's convention for the double-density version of a picture with the
        // same base name.
        ok = picture16(draw, 2).save(out.filePath(QStringLiteral("toolbar/%1@2x.png").arg(name))) && ok;
    }
    // A single failed save is enough for exit code 1, although the other files have been written.
    return ok ? 0 : 1;
}
