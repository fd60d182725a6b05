/*
 * Shows the outcome of one run as numbers and a pie. The caller sets Correct and Tested, then
 * calls Form_Load, then shows the window. Form_Load fills the labels and calls layoutChart, which
 * stores the geometry from TestRules::ComputePie in pie_ and places the percentage labels, while
 * paintEvent draws the discs from that same pie_. The geometry depends on the window's outer
 * height, which can change once the real frame is known, so showEvent and paintEvent compare it
 * with chartOuterHeight_ and lay the chart out again when it differs.
 */
#include "drill/frmResult.h"

#include "platform/FixedDialog.h"
#include "platform/Fonts.h"
#include "platform/Forms.h"
#include "platform/FramePlacement.h"
#include "platform/Shell.h"
#include "platform/Twips.h"

#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QShowEvent>

namespace {

constexpr int ClientWidth = 3225;
constexpr int ClientHeight = 3570;
constexpr int OKWidth = 1095;
// Shared by the key squares and the pie, so the key matches the chart.
const QColor Green(0, 255, 0);
const QColor Red(255, 0, 0);

// Height of the title bar and borders together: frameGeometry includes them and geometry does not.
// It is 0 while a window has no known frame.
int frameHeight(const QWidget* w)
{
    return w->frameGeometry().height() - w->geometry().height();
}

} // namespace

