#include "drill/frmMistake.h"

#include "platform/FixedDialog.h"
#include "platform/Fonts.h"
#include "platform/Forms.h"
#include "platform/FramePlacement.h"
#include "platform/Shell.h"
#include "platform/Twips.h"
#include "drill/MarkedTextEdit.h"
#include "drill/TestHost.h"
#include "drill/TestRules.h"
#include "settings/Speaking.h"

#include <QEvent>
#include <QLabel>
#include <QPushButton>

#include <algorithm>

namespace {

constexpr int ClientWidth = 4650;
constexpr int ClientHeight = 1380;

} // namespace

frmMistake::frmMistake(QWidget* testWindow, TestHost& host, qint32 entryId)
    : QDialog(testWindow), testWindow_(testWindow), host_(host), entryId_(entryId)
{
    setObjectName(QStringLiteral("frmMistake"));
    setWindowTitle(tr("Mistaken Answer"));
    setWindowFlags(platform::FixedDialogFlags());
    setSizeGripEnabled(false);
    platform::KeepFixedDialog(this);
    setFont(platform::VbFont(8.25));
    setFixedSize(platform::TwipsSize(ClientWidth, ClientHeight));

    Label1 = new QLabel(tr("The correct answer is:"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(platform::TwipsRect(60, 135, 1605, 255));
    platform::FitCaption(Label1);
    buildWouldBe();

    // A line edit cannot colour single characters: a read-only rich-text box
    // of the same place, font and look shows the marks.
    txtCorrect = new MarkedTextEdit(this);
    txtCorrect->setObjectName(QStringLiteral("txtCorrect"));
    txtCorrect->setFont(platform::VbFont(9.75));
    txtCorrect->setReadOnly(true);
    txtCorrect->setAcceptRichText(true);
    txtCorrect->setLineWrapMode(QTextEdit::NoWrap);
    txtCorrect->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    txtCorrect->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    txtCorrect->setTabChangesFocus(true);
    txtCorrect->document()->setDocumentMargin(2);
    txtCorrect->setGeometry(platform::TwipsRect(60, 480, 4525, 360));
    Label1->setBuddy(txtCorrect);

    cmdOK = new QPushButton(tr("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setGeometry(platform::TwipsRect(1165, 930, 1095, 375));
    cmdOK->setDefault(true);
    cmdEdit = new QPushButton(tr("&Edit..."), this);
    cmdEdit->setObjectName(QStringLiteral("cmdEdit"));
    cmdEdit->setGeometry(platform::TwipsRect(2375, 930, 1095, 375));

    connect(cmdOK, &QPushButton::clicked, this, &frmMistake::cmdOK_Click);
    connect(cmdEdit, &QPushButton::clicked, this, &frmMistake::cmdEdit_Click);
    auto speakHeadword = [this] { settings::SpeakHeadword(host_.testWordsSource(), txtCorrect->toPlainText()); };
    settings::AddSpeakKeys(this, speakHeadword, speakHeadword);
    platform::RegisterForm(this);
    // Beside the test window: 15 twips left of its left edge, centred on it
    // vertically, frame on frame. Until its own frame is known it has the
    // test window's kind of frame.
    if (testWindow_)
        platform::PlaceByFrame(this, [this](const QSize& outer) {
            const QRect test = platform::FrameGeometry(testWindow_);
            return QPoint(test.left() - platform::TwipsToPx(15), test.top() + (test.height() - outer.height()) / 2);
        }, testWindow_);
}

frmMistake::~frmMistake() = default;

QColor frmMistake::MarkColour(const QColor& background)
{
    // Red as the mistake's colour: a dark one on light boxes, a light one on
    // dark boxes; failing both, the box's own kind of contrast.
    static const unsigned candidates[] = {0xB00000, 0xFF7070, 0xFFB0B0};
    const unsigned bg = background.rgb() & 0xFFFFFF;
    for (unsigned c : candidates)
        if (TestRules::ContrastRatio(c, bg) >= 4.5)
            return QColor::fromRgb(QRgb(c));
    return background.lightness() > 127 ? QColor(Qt::black) : QColor(Qt::white);
}

QString frmMistake::MarkedHeadword(const QString& headword, const QString& answer, const QColor& markColour)
{
    const std::vector<bool> differs = TestRules::DifferingCharacters(headword, answer);
    const QString markOpen = QStringLiteral("<span style=\"color:%1; font-weight:bold; text-decoration:underline\">")
                                 .arg(markColour.name());
    QString html = QStringLiteral("<span style=\"white-space:pre\">");
    bool inMark = false;
    for (qsizetype i = 0; i < headword.size(); ++i) {
        const bool mark = differs[size_t(i)];
        if (mark != inMark) {
            html += mark ? markOpen : QStringLiteral("</span>");
            inMark = mark;
        }
        const QChar c = headword.at(i);
        // A marked space shows its underline; an unmarked one stays a space.
        if (c == QLatin1Char(' '))
            html += mark ? QStringLiteral("&nbsp;") : QStringLiteral(" ");
        else
            html += QString(c).toHtmlEscaped();
    }
    if (inMark)
        html += QStringLiteral("</span>");
    html += QStringLiteral("</span>");
    return html;
}

void frmMistake::Form_Load(const QString& headword, const QString& answer)
{
    const QColor background = txtCorrect->palette().color(QPalette::Active, QPalette::Base);
    const QColor mark = MarkColour(background);
    txtCorrect->setHtml(MarkedHeadword(headword, answer, mark));
    txtCorrect->setExtraMarks(TestRules::ExtraLetters(headword, answer), mark);
    platform::PlayAlert();
}

void frmMistake::buildWouldBe()
{
    // Its own row has room beside the caption's text, to the window's edge;
    // in italics, so it does not read as the caption going on.
    lblWouldBe = new QLabel(this);
    lblWouldBe->setObjectName(QStringLiteral("lblWouldBe"));
    QFont italic = font();
    italic.setItalic(true);
    lblWouldBe->setFont(italic);
    const int captionEnd = Label1->x() + Label1->fontMetrics().horizontalAdvance(Label1->text());
    const int left = std::min(captionEnd, Label1->geometry().right()) + platform::TwipsToPx(90);
    const int right = platform::TwipsToPx(ClientWidth - 30);
    lblWouldBe->setGeometry(left, Label1->y(), right - left, Label1->height());
    lblWouldBe->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    lblWouldBe->hide();
}

void frmMistake::ShowWouldBeRight(const QString& sentence)
{
    const QString shown = lblWouldBe->fontMetrics().elidedText(sentence, Qt::ElideRight, lblWouldBe->width());
    lblWouldBe->setText(shown);
    lblWouldBe->setToolTip(shown == sentence ? QString() : sentence);
    lblWouldBe->setAccessibleName(sentence);
    lblWouldBe->setVisible(!sentence.isEmpty());
}

bool frmMistake::event(QEvent* e)
{
    const bool result = QDialog::event(e);
    if (e->type() == QEvent::WindowActivate)
        cmdOK->setFocus(Qt::ActiveWindowFocusReason);
    return result;
}

void frmMistake::cmdOK_Click() { accept(); }

void frmMistake::cmdEdit_Click()
{
    // The answer stays counted as wrong, whatever the edit changes.
    host_.editEntryModally(entryId_);
    accept();
}
