/*
 * Shows one help file at a time, with contents, index and search lists beside a page of rich text.
 * showTopic and showFinder load the file, which refills the lists, and start with an empty
 * history. After that, single-topic items, topic links and Home go through navigate(), which saves
 * topic_ in history_ before showNumber or showContentsPage replaces it. The index and the search
 * are computed by free functions from the parsed document alone. One shared window is made on
 * demand and deleted with the application.
 */
#include "platform/HelpWindow.h"

#include "platform/Accessible.h"

#include "platform/MsgBox.h"
#include "platform/Shell.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QTabWidget>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>

namespace platform {

namespace {

// Topics from this number up are kept out of the contents list, and their titles out of the index.
// SearchHelp still finds them.
constexpr int FirstWhatsThisTopic = 1000;
constexpr int TopicsRole = Qt::UserRole; // QList<int> of the topics an item leads to

// The QPointer turns null when the window is deleted, so EnsureHelpWindow then makes a new one
// instead of returning a dangling pointer.
QPointer<HelpWindow>& helpWindowPtr()
{
    static QPointer<HelpWindow> w;
    return w;
}

// The title is plain text and is escaped; the body is already rich text and goes in as it stands.
QString topicPage(const HelpTopic& t)
{
    return QStringLiteral("<h3>%1</h3>%2").arg(t.title.toHtmlEscaped(), t.body);
}

QString topicName(const HelpDocument& doc, int number)
{
    const HelpTopic* t = doc.topic(number);
    return t && !t->title.isEmpty() ? t->title : HelpWindow::tr("Topic %1").arg(number);
}

// Constructing the item with the list appends it there and gives the list ownership, so clearing
// the list deletes it.
QListWidgetItem* addItem(QListWidget* list, const QString& text, const QList<int>& topics)
{
    auto* item = new QListWidgetItem(text, list);
    item->setData(TopicsRole, QVariant::fromValue(topics));
    return item;
}

} // namespace

QList<HelpIndexEntry> BuildHelpIndex(const HelpDocument& doc)
{
    QList<HelpIndexEntry> entries;
    // Adds a number under a word, comparing words without case and keeping the first spelling met.
    // "Startup" from topic 15 and "startup" from topic 20 become one entry "Startup" with {15,
    // 20}. A topic whose title is also one of its keywords is still listed once.
    auto add = [&](const QString& word, int number) {
        auto it = std::find_if(entries.begin(), entries.end(), [&](const HelpIndexEntry& e) {
            return QString::compare(e.word, word, Qt::CaseInsensitive) == 0;
        });
        if (it == entries.end())
            entries.append({word, {number}});
        else if (!it->topics.contains(number))
            it->topics.append(number);
    };
    for (const HelpTopic& t : doc.topics) {
        if (t.number != 0 && t.number < FirstWhatsThisTopic && !t.title.isEmpty())
            add(t.title, t.number);
        for (const QString& k : t.keywords)
            add(k, t.number);
    }
    std::stable_sort(entries.begin(), entries.end(), [](const HelpIndexEntry& a, const HelpIndexEntry& b) {
        return QString::compare(a.word, b.word, Qt::CaseInsensitive) < 0;
    });
    return entries;
}

// Words match as parts of words and may be found in different places: "key form" finds a topic
// titled "Keyboard" whose body mentions a form. Each call converts every topic's body to plain
// text, so markup such as tag names does not match.
QList<int> SearchHelp(const HelpDocument& doc, const QString& query)
{
    const QStringList words = query.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QList<int> found;
    if (words.isEmpty())
        return found;
    for (const HelpTopic& t : doc.topics) {
        // The line breaks keep neighbouring pieces apart; without them a title ending in "key"
        // followed by the keyword "map" would match "keymap".
        const QString text = t.title + QLatin1Char('\n') + t.keywords.join(QLatin1Char('\n')) + QLatin1Char('\n')
            + HelpPlainText(t.body);
        if (std::all_of(words.cbegin(), words.cend(),
                        [&](const QString& w) { return text.contains(w, Qt::CaseInsensitive); }))
            found.append(t.number);
    }
    return found;
}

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
            // Runs as the application object is destroyed, since a widget must not outlive it. The
            // pointer is read at that moment, so the routine deletes whichever window exists then,
            // or nothing, and registering it once is enough.
            qAddPostRoutine([] { delete helpWindowPtr().data(); });
        }
    }
    return w;
}

