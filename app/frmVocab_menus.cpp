// The main window's menus and toolbar: their items, and the toolbar's
// separators that come and go with an open vocabulary.

#include "app/frmVocab.h"

#include "platform/Icons.h"
#include "platform/MenuCaption.h"
#include "platform/MsgBox.h"

#include <QAction>
#include <QIcon>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>
#include <QToolBar>

namespace {

// The menu owns the new action. An empty key leaves it without a shortcut; the name becomes its
// object name and is not shown.
QAction* addItem(QMenu* menu, const char* name, const QString& caption, const QKeySequence& key = {})
{
    QAction* a = menu->addAction(caption);
    a->setObjectName(QString::fromLatin1(name));
    if (!key.isEmpty())
        a->setShortcut(key);
    return a;
}

QAction* addSeparator(QMenu* menu, const char* name)
{
    QAction* a = menu->addSeparator();
    a->setObjectName(QString::fromLatin1(name));
    return a;
}

} // namespace

// Has to run before a vocabulary is opened: AddRecentFile and setModeItems work on the items made
// here without checking them for null.
void frmVocab::buildMenus()
{
    QMenuBar* bar = menuBar();

    mnuVocab = bar->addMenu(tr("&Vocabulary"));
    mnuVocab->setObjectName(QStringLiteral("mnuVocab"));
    mnuVocNew = addItem(mnuVocab, "mnuVocNew", tr("&New..."), QKeySequence(Qt::Key_F2));
    mnuVocOpen = addItem(mnuVocab, "mnuVocOpen", tr("&Open..."), QKeySequence(Qt::Key_F3));
    mnuVocClose = addItem(mnuVocab, "mnuVocClose", tr("&Close"));
    mnuSep0 = addSeparator(mnuVocab, "mnuSep0");
    mnuVocabStats = addItem(mnuVocab, "mnuVocabStats", tr("S&tatistics"));
    mnuVocProgress = addItem(mnuVocab, "mnuVocProgress", tr("Pro&gress..."));
    mnuVocSettings = addItem(mnuVocab, "mnuVocSettings", tr("Vocabulary &Settings..."));
    mnuSep01 = addSeparator(mnuVocab, "mnuSep01");
    mnuSep01->setVisible(false);
    // Five slots are made hidden, with an empty path as their data. Slots 1 to 4 are the ones
    // AddRecentFile fills; slot 0 gets no handler and is skipped there too.
    for (int i = 0; i <= 4; ++i) {
        QAction* a = addItem(mnuVocab, "", QString());
        a->setObjectName(QStringLiteral("mnuVocabRecent%1").arg(i));
        a->setVisible(false);
        a->setData(QString());
        mnuVocabRecent[i] = a;
        // i is captured by value, so each item passes its own slot number and not the loop's last
        // one.
        if (i > 0)
            connect(a, &QAction::triggered, this, [this, i] { mnuVocabRecent_Click(i); });
    }
    mnuSep03 = addSeparator(mnuVocab, "mnuSep03");
    mnuVocImport = addItem(mnuVocab, "mnuVocImport", tr("&Import..."));
    mnuVocExport = addItem(mnuVocab, "mnuVocExport", tr("&Export..."));
    mnuVocPrint = addItem(mnuVocab, "mnuVocPrint", tr("&Print..."));
    mnuSep02 = addSeparator(mnuVocab, "mnuSep02");
    mnuVocExit = addItem(mnuVocab, "mnuVocExit", tr("E&xit"), QKeySequence(Qt::CTRL | Qt::Key_X));

    mnuEntry = bar->addMenu(tr("&Entry"));
    mnuEntry->setObjectName(QStringLiteral("mnuEntry"));
    mnuEntryAdd = addItem(mnuEntry, "mnuEntryAdd", tr("&Add..."), QKeySequence(Qt::Key_F5));
    mnuEntryEdit = addItem(mnuEntry, "mnuEntryEdit", tr("&Edit..."), QKeySequence(Qt::Key_F6));
    mnuSep10 = addSeparator(mnuEntry, "mnuSep10");
    mnuEntryFind = addItem(mnuEntry, "mnuEntryFind", tr("&Find"), QKeySequence(Qt::Key_F7));
    mnuSep11 = addSeparator(mnuEntry, "mnuSep11");
    mnuEntryUndo = addItem(mnuEntry, "mnuEntryUndo", tr("&Undo"), QKeySequence(Qt::CTRL | Qt::Key_Z));
    mnuEntryRedo = addItem(mnuEntry, "mnuEntryRedo", tr("&Redo"), QKeySequence(Qt::CTRL | Qt::Key_Y));
    // Replaces the single shortcut set by addItem. Qt shows the first of the list in the menu, so
    // Ctrl+Y stays the visible one and Ctrl+Shift+Z works beside it.
    mnuEntryRedo->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});

    mnuTest = bar->addMenu(tr("&Test"));
    mnuTest->setObjectName(QStringLiteral("mnuTest"));
    // A vocabulary may hold more modes than the screen has room for.
    platform::MakeScrollable(mnuTest);
    QAction* all = addItem(mnuTest, "mnuTestMode0", QStringLiteral("All..."), QKeySequence(Qt::Key_F9));
    all->setData(QStringLiteral("All"));
    connect(all, &QAction::triggered, this, [this] { mnuTestMode_Click(0); });
    // Index 0 is this item from here on; setModeItems removes only what follows it, so F9 and the
    // handler last across vocabularies.
    mnuTestMode = {all};

    mnuView = bar->addMenu(tr("V&iew"));
    mnuView->setObjectName(QStringLiteral("mnuView"));
    mnuViewToolbar = addItem(mnuView, "mnuViewToolbar", tr("&Toolbar"));
    mnuViewToolbar->setCheckable(true);
    // The check mark is the record of whether the toolbar shows: mnuViewToolbar_Click reads it and
    // flips it, so it has to start out matching the toolbar.
    mnuViewToolbar->setChecked(true);
    mnuViewRefresh = addItem(mnuView, "mnuViewRefresh", tr("&Refresh"));
    mnuSep3 = addSeparator(mnuView, "mnuSep3");
    mnuViewOptions = addItem(mnuView, "mnuViewOptions", tr("&Options..."));

    mnuHelp = bar->addMenu(tr("&Help"));
    mnuHelp->setObjectName(QStringLiteral("mnuHelp"));
    mnuHelpTopics = addItem(mnuHelp, "mnuHelpTopics", tr("&Help Topics"));
    mnuSep4 = addSeparator(mnuHelp, "mnuSep4");
    mnuHelpAbout = addItem(mnuHelp, "mnuHelpAbout", tr("&About Quillon"));

    connect(mnuVocNew, &QAction::triggered, this, &frmVocab::mnuVocNew_Click);
    connect(mnuVocOpen, &QAction::triggered, this, &frmVocab::mnuVocOpen_Click);
    connect(mnuVocClose, &QAction::triggered, this, &frmVocab::mnuVocClose_Click);
    connect(mnuVocabStats, &QAction::triggered, this, &frmVocab::mnuVocabStats_Click);
    connect(mnuVocProgress, &QAction::triggered, this, &frmVocab::mnuVocProgress_Click);
    connect(mnuVocSettings, &QAction::triggered, this, &frmVocab::mnuVocSettings_Click);
    connect(mnuVocImport, &QAction::triggered, this, &frmVocab::mnuVocImport_Click);
    connect(mnuVocExport, &QAction::triggered, this, &frmVocab::mnuVocExport_Click);
    connect(mnuVocPrint, &QAction::triggered, this, &frmVocab::mnuVocPrint_Click);
    connect(mnuVocExit, &QAction::triggered, this, &frmVocab::mnuVocExit_Click);
    connect(mnuEntryAdd, &QAction::triggered, this, &frmVocab::mnuEntryAdd_Click);
    connect(mnuEntryEdit, &QAction::triggered, this, &frmVocab::mnuEntryEdit_Click);
    connect(mnuEntryFind, &QAction::triggered, this, &frmVocab::mnuEntryFind_Click);
    connect(mnuEntryUndo, &QAction::triggered, this, &frmVocab::mnuEntryUndo_Click);
    connect(mnuEntryRedo, &QAction::triggered, this, &frmVocab::mnuEntryRedo_Click);
    // The command toggles the check mark itself; Qt's own toggle on trigger
    // is undone first so the mark changes once.
    connect(mnuViewToolbar, &QAction::triggered, this, [this](bool checked) {
        // With the toolbar shown, a click has already cleared the mark and checked is false.
        // Setting it back to true lets mnuViewToolbar_Click read true, clear it and hide the
        // toolbar. setChecked does not emit triggered, so this does not call itself again.
        mnuViewToolbar->setChecked(!checked);
        mnuViewToolbar_Click();
    });
    connect(mnuViewRefresh, &QAction::triggered, this, &frmVocab::mnuViewRefresh_Click);
    connect(mnuViewOptions, &QAction::triggered, this, &frmVocab::mnuViewOptions_Click);
    connect(mnuHelpTopics, &QAction::triggered, this, &frmVocab::mnuHelpTopics_Click);
    connect(mnuHelpAbout, &QAction::triggered, this, &frmVocab::mnuHelpAbout_Click);
    // F1 is the desktop's key for help; the menu item shows no key of its own.
    auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), this);
    f1->setObjectName(QStringLiteral("keyHelpTopics"));
    connect(f1, &QShortcut::activated, this, &frmVocab::mnuHelpTopics_Click);
}