frmResult::frmResult(QWidget* testWindow, const QString& mode)
    : QDialog(testWindow), testWindow_(testWindow), mode_(mode)
{
    setObjectName(QStringLiteral("frmResult"));
    setWindowTitle(tr("Test Result"));
    setWindowFlags(platform::FixedDialogFlags());
    setSizeGripEnabled(false);
    platform::KeepFixedDialog(this);
    setFont(platform::VbFont(8.25));
    setFixedSize(platform::TwipsSize(ClientWidth, ClientHeight));

    // A label without a name is a fixed caption, fitted to its text. A named one holds a value
    // that Form_Load sets later, so it keeps its given size.
    auto label = [this](const char* name, const QString& text, int left, int top, int width, int height,
                        Qt::Alignment align = Qt::AlignLeft) {
        auto* l = new QLabel(text, this);
        if (name)
            l->setObjectName(QString::fromLatin1(name));
        l->setAlignment(align | Qt::AlignVCenter);
        l->setGeometry(platform::TwipsRect(left, top, width, height));
        if (!name)
            platform::FitCaption(l);
        return l;
    };
    auto colourKey = [this](const char* name, const QColor& colour, int top) {
        auto* l = new QLabel(this);
        l->setObjectName(QString::fromLatin1(name));
        l->setFrameStyle(QFrame::Box | QFrame::Plain);
        // A child label does not paint its Window colour by itself; without this the key square
        // would stay uncoloured.
        l->setAutoFillBackground(true);
        QPalette p = l->palette();
        p.setColor(QPalette::Window, colour);
        l->setPalette(p);
        l->setGeometry(platform::TwipsRect(72, top, 216, 216));
        return l;
    };

    label(nullptr, tr("Testing Mode"), 330, 120, 1335, 255);
    lblMode = label("lblMode", QString(), 1905, 120, 1125, 255, Qt::AlignRight);
    keyCorrect = colourKey("keyCorrect", Green, 408);
    label(nullptr, tr("Correct Answers"), 336, 420, 1620, 252);
    lblCorrect = label("lblCorrect", QString(), 2412, 420, 612, 252, Qt::AlignRight);
    keyIncorrect = colourKey("keyIncorrect", Red, 744);
    label(nullptr, tr("Incorrect Answers"), 336, 756, 1620, 252);
    lblIncorrect = label("lblIncorrect", QString(), 2412, 756, 612, 252, Qt::AlignRight);

    Frame1 = new QFrame(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setFrameStyle(QFrame::HLine | QFrame::Sunken);
    Frame1->setGeometry(platform::TwipsRect(24, TestRules::RuleTop, 3180, 30));

    label(nullptr, tr("Total Tested"), 336, 1128, 1620, 252);
    lblTested = label("lblTested", QString(), 2412, 1128, 612, 252, Qt::AlignRight);

    // Both stay hidden and unplaced until layoutChart. Their background is translucent because
    // they lie over the pie, which the dialog paints beneath its children.
    for (QLabel** l : {&lblCorrectPerc, &lblIncorrectPerc}) {
        *l = new QLabel(this);
        (*l)->setAlignment(Qt::AlignCenter);
        (*l)->setFont(platform::VbFont(9.75));
        (*l)->setAttribute(Qt::WA_TranslucentBackground);
        (*l)->setAutoFillBackground(false);
        (*l)->hide();
    }
    lblCorrectPerc->setObjectName(QStringLiteral("lblCorrectPerc"));
    lblIncorrectPerc->setObjectName(QStringLiteral("lblIncorrectPerc"));

    cmdOK = new QPushButton(tr("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    // The left edge of 0 is provisional; Form_Load centres the button.
    cmdOK->setGeometry(platform::TwipsRect(0, 3120, OKWidth, 375));
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);

    platform::RegisterForm(this);
    // Centred on the test window, frame on frame; until its own frame is
    // known it has the test window's kind of frame.
    if (testWindow_)
        platform::PlaceByFrame(this, [this](const QSize& outer) {
            QRect r(QPoint(0, 0), outer);
            r.moveCenter(platform::FrameGeometry(testWindow_).center());
            return r.topLeft();
        }, testWindow_);
}

frmResult::~frmResult() = default;

// The result may change when the window becomes visible and its own frame replaces the test
// window's in the sum. The chart has to be laid out again then.
int frmResult::outerHeightTwips() const
{
    // Before the window is shown its frame is unknown; it has the same kind
    // of frame as the test window it opens over.
    const int frame = isVisible() || !testWindow_ ? frameHeight(this) : frameHeight(testWindow_);
    return platform::PxToTwips(height() + frame);
}

// May run before the window is shown, since outerHeightTwips then falls back on the test window's
// frame.
void frmResult::Form_Load()
{
    lblTested->setText(QString::number(Tested));
    lblCorrect->setText(QString::number(Correct));
    // Widened before subtracting, so the difference cannot overflow 32 bits. With 10 tested and 7
    // correct it is 3.
    lblIncorrect->setText(QString::number(qint64(Tested) - Correct));
    const int inner = platform::PxToTwips(width());
    // Centres the button: an inner width of 3225 twips gives 1612.5 - 547.5 = 1065.
    cmdOK->move(platform::TwipsToPxF(inner / 2.0 - OKWidth / 2.0), cmdOK->y());
    lblMode->setText(mode_);
    layoutChart();
    // The numbers and the pie as a screen reader says them.
    lblMode->setAccessibleName(tr("Testing Mode: %1").arg(mode_));
    // These names are built from the labels' texts, so the texts have to be set first.
    lblCorrect->setAccessibleName(tr("Correct Answers: %1").arg(lblCorrect->text()));
    lblIncorrect->setAccessibleName(tr("Incorrect Answers: %1").arg(lblIncorrect->text()));
    lblTested->setAccessibleName(tr("Total Tested: %1").arg(lblTested->text()));
    setAccessibleDescription(TestRules::ResultSummaryText(Correct, Tested));
    platform::PlayAlert();
}

void frmResult::layoutChart()
{
    // Remembered for the comparisons in showEvent and paintEvent. If it were not updated, each
    // paint would lay the chart out anew.
    chartOuterHeight_ = outerHeightTwips();
    pie_ = TestRules::ComputePie(Correct, Tested, platform::PxToTwips(width()), chartOuterHeight_);
    lblCorrectPerc->setText(QString::number(pie_.correctPercent) + QLatin1Char('%'));
    lblCorrectPerc->setGeometry(platform::TwipsToPxF(pie_.correctLabelLeft), platform::TwipsToPxF(pie_.correctLabelTop),
                                platform::TwipsToPx(TestRules::CorrectLabelWidth),
                                platform::TwipsToPx(TestRules::CorrectLabelHeight));
    lblCorrectPerc->setVisible(pie_.correctLabelVisible);
    // Taken from the other percentage so that the two add up to 100: 67 leaves 33. Rounded
    // separately, 12.5 and 87.5 could become 13 and 88.
    lblIncorrectPerc->setText(QString::number(100 - pie_.correctPercent) + QLatin1Char('%'));
    lblIncorrectPerc->setGeometry(platform::TwipsToPxF(pie_.incorrectLabelLeft),
                                  platform::TwipsToPxF(pie_.incorrectLabelTop),
                                  platform::TwipsToPx(TestRules::IncorrectLabelWidth),
                                  platform::TwipsToPx(TestRules::IncorrectLabelHeight));
    lblIncorrectPerc->setVisible(pie_.incorrectLabelVisible);
}

void frmResult::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // A spontaneous event comes from the window system, for example on restoring a minimised
    // window, and needs no new layout here.
    if (e->spontaneous())
        return;
    // The chart follows the outer height once the window's own frame is known.
    if (outerHeightTwips() != chartOuterHeight_)
        layoutChart();
}

void frmResult::paintEvent(QPaintEvent* e)
{
    QDialog::paintEvent(e);
    // Catches a frame that became known only after the show event. It comes before the drawing so
    // that disc and labels use the same pie_.
    if (outerHeightTwips() != chartOuterHeight_)
        layoutChart();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Drawn in twips: the painter scales to logical pixels, and Qt to the
    // screen's, so the chart stays crisp at any scale.
    p.scale(1.0 / platform::TwipsPerPixel, 1.0 / platform::TwipsPerPixel);
    const double lineWidth = platform::TwipsPerPixel;   // one logical pixel
    const QColor shadow = palette().color(QPalette::Dark);
    const QColor outline = palette().color(QPalette::ButtonText);
    const double r = TestRules::PieRadius;
    const double cx = pie_.centerX;
    const double cy = pie_.centerY;
    const QRectF disc(cx - r, cy - r, 2 * r, 2 * r);

    // The shadow goes first, so the disc covers all of it but the offset edge.
    p.setPen(QPen(shadow, lineWidth));
    p.setBrush(shadow);
    p.drawEllipse(disc.translated(TestRules::ShadowOffset, TestRules::ShadowOffset));

    p.setPen(QPen(outline, lineWidth));
    // correctArc is the right answers' share in units of pi, from 0 for none to 2 for all. The
    // whole disc is filled green first and a red sector is laid over it; at 2 it stays wholly
    // green.
    if (pie_.correctArc > 0) {
        p.setBrush(Green);
        p.drawEllipse(disc);
    }
    if (pie_.correctArc > 0 && pie_.correctArc < 2) {
        // Counterclockwise on the screen from the end of the right answers'
        // sector to the full turn, both radii drawn.
        constexpr double degreesPerRadian = 180.0 / TestRules::Pi;
        // arcTo takes degrees, counted counterclockwise from three o'clock. A correctArc of 1.5
        // starts the red sector at 270, leaving it the last quarter.
        const double start = pie_.correctArc * TestRules::Pi * degreesPerRadian;
        const double end = double(TestRules::FullTurn) * degreesPerRadian;
        QPainterPath sector;
        sector.moveTo(cx, cy);
        sector.arcTo(disc, start, end - start);
        sector.closeSubpath();
        p.setBrush(Red);
        p.drawPath(sector);
    } else if (pie_.correctArc == 0) {
        p.setBrush(Red);
        p.drawEllipse(disc);
    }
}
