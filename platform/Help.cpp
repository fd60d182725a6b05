#include "platform/Help.h"

#include "platform/MsgBox.h"
#include "platform/Responder.h"
#include "platform/Shell.h"

#include <QApplication>
#include <QCursor>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHash>
#include <QHelpEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QShortcut>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTextDocument>
#include <QUrl>
#include <QVBoxLayout>
#include <QWhatsThis>
#include <QWindow>

#include <algorithm>

namespace platform {

namespace {

const char* const HelpIdProperty = "WhatsThisHelpID";
const char* const WhatsThisWindowProperty = "WhatsThisHelp";

QString& appHelpFile()
{
    static QString file;
    return file;
}

QPointer<HelpWindow>& helpWindowPtr()
{
    static QPointer<HelpWindow> w;
    return w;
}

QString plain(const QString& richText)
{
    QTextDocument doc;
    doc.setHtml(richText);
    return doc.toPlainText();
}

QString missingText(const HelpDocument& doc, const QString& file, int topic)
{
    const QString heading = topic < 0 ? QStringLiteral("Help Topics") : QStringLiteral("Help topic %1").arg(topic);
    const QString why = !doc.loaded ? QStringLiteral("The help file could not be opened:")
                                    : QStringLiteral("The help file has no such topic:");
    return QStringLiteral("<h3>%1</h3><p>%2</p><p>%3</p>")
        .arg(heading.toHtmlEscaped(), why, (file.isEmpty() ? QStringLiteral("(no help file)") : file).toHtmlEscaped());
}

QString topicPage(const HelpTopic& t)
{
    return QStringLiteral("<h3>%1</h3>%2").arg(t.title.toHtmlEscaped(), t.body);
}

void recordCall(QWidget* owner, const QString& file, unsigned command, int data, const QString& shown)
{
    HelpCall c;
    c.helpFile = file;
    c.command = command;
    c.data = data;
    c.owner = owner ? owner->window()->objectName() : QString();
    c.shownText = shown;
    Responder::instance().recordHelp(c);
}

// A help window asked for while a modal box is up must still take the mouse and
// keys (the box's Help button leaves the box open); windows that descend from
// the modal one are not blocked by it.
void unblock(HelpWindow* w)
{
    w->winId();
    QWidget* modal = QApplication::activeModalWidget();
    if (modal && modal != w && modal->windowHandle())
        w->windowHandle()->setTransientParent(modal->windowHandle());
    else
        w->windowHandle()->setTransientParent(nullptr);
}

HelpWindow* ensureHelpWindow()
{
    QPointer<HelpWindow>& w = helpWindowPtr();
    if (!w) {
        w = new HelpWindow;
        // The program ends with its main window, whatever help is still open.
        w->setAttribute(Qt::WA_QuitOnClose, false);
        static bool cleanupAdded = false;
        if (!cleanupAdded) {
            cleanupAdded = true;
            qAddPostRoutine([] { delete helpWindowPtr().data(); });
        }
    }
    return w;
}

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
        e->accept();
        return true;
    }
};

struct CacheEntry {
    QDateTime modified;
    qint64 size = -1;
    HelpDocument doc;
};

} // namespace

void SetHelpFile(const QString& path) { appHelpFile() = path; }
QString HelpFile() { return appHelpFile(); }

const HelpTopic* HelpDocument::topic(int number) const
{
    for (const HelpTopic& t : topics)
        if (t.number == number)
            return &t;
    return nullptr;
}