// ---------------------------------------------------------------- toolbar

void frmVocab::buildToolbar()
{
    // key serves as icon name, object name and action data, so it must match a branch in
    // Toolbar1_ButtonClick; tip is the untranslated source text.
    struct Button {
        const char* key;
        const char* tip;
    };
    // The order here is the order on the toolbar. QT_TRANSLATE_NOOP only marks the texts for the
    // translation tools; tr looks up the translation when the buttons are made.
    static const Button buttons[] = {
        {"new", QT_TRANSLATE_NOOP("frmVocab", "New")},     {"open", QT_TRANSLATE_NOOP("frmVocab", "Open")},
        {"add", QT_TRANSLATE_NOOP("frmVocab", "Add")},     {"edit", QT_TRANSLATE_NOOP("frmVocab", "Edit")},
        {"find", QT_TRANSLATE_NOOP("frmVocab", "Find")},   {"test", QT_TRANSLATE_NOOP("frmVocab", "Test")},
        {"undo", QT_TRANSLATE_NOOP("frmVocab", "Undo")},   {"redo", QT_TRANSLATE_NOOP("frmVocab", "Redo")},
        {"options", QT_TRANSLATE_NOOP("frmVocab", "Options")}, {"help", QT_TRANSLATE_NOOP("frmVocab", "Help")},
    };
    for (const Button& b : buttons) {
        const QString key = QString::fromLatin1(b.key);
        QAction* a = Toolbar1->addAction(platform::ToolbarIcon(key), tr(b.tip));
        a->setObjectName(key);
        a->setData(key);
        a->setToolTip(tr(b.tip));
    }
    // One connection on the toolbar covers its actions, also one added later, as long as its data
    // holds a key.
    connect(Toolbar1, &QToolBar::actionTriggered, this,
            [this](QAction* a) { Toolbar1_ButtonClick(a->data().toString()); });
}