HelpWindow* CurrentHelpWindow() { return helpWindowPtr(); }

// Widgets created here without a parent get one when they are added to a tab or when their layout
// is installed, so the window owns them all by the end of the constructor.
HelpWindow::HelpWindow(QWidget* parent)
    : QWidget(parent, Qt::Window)
    , tabs_(new QTabWidget(this))
    , contents_(new QListWidget)
    , indexFind_(new QLineEdit)
    , index_(new QListWidget)
    , searchFind_(new QLineEdit)
    , searchCount_(new QLabel)
    , searchResults_(new QListWidget)
    , back_(new QPushButton(tr("&Back")))
    , home_(new QPushButton(tr("&Home")))
    , page_(new QTextBrowser(this))
{
    SetAccessibleFrame(this);
    setObjectName(QStringLiteral("HelpWindow"));
    setWindowTitle(tr("%1 Help").arg(AppTitle()));
    contents_->setAccessibleName(tr("Contents"));
    indexFind_->setAccessibleName(tr("Find in the index"));
    index_->setAccessibleName(tr("Index"));
    searchFind_->setAccessibleName(tr("Words to find"));
    searchResults_->setAccessibleName(tr("Topics found"));
    page_->setAccessibleName(tr("Topic"));
    tabs_->setObjectName(QStringLiteral("tabHelp"));
    contents_->setObjectName(QStringLiteral("lstContents"));
    indexFind_->setObjectName(QStringLiteral("txtIndexFind"));
    index_->setObjectName(QStringLiteral("lstIndex"));
    searchFind_->setObjectName(QStringLiteral("txtSearch"));
    searchCount_->setObjectName(QStringLiteral("lblSearchCount"));
    searchResults_->setObjectName(QStringLiteral("lstSearch"));
    page_->setObjectName(QStringLiteral("txtTopic"));
    back_->setObjectName(QStringLiteral("cmdBack"));
    home_->setObjectName(QStringLiteral("cmdHome"));
    back_->setEnabled(false);
    home_->setToolTip(tr("The contents page"));
    // The browser must not follow links itself: "topic:20" is no document it could load. Clicks
    // arrive at link() through anchorClicked instead.
    page_->setOpenLinks(false);
    indexFind_->setPlaceholderText(tr("Type the first letters of a word"));
    indexFind_->setClearButtonEnabled(true);
    searchFind_->setPlaceholderText(tr("Type the words to find"));
    searchFind_->setClearButtonEnabled(true);

    auto* indexPage = new QWidget;
    auto* indexLayout = new QVBoxLayout(indexPage);
    indexLayout->addWidget(indexFind_);
    indexLayout->addWidget(index_);
    auto* searchPage = new QWidget;
    auto* searchLayout = new QVBoxLayout(searchPage);
    searchLayout->addWidget(searchFind_);
    searchLayout->addWidget(searchCount_);
    searchLayout->addWidget(searchResults_);
    tabs_->addTab(contents_, tr("&Contents"));
    tabs_->addTab(indexPage, tr("&Index"));
    tabs_->addTab(searchPage, tr("&Search"));
    tabs_->setMaximumWidth(280);

    auto* layout = new QHBoxLayout(this);
    layout->addWidget(tabs_);
    auto* pageSide = new QVBoxLayout;
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(back_);
    buttons->addWidget(home_);
    buttons->addStretch(1);
    pageSide->addLayout(buttons);
    pageSide->addWidget(page_, 1);
    layout->addLayout(pageSide, 1);
    resize(760, 520);

    for (QListWidget* list : {contents_, index_, searchResults_}) {
        connect(list, &QListWidget::itemActivated, this, &HelpWindow::openItem);
        connect(list, &QListWidget::itemClicked, this, &HelpWindow::openItem);
    }
    connect(indexFind_, &QLineEdit::textChanged, this, &HelpWindow::fillIndex);
    connect(searchFind_, &QLineEdit::textChanged, this, &HelpWindow::runSearch);
    // Enter in a find box opens the list's current item, which typing makes the
    // first match; the arrow keys choose another without leaving the box.
    indexFind_->installEventFilter(this);
    searchFind_->installEventFilter(this);
    // The numbers are tab positions and follow the order of the addTab calls above: 1 is the
    // index, 2 the search. Reordering the tabs means changing them here, and the 0 in showFinder.
    connect(tabs_, &QTabWidget::currentChanged, this, [this](int i) {
        if (i == 1)
            indexFind_->setFocus();
        else if (i == 2)
            searchFind_->setFocus();
    });
    connect(page_, &QTextBrowser::anchorClicked, this, &HelpWindow::link);
    connect(back_, &QPushButton::clicked, this, &HelpWindow::goBack);
    connect(home_, &QPushButton::clicked, this, [this] { navigate(-1); });
    auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    // Closing only hides the window, as it is not set to delete itself on close; its place and the
    // text in the find boxes are still there at the next show.
    connect(esc, &QShortcut::activated, this, &QWidget::close);
}