HelpDocument ParseHelpText(const QString& text)
{
    HelpDocument doc;
    doc.loaded = true;
    HelpTopic* current = nullptr;
    QStringList body;
    auto finish = [&] {
        if (current) {
            current->body = body.join(QLatin1Char('\n')).trimmed();
            body.clear();
        }
    };
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (QString line : lines) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (line.startsWith(QLatin1String("@#")))
            continue;
        if (line.startsWith(QLatin1String("@topic"))) {
            const QString rest = line.mid(6).trimmed();
            const qsizetype space = rest.indexOf(QLatin1Char(' '));
            bool ok = false;
            const int number = rest.left(space < 0 ? rest.size() : space).toInt(&ok);
            if (!ok)
                continue; // a malformed header is left out with what follows it as body
            finish();
            HelpTopic t;
            t.number = number;
            t.title = space < 0 ? QString() : rest.mid(space + 1).trimmed();
            doc.topics.append(t);
            current = &doc.topics.last();
            continue;
        }
        if (line.startsWith(QLatin1String("@title"))) {
            if (!current)
                doc.title = line.mid(6).trimmed();
            continue;
        }
        if (line.startsWith(QLatin1String("@keywords"))) {
            if (current)
                for (const QString& k : line.mid(9).split(QLatin1Char(';')))
                    if (!k.trimmed().isEmpty())
                        current->keywords.append(k.trimmed());
            continue;
        }
        if (!current)
            continue;
        if (line.startsWith(QLatin1String("@@")))
            line.remove(0, 1);
        body.append(line);
    }
    finish();
    // The first topic of a number wins; later duplicates are dropped so every
    // number reaches one topic.
    QList<HelpTopic> unique;
    for (const HelpTopic& t : doc.topics)
        if (std::none_of(unique.cbegin(), unique.cend(), [&](const HelpTopic& u) { return u.number == t.number; }))
            unique.append(t);
    doc.topics = unique;
    return doc;
}

HelpDocument LoadHelpFile(const QString& path)
{
    static QHash<QString, CacheEntry> cache;
    const QFileInfo info(path);
    if (path.isEmpty() || !info.isFile()) {
        cache.remove(path);
        HelpDocument none;
        none.path = path;
        return none;
    }
    CacheEntry& e = cache[info.absoluteFilePath()];
    if (e.size == info.size() && e.modified == info.lastModified() && e.doc.loaded)
        return e.doc;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        HelpDocument none;
        none.path = path;
        return none;
    }
    e.doc = ParseHelpText(QString::fromUtf8(f.readAll()));
    e.doc.path = path;
    e.size = info.size();
    e.modified = info.lastModified();
    return e.doc;
}

bool WinHelp(QWidget* owner, const QString& helpFile, unsigned command, int data)
{
    switch (command) {
    case HELP_CONTEXT:
    case HELP_CONTENTS:
    case HELP_FINDER: {
        HelpWindow* w = ensureHelpWindow();
        if (command == HELP_CONTEXT)
            w->showTopic(helpFile, data);
        else
            w->showFinder(helpFile);
        unblock(w);
        w->show();
        w->raise();
        w->activateWindow();
        recordCall(owner, helpFile, command, data, w->currentText());
        return true;
    }
    case HELP_CONTEXTPOPUP:
        ShowHelpPopup(owner, helpFile, data, QCursor::pos());
        return true;
    case HELP_QUIT:
        if (HelpWindow* w = helpWindowPtr())
            w->close();
        recordCall(owner, helpFile, command, data, QString());
        return true;
    default:
        return false;
    }
}

void ShowHelpPopup(QWidget* owner, const QString& helpFile, int topic, const QPoint& globalPos)
{
    const HelpDocument doc = LoadHelpFile(helpFile);
    const HelpTopic* t = doc.topic(topic);
    const QString text = t ? t->body : missingText(doc, helpFile, topic);
    recordCall(owner, helpFile, HELP_CONTEXTPOPUP, topic, plain(text));
    QWhatsThis::showText(globalPos, text, owner);
}

void SetWhatsThisHelpID(QWidget* control, int id) { control->setProperty(HelpIdProperty, id); }

int WhatsThisHelpID(const QWidget* control) { return control->property(HelpIdProperty).toInt(); }

