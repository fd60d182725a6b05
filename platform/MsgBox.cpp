/*
 * Turns a numeric button code into a message box and the button pressed back into a result number.
 * The code packs the button set, icon, default button and Help flag into separate bits, and small
 * helpers each decode one part. With the responder active, the call is recorded and answered from
 * its queue or by the default button, and no box is built. Otherwise a QMessageBox is run modally.
 */
#include "platform/MsgBox.h"

#include "platform/Help.h"
#include "platform/Responder.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QScreen>
#include <QSpacerItem>
#include <QList>
#include <QMessageBox>
#include <QPushButton>
#include <QShortcut>

#include <algorithm>

namespace platform {

namespace {

// Pairs a Qt button with the number callers get for it. The order in a list matters, since the
// default button is chosen by position.
struct ButtonDef {
    QMessageBox::StandardButton qt;
    int result;
};

QList<ButtonDef> buttonsOf(int buttons)
{
    // The low three bits hold the set. In 292 = 4 + 32 + 256 they give 4, Yes and No; the unused
    // values 6 and 7 fall back to OK alone.
    switch (buttons & 0x7) {
    case vbOKCancel:
        return {{QMessageBox::Ok, vbOK}, {QMessageBox::Cancel, vbCancel}};
    case vbAbortRetryIgnore:
        return {{QMessageBox::Abort, vbAbort}, {QMessageBox::Retry, vbRetry}, {QMessageBox::Ignore, vbIgnore}};
    case vbYesNoCancel:
        return {{QMessageBox::Yes, vbYes}, {QMessageBox::No, vbNo}, {QMessageBox::Cancel, vbCancel}};
    case vbYesNo:
        return {{QMessageBox::Yes, vbYes}, {QMessageBox::No, vbNo}};
    case vbRetryCancel:
        return {{QMessageBox::Retry, vbRetry}, {QMessageBox::Cancel, vbCancel}};
    default:
        return {{QMessageBox::Ok, vbOK}};
    }
}

int defaultIndex(int buttons, qsizetype count)
{
    // Bits 8 and 9 hold a position counted from zero: 256 gives 1, the second button. A position
    // past the end, such as 512 with two buttons, falls back to the first.
    const int i = (buttons & 0x300) >> 8;
    return i < count ? i : 0;
}

QMessageBox::Icon iconOf(int buttons)
{
    // Compared as a whole value and not bit by bit, because 48 contains the bits of both 16 and
    // 32.
    switch (buttons & 0x70) {
    case vbCritical:
        return QMessageBox::Critical;
    case vbQuestion:
        return QMessageBox::Question;
    case vbExclamation:
        return QMessageBox::Warning;
    case vbInformation:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

// The hourglass may be up while a command reports a failure; the user still
// needs an arrow to answer the box.
struct ArrowWhileAsking {
    bool pushed = false;
    ArrowWhileAsking()
    {
        // Pushed only over an existing override, and the flag keeps the destructor from popping a
        // cursor this object did not set.
        if (QApplication::overrideCursor()) {
            QApplication::setOverrideCursor(Qt::ArrowCursor);
            pushed = true;
        }
    }
    ~ArrowWhileAsking()
    {
        if (pushed)
            QApplication::restoreOverrideCursor();
    }
};

// QMessageBox sizes itself to its text and ignores setMinimumWidth, so a box
// with a short prompt cut its own title, and some titles carry the only
// information. An empty row across its grid layout holds it open.
void widenForTitle(QMessageBox& box)
{
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (!grid)
        return;
    const QScreen* screen = box.screen() ? box.screen() : QGuiApplication::primaryScreen();
    // Without a screen to measure, a very large width leaves the title's own width as the limit.
    const int available = screen ? screen->availableGeometry().width() : 1 << 16;
    const QMargins m = grid->contentsMargins();
    // The minimum is for the whole box, while the spacer lies inside the layout's margins, so
    // these are taken off.
    const int inner = MsgBoxMinimumWidth(box.windowTitle(), available) - m.left() - m.right();
    grid->addItem(new QSpacerItem(inner, 0, QSizePolicy::Fixed, QSizePolicy::Minimum), grid->rowCount(), 0, 1,
                  grid->columnCount());
}

} // namespace

int MsgBoxMinimumWidth(const QString& title, int screenWidth)
{
    QFont bold = QApplication::font();
    bold.setBold(true);
    // A title 300 px wide asks for 420 px, which a 400 px screen cuts to 400.
    const int wanted = QFontMetrics(bold).horizontalAdvance(title) + 120;
    return std::min(wanted, screenWidth);
}

QString MsgBoxText(const QString& prompt)
{
    QString text = prompt;
    // The pairs must go first; replacing lone carriage returns before them would turn each CR LF
    // into two line breaks.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

int MsgBoxDefaultResult(int buttons)
{
    const QList<ButtonDef> defs = buttonsOf(buttons);
    return defs[defaultIndex(buttons, defs.size())].result;
}

int MsgBox(const QString& prompt, int buttons, const QString& title, const QString& helpFile, int context)
{
    return MsgBoxOwned(nullptr, prompt, buttons, title, helpFile, context);
}

int MsgBoxOwned(QWidget* owner, const QString& prompt, int buttons, const QString& title, const QString& helpFile,
                int context)
{
    const QString shownTitle = title.isEmpty() ? AppTitle() : title;
    // The owner may be a child widget, so its top-level window is used. Without an owner, a modal
    // window that is already up comes before the active window.
    QWidget* parent = owner ? owner->window() : QApplication::activeModalWidget();
    if (!parent)
        parent = QApplication::activeWindow();
    Responder& r = Responder::instance();
    if (r.isActive()) {
        MsgBoxRecord rec;
        rec.owner = parent ? parent->objectName() : QString();
        rec.prompt = prompt;
        rec.title = shownTitle;
        rec.buttons = buttons;
        rec.helpFile = helpFile;
        rec.context = context;
        if (const auto answer = r.takeMsgBoxAnswer()) {
            rec.result = *answer;
            const QList<ButtonDef> defs = buttonsOf(buttons);
            // An answer that fits no button is reported but still returned to the caller as it was
            // queued.
            if (std::none_of(defs.cbegin(), defs.cend(), [&](const ButtonDef& d) { return d.result == *answer; }))
                r.recordUnexpected(QStringLiteral("answer %1 is not a button of message box \"%2\": %3")
                                       .arg(*answer)
                                       .arg(shownTitle, MsgBoxText(prompt)));
        } else {
            // With no answer queued, the call acts as if Enter had been pressed, and is marked as
            // unanswered.
            rec.result = MsgBoxDefaultResult(buttons);
            rec.answered = false;
            r.recordUnexpected(QStringLiteral("message box \"%1\": %2").arg(shownTitle, MsgBoxText(prompt)));
        }
        r.recordMsgBox(rec);
        return rec.result;
    }

    QMessageBox box(iconOf(buttons), shownTitle, MsgBoxText(prompt), QMessageBox::NoButton, parent);
    box.setTextFormat(Qt::PlainText);
    box.setWindowModality(Qt::ApplicationModal);

    const QList<ButtonDef> defs = buttonsOf(buttons);
    QList<QPushButton*> pushButtons;
    for (const ButtonDef& d : defs)
        pushButtons.append(box.addButton(d.qt));
    // The buttons were added in the order of the definitions, so one index serves both lists, here
    // and when the result is looked up.
    box.setDefaultButton(pushButtons[defaultIndex(buttons, defs.size())]);
    // QMessageBox finds an escape button by itself when there is only one button; a Help button
    // would make two, so it is named explicitly.
    if (defs.size() == 1)
        box.setEscapeButton(pushButtons.first()); // also with a Help button beside it

    if (buttons & vbMsgBoxHelpButton) {
        QPushButton* help = box.addButton(QMessageBox::Help);
        // The box's own handling of a Help-role button closes it; the topic must
        // come up beside the box instead, which stays to be answered.
        QObject::disconnect(help, &QAbstractButton::clicked, nullptr, nullptr);
        // The box is captured by reference, which holds because it is also the context of both
        // connections and they end with it.
        auto showHelp = [&box, helpFile, context] { WinHelp(&box, helpFile, HELP_CONTEXT, context); };
        QObject::connect(help, &QAbstractButton::clicked, &box, showHelp);
        auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), &box);
        QObject::connect(f1, &QShortcut::activated, &box, showHelp);
    }

    widenForTitle(box);

    // Must be in place before exec and stays until the function returns, when the earlier cursor
    // comes back.
    ArrowWhileAsking arrow;
    box.exec();
    // Compared by pointer with the answer buttons only, so Help can never supply a result.
    QAbstractButton* clicked = box.clickedButton();
    for (qsizetype i = 0; i < pushButtons.size(); ++i)
        if (pushButtons[i] == clicked)
            return defs[i].result;
    // Closed without a button (only possible where Esc has a meaning).
    return defs.size() == 1 ? defs.first().result : vbCancel;
}

} // namespace platform
