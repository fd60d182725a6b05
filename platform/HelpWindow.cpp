#include "platform/HelpWindow.h"

#include "platform/MsgBox.h"
#include "platform/Shell.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QTabWidget>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>

namespace platform {

namespace {

QPointer<HelpWindow>& helpWindowPtr()
{
    static QPointer<HelpWindow> w;
    return w;
}

QString topicPage(const HelpTopic& t)
{
    return QStringLiteral("<h3>%1</h3>%2").arg(t.title.toHtmlEscaped(), t.body);
}

} // namespace

HelpWindow* EnsureHelpWindow()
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

HelpWindow* CurrentHelpWindow() { return helpWindowPtr(); }

HelpWindow::HelpWindow(QWidget* parent)
    : QWidget(parent, Qt::Window)
    , tabs_(new QTabWidget(this))
    , contents_(new QListWidget)
    , indexFind_(new QLineEdit)
    , index_(new QListWidget)
    , page_(new QTextBrowser(this))
{
    setObjectName(QStringLiteral("HelpWindow"));
    setWindowTitle(AppTitle() + QStringLiteral(" Help"));
    contents_->setObjectName(QStringLiteral("lstContents"));
    indexFind_->setObjectName(QStringLiteral("txtIndexFind"));
    index_->setObjectName(QStringLiteral("lstIndex"));
    page_->setObjectName(QStringLiteral("txtTopic"));
    page_->setOpenLinks(false);

    auto* indexPage = new QWidget;
    auto* indexLayout = new QVBoxLayout(indexPage);
    indexLayout->addWidget(indexFind_);
    indexLayout->addWidget(index_);
    tabs_->addTab(contents_, QStringLiteral("Contents"));
    tabs_->addTab(indexPage, QStringLiteral("Index"));
    tabs_->setMaximumWidth(260);

    auto* layout = new QHBoxLayout(this);
    layout->addWidget(tabs_);
    layout->addWidget(page_, 1);
    resize(720, 480);

    for (QListWidget* list : {contents_, index_}) {
        connect(list, &QListWidget::itemActivated, this,
                [this](QListWidgetItem* item) { showNumber(item->data(Qt::UserRole).toInt()); });
        connect(list, &QListWidget::itemClicked, this,
                [this](QListWidgetItem* item) { showNumber(item->data(Qt::UserRole).toInt()); });
    }
    connect(indexFind_, &QLineEdit::textChanged, this, &HelpWindow::fillIndex);
    connect(page_, &QTextBrowser::anchorClicked, this, &HelpWindow::link);
}

void HelpWindow::load(const QString& helpFile)
{
    file_ = helpFile;
    doc_ = LoadHelpFile(helpFile);
    setWindowTitle(doc_.title.isEmpty() ? AppTitle() + QStringLiteral(" Help") : doc_.title);
    contents_->clear();
    for (const HelpTopic& t : doc_.topics) {
        if (t.number == 0 || t.title.isEmpty())
            continue;
        auto* item = new QListWidgetItem(t.title, contents_);
        item->setData(Qt::UserRole, t.number);
    }
    fillIndex(indexFind_->text());
}

void HelpWindow::fillIndex(const QString& filter)
{
    struct Entry {
        QString word;
        int number;
    };
    QList<Entry> entries;
    for (const HelpTopic& t : doc_.topics) {
        if (!t.title.isEmpty())
            entries.append({t.title, t.number});
        for (const QString& k : t.keywords)
            entries.append({k, t.number});
    }
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        return QString::compare(a.word, b.word, Qt::CaseInsensitive) < 0;
    });
    index_->clear();
    for (const Entry& e : entries) {
        if (!filter.isEmpty() && !e.word.startsWith(filter, Qt::CaseInsensitive))
            continue;
        auto* item = new QListWidgetItem(e.word, index_);
        item->setData(Qt::UserRole, e.number);
    }
}

void HelpWindow::showNumber(int topic)
{
    topic_ = topic;
    const HelpTopic* t = doc_.topic(topic);
    page_->setHtml(t ? topicPage(*t) : MissingHelpText(doc_, file_, topic));
}

void HelpWindow::showTopic(const QString& helpFile, int topic)
{
    load(helpFile);
    showNumber(topic);
}

void HelpWindow::showFinder(const QString& helpFile)
{
    load(helpFile);
    tabs_->setCurrentIndex(0);
    topic_ = -1;
    if (const HelpTopic* t = doc_.topic(0))
        page_->setHtml(topicPage(*t));
    else if (doc_.loaded && !doc_.topics.isEmpty())
        page_->setHtml(QStringLiteral("<h3>Help Topics</h3><p>Choose a topic from the contents or the index.</p>"));
    else
        page_->setHtml(MissingHelpText(doc_, file_, -1));
}

QString HelpWindow::currentText() const { return page_->toPlainText(); }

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