int WhatsThisHelpIDAt(const QWidget* control)
{
    for (const QWidget* w = control; w; w = w->parentWidget()) {
        if (const int id = WhatsThisHelpID(w); id > 0)
            return id;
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

HelpWindow* CurrentHelpWindow() { return helpWindowPtr(); }

HelpWindow::HelpWindow(QWidget* parent)
    : QWidget(parent, Qt::Window)
    , m_tabs(new QTabWidget(this))
    , m_contents(new QListWidget)
    , m_indexFind(new QLineEdit)
    , m_index(new QListWidget)
    , m_page(new QTextBrowser(this))
{
    setObjectName(QStringLiteral("HelpWindow"));
    setWindowTitle(AppTitle() + QStringLiteral(" Help"));
    m_contents->setObjectName(QStringLiteral("lstContents"));
    m_indexFind->setObjectName(QStringLiteral("txtIndexFind"));
    m_index->setObjectName(QStringLiteral("lstIndex"));
    m_page->setObjectName(QStringLiteral("txtTopic"));
    m_page->setOpenLinks(false);

    auto* indexPage = new QWidget;
    auto* indexLayout = new QVBoxLayout(indexPage);
    indexLayout->addWidget(m_indexFind);
    indexLayout->addWidget(m_index);
    m_tabs->addTab(m_contents, QStringLiteral("Contents"));
    m_tabs->addTab(indexPage, QStringLiteral("Index"));
    m_tabs->setMaximumWidth(260);

    auto* layout = new QHBoxLayout(this);
    layout->addWidget(m_tabs);
    layout->addWidget(m_page, 1);
    resize(720, 480);

    connect(m_contents, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { showNumber(item->data(Qt::UserRole).toInt()); });
    connect(m_contents, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { showNumber(item->data(Qt::UserRole).toInt()); });
    connect(m_index, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { showNumber(item->data(Qt::UserRole).toInt()); });
    connect(m_index, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { showNumber(item->data(Qt::UserRole).toInt()); });
    connect(m_indexFind, &QLineEdit::textChanged, this, &HelpWindow::fillIndex);
    connect(m_page, &QTextBrowser::anchorClicked, this, &HelpWindow::link);
}

void HelpWindow::load(const QString& helpFile)
{
    m_file = helpFile;
    m_doc = LoadHelpFile(helpFile);
    setWindowTitle(m_doc.title.isEmpty() ? AppTitle() + QStringLiteral(" Help") : m_doc.title);
    m_contents->clear();
    for (const HelpTopic& t : m_doc.topics) {
        if (t.number == 0 || t.title.isEmpty())
            continue;
        auto* item = new QListWidgetItem(t.title, m_contents);
        item->setData(Qt::UserRole, t.number);
    }
    fillIndex(m_indexFind->text());
}

void HelpWindow::fillIndex(const QString& filter)
{
    struct Entry {
        QString word;
        int number;
    };
    QList<Entry> entries;
    for (const HelpTopic& t : m_doc.topics) {
        if (!t.title.isEmpty())
            entries.append({t.title, t.number});
        for (const QString& k : t.keywords)
            entries.append({k, t.number});
    }
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        return QString::compare(a.word, b.word, Qt::CaseInsensitive) < 0;
    });
    m_index->clear();
    for (const Entry& e : entries) {
        if (!filter.isEmpty() && !e.word.startsWith(filter, Qt::CaseInsensitive))
            continue;
        auto* item = new QListWidgetItem(e.word, m_index);
        item->setData(Qt::UserRole, e.number);
    }
}

void HelpWindow::showNumber(int topic)
{
    m_topic = topic;
    const HelpTopic* t = m_doc.topic(topic);
    m_page->setHtml(t ? topicPage(*t) : missingText(m_doc, m_file, topic));
}

void HelpWindow::showTopic(const QString& helpFile, int topic)
{
    load(helpFile);
    showNumber(topic);
}

void HelpWindow::showFinder(const QString& helpFile)
{
    load(helpFile);
    m_tabs->setCurrentIndex(0);
    m_topic = -1;
    if (const HelpTopic* t = m_doc.topic(0))
        m_page->setHtml(topicPage(*t));
    else if (m_doc.loaded && !m_doc.topics.isEmpty())
        m_page->setHtml(QStringLiteral("<h3>Help Topics</h3><p>Choose a topic from the contents or the index.</p>"));
    else
        m_page->setHtml(missingText(m_doc, m_file, -1));
}

QString HelpWindow::currentText() const { return m_page->toPlainText(); }

void HelpWindow::link(const QUrl& url)
{
    if (url.scheme() == QLatin1String("topic")) {
        bool ok = false;
        const int n = url.path().toInt(&ok);
        if (ok)
            showNumber(n);
        return;
    }
    OpenURL(url.toString());
}

} // namespace platform