// Each find box drives the list below it. Returning true keeps a handled key from the box as well,
// while other keys pass on so that typing works.
bool HelpWindow::eventFilter(QObject* watched, QEvent* event)
{
    QListWidget* list = watched == indexFind_ ? index_ : watched == searchFind_ ? searchResults_ : nullptr;
    if (list && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        switch (key->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // With no match there is no current item, and Enter is swallowed without effect.
            if (list->currentItem())
                openItem(list->currentItem());
            return true;
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
            QApplication::sendEvent(list, event);
            return true;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// The order matters: runSearch reads doc_ and fillIndex reads indexEntries_, so both must hold the
// new file before the lists are refilled. Text left in the find boxes is applied again to the new
// file.
void HelpWindow::load(const QString& helpFile)
{
    file_ = helpFile;
    doc_ = LoadHelpFile(helpFile);
    setWindowTitle(doc_.title.isEmpty() ? tr("%1 Help").arg(AppTitle()) : doc_.title);
    contents_->clear();
    for (const HelpTopic& t : doc_.topics)
        if (t.number != 0 && t.number < FirstWhatsThisTopic && !t.title.isEmpty())
            addItem(contents_, t.title, {t.number});
    indexEntries_ = BuildHelpIndex(doc_);
    fillIndex(indexFind_->text());
    runSearch(searchFind_->text());
}

// Keeps the entries that begin with the filter; an empty filter keeps them all. The first row is
// made current so that Enter has an item to open.
void HelpWindow::fillIndex(const QString& filter)
{
    index_->clear();
    for (const HelpIndexEntry& e : indexEntries_)
        if (e.word.startsWith(filter, Qt::CaseInsensitive))
            addItem(index_, e.word, e.topics);
    if (index_->count() > 0)
        index_->setCurrentRow(0);
}

void HelpWindow::runSearch(const QString& query)
{
    searchResults_->clear();
    const QList<int> found = SearchHelp(doc_, query);
    for (int n : found)
        addItem(searchResults_, topicName(doc_, n), {n});
    if (!found.isEmpty())
        searchResults_->setCurrentRow(0);
    // A blank query shows no count at all, to tell "nothing asked" from "nothing found".
    if (query.trimmed().isEmpty())
        searchCount_->clear();
    else if (found.isEmpty())
        searchCount_->setText(tr("No topic holds these words."));
    else
        searchCount_->setText(found.size() == 1 ? tr("1 topic found")
                                                : tr("%1 topics found").arg(found.size()));
}

// An item with one topic opens it; an index word shared by several shows a page of links to choose
// from.
void HelpWindow::openItem(QListWidgetItem* item)
{
    const QList<int> topics = item->data(TopicsRole).value<QList<int>>();
    // Set before navigate(), because showNumber uses the words up. Items from the other lists
    // empty it, so no earlier search is marked on their pages.
    searchWords_ = item->listWidget() == searchResults_
        ? searchFind_->text().split(QLatin1Char(' '), Qt::SkipEmptyParts)
        : QStringList();
    if (topics.size() == 1)
        navigate(topics.first());
    else if (!topics.isEmpty())
        showTopicList(item->text(), topics);
}

void HelpWindow::showNumber(int topic)
{
    // Recorded even when the file lacks the topic, so Back can return to the "no such topic" page
    // too.
    topic_ = topic;
    const HelpTopic* t = doc_.topic(topic);
    page_->setHtml(t ? topicPage(*t) : MissingHelpText(doc_, file_, topic));
    // Mark where the first word of the search stands, so the reader sees why
    // the topic was found.
    if (!searchWords_.isEmpty())
        page_->find(searchWords_.first());
    // The words serve one page only; a link followed from it, or Back, shows its page unmarked.
    searchWords_.clear();
}

void HelpWindow::showTopicList(const QString& heading, const QList<int>& topics)
{
    topic_ = -1;
    QString html = QStringLiteral("<h3>%1</h3><p>Topics found:</p><ul>").arg(heading.toHtmlEscaped());
    // These links have the same form as those in topic bodies, so a click comes back through
    // link() to navigate().
    for (int n : topics)
        html += QStringLiteral("<li><a href=\"topic:%1\">%2</a></li>").arg(n).arg(topicName(doc_, n).toHtmlEscaped());
    page_->setHtml(html + QStringLiteral("</ul>"));
}

void HelpWindow::showTopic(const QString& helpFile, int topic)
{
    load(helpFile);
    // The history holds bare topic numbers without their file, so numbers from the file shown
    // before must not survive a load.
    history_.clear();
    back_->setEnabled(false);
    showNumber(topic);
}

void HelpWindow::showFinder(const QString& helpFile)
{
    load(helpFile);
    history_.clear();
    back_->setEnabled(false);
    tabs_->setCurrentIndex(0);
    contents_->setFocus();
    showContentsPage();
}

// topic_ must be saved before the page changes. With topic 15 shown, a link to 20 leaves history_
// as {15} and topic_ as 20; Back then takes the 15 out, and the button is disabled again.
void HelpWindow::navigate(int topic)
{
    history_.append(topic_);
    back_->setEnabled(true);
    if (topic < 0)
        showContentsPage();
    else
        showNumber(topic);
}

// Calls the show functions directly: going through navigate() would put the page being left into
// the history, and Back would swing between two pages.
void HelpWindow::goBack()
{
    if (history_.isEmpty())
        return;
    const int topic = history_.takeLast();
    back_->setEnabled(!history_.isEmpty());
    if (topic < 0)
        showContentsPage();
    else
        showNumber(topic);
}

void HelpWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The first time, in the middle of the screen the user works on, so the
    // whole window is in view wherever the window manager would put it.
    if (placed_)
        return;
    placed_ = true;
    const QWidget* active = QApplication::activeWindow();
    const QScreen* screen = active ? active->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // The outer frame is centred, and move() also takes the frame's corner. On an available area
    // of 1920 by 1040 at the origin, a 760 by 520 frame goes to (580, 260).
    QRect r = frameGeometry();
    r.moveCenter(screen->availableGeometry().center());
    move(r.topLeft());
}

// Shows topic 0 if the file has one, a short prompt if it has only other topics, and the
// missing-help page if it has none or was not read. topic_ is -1 in all three cases, the value
// that goBack() turns into a call of this method.
void HelpWindow::showContentsPage()
{
    topic_ = -1;
    if (const HelpTopic* t = doc_.topic(0))
        page_->setHtml(topicPage(*t));
    else if (doc_.loaded && !doc_.topics.isEmpty())
        page_->setHtml(QStringLiteral("<h3>Help Topics</h3><p>Choose a topic from the contents, the index or the search.</p>"));
    else
        page_->setHtml(MissingHelpText(doc_, file_, -1));
}

QString HelpWindow::currentText() const { return page_->toPlainText(); }

// "topic:20" has the scheme "topic" and the path "20", so it opens topic 20. A topic link whose
// path is no number does nothing; it is not passed on to OpenURL, which gets links of other
// schemes.
void HelpWindow::link(const QUrl& url)
{
    if (url.scheme() == QLatin1String("topic")) {
        bool ok = false;
        const int n = url.path().toInt(&ok);
        if (ok)
            navigate(n);
        return;
    }
    OpenURL(url.toString());
}

} // namespace platform