// Finds an action by the key in its data, separators included, since insertSeparator gives them
// keys as well. Returns null when no action has the key.
QAction* frmVocab::toolbarButton(const QString& key) const
{
    const QList<QAction*> actions = Toolbar1->actions();
    for (QAction* a : actions)
        if (a->data().toString() == key)
            return a;
    return nullptr;
}

void frmVocab::insertSeparator(const QString& key, const QString& afterKey)
{
    if (toolbarButton(key))
        return; // the key is taken: the insert fails, harmlessly
    QAction* after = toolbarButton(afterKey);
    if (!after)
        return;
    const QList<QAction*> actions = Toolbar1->actions();
    const qsizetype i = actions.indexOf(after);
    // Qt inserts before a given action, so the one following afterKey is needed. Among new, open,
    // add, a separator after open has i = 1 and goes before actions[2], which is add; after the
    // last button there is none to go before, and it is appended.
    QAction* sep = i + 1 < actions.size() ? Toolbar1->insertSeparator(actions[i + 1]) : Toolbar1->addSeparator();
    sep->setObjectName(key);
    // This key lets removeSeparator find it, and makes a second insert with it return early.
    sep->setData(key);
}

// An absent key is ignored, so it may be called twice. The lookup does not tell separators from
// buttons, so a button's key would remove the button.
void frmVocab::removeSeparator(const QString& key)
{
    if (QAction* a = toolbarButton(key)) {
        Toolbar1->removeAction(a);
        // removeAction only takes the action off the toolbar; it does not delete it.
        delete a;
    }
}

// Runs the same handlers as the menu items, except that test starts All directly instead of going
// through mnuTestMode_Click. speak is accepted though buildToolbar's table has no such key. A key
// with no branch ends in the message at the bottom.
void frmVocab::Toolbar1_ButtonClick(const QString& key)
{
    if (key == QLatin1String("new"))
        mnuVocNew_Click();
    else if (key == QLatin1String("open"))
        mnuVocOpen_Click();
    else if (key == QLatin1String("add"))
        mnuEntryAdd_Click();
    else if (key == QLatin1String("edit"))
        mnuEntryEdit_Click();
    else if (key == QLatin1String("find"))
        mnuEntryFind_Click();
    else if (key == QLatin1String("test"))
        StartTest(QStringLiteral("All"));
    else if (key == QLatin1String("undo"))
        mnuEntryUndo_Click();
    else if (key == QLatin1String("redo"))
        mnuEntryRedo_Click();
    else if (key == QLatin1String("options"))
        mnuViewOptions_Click();
    else if (key == QLatin1String("help"))
        mnuHelpTopics_Click();
    else if (key == QLatin1String("speak"))
        Speak(false);
    else
        platform::MsgBox(tr("This button is not implemented yet"), platform::vbCritical);
}
