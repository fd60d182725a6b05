#include "platform/WhatsThis.h"

#include "platform/Help.h"
#include "platform/HelpDocument.h"

#include <QApplication>
#include <QHelpEvent>
#include <QKeySequence>
#include <QShortcut>
#include <QWhatsThis>
#include <QWidget>

namespace platform {

namespace {

const char* const HelpIdProperty = "WhatsThisHelpID";
const char* const WhatsThisWindowProperty = "WhatsThisHelp";

// One application-wide filter answers What's This for every window that asked
// for it, so a control created after EnableWhatsThisHelp is covered too.
class WhatsThisFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* obj, QEvent* e) override
    {
        if (e->type() != QEvent::WhatsThis && e->type() != QEvent::QueryWhatsThis)
            return false;
        auto* w = qobject_cast<QWidget*>(obj);
        if (!w || !w->window()->property(WhatsThisWindowProperty).toBool())
            return false;
        const int id = WhatsThisHelpIDAt(w);
        if (id <= 0)
            return false;
        if (e->type() == QEvent::WhatsThis)
            ShowHelpPopup(w, HelpFile(), id, static_cast<QHelpEvent*>(e)->globalPos());
        // Accepting QueryWhatsThis tells Qt that this widget has help; the pop-up itself waits for
        // the WhatsThis event.
        e->accept();
        return true;
    }
};

} // namespace

void SetWhatsThisHelpID(QWidget* control, int id)
{
    control->setProperty(HelpIdProperty, id);
    // A screen reader cannot open the pop-up, so its text is also the
    // control's description; one the window set itself is left alone.
    if (id <= 0 || !control->accessibleDescription().isEmpty())
        return;
    const HelpDocument doc = LoadHelpFile(HelpFile());
    if (const HelpTopic* topic = doc.topic(id))
        control->setAccessibleDescription(HelpPlainText(topic->body).simplified());
}

// A property that was never set reads as an invalid QVariant, whose toInt() is 0, the value for no
// number.
int WhatsThisHelpID(const QWidget* control) { return control->property(HelpIdProperty).toInt(); }

int WhatsThisHelpIDAt(const QWidget* control)
{
    for (const QWidget* w = control; w; w = w->parentWidget()) {
        if (const int id = WhatsThisHelpID(w); id > 0)
            return id;
        // Tested after the number, so the window's own number counts, but before climbing on, so a
        // dialog does not borrow a topic from its parent window.
        if (w->isWindow())
            break;
    }
    return 0;
}

void EnableWhatsThisHelp(QWidget* window)
{
    static WhatsThisFilter* filter = nullptr;
    if (!filter) {
        filter = new WhatsThisFilter(qApp);
        qApp->installEventFilter(filter);
    }
    window->setProperty(WhatsThisWindowProperty, true);
    // Changing the flags of a window already shown hides it, so this belongs before show().
    window->setWindowFlag(Qt::WindowContextHelpButtonHint, true);
    // Many window managers draw no question-mark button, so the keys are the
    // dependable way in.
    auto* enter = new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F1), window);
    QObject::connect(enter, &QShortcut::activated, window, [] { QWhatsThis::enterWhatsThisMode(); });
    auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), window);
    QObject::connect(f1, &QShortcut::activated, window, [window] {
        QWidget* focus = window->focusWidget();
        const int id = focus ? WhatsThisHelpIDAt(focus) : 0;
        if (id > 0)
            ShowHelpPopup(focus, HelpFile(), id, focus->mapToGlobal(focus->rect().center()));
    });
}

void ShowHelpPopup(QWidget* owner, const QString& helpFile, int topic, const QPoint& globalPos)
{
    const HelpDocument doc = LoadHelpFile(helpFile);
    const HelpTopic* t = doc.topic(topic);
    const QString text = t ? t->body : MissingHelpText(doc, helpFile, topic);
    RecordHelpCall(owner, helpFile, HELP_CONTEXTPOPUP, topic, HelpPlainText(text));
    QWhatsThis::showText(globalPos, text, owner);
}

} // namespace platform
