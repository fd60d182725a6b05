#pragma once
// The main window. Its code is split by concern:
//   frmVocab.cpp           construction, load, activate, unload, window events, state
//   frmVocab_menus.cpp     the menus and the toolbar
//   frmVocab_commands.cpp  the menu and toolbar commands, the test start
//   frmVocab_geometry.cpp  the outer size, the toolbar's place
//   frmVocab_files.cpp     opening, creating and closing vocabularies, recent files
//   frmVocab_sheet.cpp     the data sheet: refresh, column widths, resizing, toolbar toggle

#include "entry/EntryHost.h"
#include "progress/ProgressHost.h"
#include "settings/OptionsHost.h"
#include "store/Engine.h"
#include "store/EntrySet.h"
#include "drill/TestHost.h"
#include "transfer/TransferHost.h"
#include "vocabsettings/VocabSettingsHost.h"

#include <QMainWindow>
#include <QMargins>
#include <QPointer>
#include <QVector>

#include <optional>

class QAction;
class QFrame;
class QLineEdit;
class QMenu;
class QToolBar;
class QUndoStack;
class VocabGrid;
class VocabStep;
class frmAbout;
class frmProgress;

namespace platform {
class CommonDialog;
}

class frmVocab : public QMainWindow, public EntryHost, public TestHost, public OptionsHost, public TransferHost,
                 public ProgressHost, public VocabSettingsHost {
    Q_OBJECT
public:
    explicit frmVocab(QWidget* parent = nullptr);
    ~frmVocab() override;

    // Form_Load: reads settings and the command line, opens the start vocabulary.
    // `commandLine` is the text after the program's name.
    void Form_Load(const QString& commandLine);

    // Public procedures other windows call after changing data.
    void DataRefresh() override;
    void ContextUpdate() override;

    // Every command that reads the data sheet's current row or leaves it
    // (Edit, a test, Statistics, Refresh, Close, Open, New, a recent file,
    // Exit) calls this first: an open cell edit is finished as Enter would
    // finish it. False when the file refused the text; the command then does
    // not run, and the user finds the refused text in the reopened editor.
    bool FinishCellEdit();

    // EntryHost: what the entry and quick find windows work on; the path
    // also answers the Options dialog's "Use Current Vocabulary".
    store::DataSource* vocabularySource() const override { return Vocabulary; }
    store::DataSource* headwordsSource() const override { return Headwords; }
    store::DataSource* definitionsSource() const override { return Definitions; }
    QString vocabularyPath() const override { return VocabPath; }
    QWidget* hostWidget() override { return this; }

    // TestHost: what the test window works on (definitionsSource above too).
    store::DataSource* testWordsSource() const override { return TestWords; }
    QStringList testModeNames() const override;
    bool isVocabularyReadOnly() const override;
    void editEntryModally(qint32 entryId) override;

    // ProgressHost: the Progress window reads the file through Headwords.
    store::DataSource* progressSource() const override { return Headwords; }
    void showEntryWindow(qint32 entryId) override;
    // VocabSettingsHost: the open file whose settings the dialog shows.
    store::ConnectionPtr settingsFile() const override;
    bool isSettingsFileReadOnly() const override;

    // The changes other windows report, each a step of the undo history.
    void entryChanging(qint32 id) override;
    void entryStored(std::optional<qint32> oldId, std::optional<qint32> newId) override;
    void importStored(const QString& fileName, transfer::ImportWrites writes) override;
    // The undo history of the open vocabulary.
    QUndoStack* History = nullptr;

    // The four data sources through which every window reaches the open vocabulary.
    store::DataSource* Vocabulary = nullptr;
    store::DataSource* Headwords = nullptr;
    store::DataSource* Definitions = nullptr;
    store::DataSource* TestWords = nullptr;

    // The full path of the open vocabulary; empty when none is open.
    QString VocabPath;

    // Controls, named as the window's design names them (objectName too).
    QWidget* ClientArea = nullptr;    // the client area below the menu bar
    QToolBar* Toolbar1 = nullptr;
    QFrame* Frame1 = nullptr;
    QLineEdit* Blank = nullptr;
    VocabGrid* Grid = nullptr;        // objectName "VocabGrid"
    platform::CommonDialog* cDlg = nullptr;

    QMenu* mnuVocab = nullptr;
    QMenu* mnuEntry = nullptr;
    QMenu* mnuTest = nullptr;
    QMenu* mnuView = nullptr;
    QMenu* mnuHelp = nullptr;
    QAction* mnuVocNew = nullptr;
    QAction* mnuVocOpen = nullptr;
    QAction* mnuVocClose = nullptr;
    QAction* mnuSep0 = nullptr;
    QAction* mnuVocabStats = nullptr;
    QAction* mnuVocProgress = nullptr;
    QAction* mnuVocSettings = nullptr;
    QAction* mnuSep01 = nullptr;
    QAction* mnuVocabRecent[5] = {};  // 1..4 used; 0 exists but is never shown
    QAction* mnuSep03 = nullptr;
    QAction* mnuVocImport = nullptr;
    QAction* mnuVocExport = nullptr;
    QAction* mnuVocPrint = nullptr;
    QAction* mnuSep02 = nullptr;
    QAction* mnuVocExit = nullptr;
    QAction* mnuEntryAdd = nullptr;
    QAction* mnuEntryEdit = nullptr;
    QAction* mnuSep10 = nullptr;
    QAction* mnuEntryFind = nullptr;
    QAction* mnuSep11 = nullptr;
    QAction* mnuEntryUndo = nullptr;
    QAction* mnuEntryRedo = nullptr;
    QVector<QAction*> mnuTestMode;    // item 0 is "All"; each item's data() is its tag
    QAction* mnuViewToolbar = nullptr;
    QAction* mnuViewRefresh = nullptr;
    QAction* mnuSep3 = nullptr;
    QAction* mnuViewOptions = nullptr;
    QAction* mnuHelpTopics = nullptr;
    QAction* mnuSep4 = nullptr;
    QAction* mnuHelpAbout = nullptr;

    // The toolbar's buttons by key ("new", "open", ..., "findsep", "testsep").
    QAction* toolbarButton(const QString& key) const;

    // The window's outer size in twips (frame included, as the window system reports it).
    int outerWidthTwips() const;
    int outerHeightTwips() const;

protected:
    void showEvent(QShowEvent* e) override;
    void changeEvent(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void moveEvent(QMoveEvent* e) override;
    bool event(QEvent* e) override;

private Q_SLOTS:
    void mnuVocNew_Click();
    void mnuVocOpen_Click();
    void mnuVocClose_Click();
    void mnuVocabStats_Click();
    void mnuVocProgress_Click();
    void mnuVocSettings_Click();
    void mnuVocabRecent_Click(int index);
    void mnuVocImport_Click();
    void mnuVocExport_Click();
    void mnuVocPrint_Click();
    void mnuVocExit_Click();
    void mnuEntryAdd_Click();
    void mnuEntryEdit_Click();
    void mnuEntryFind_Click();
    void mnuEntryUndo_Click();
    void mnuEntryRedo_Click();
    void mnuTestMode_Click(int index);
    void mnuViewToolbar_Click();
    void mnuViewRefresh_Click();
    void mnuViewOptions_Click();
    void mnuHelpTopics_Click();
    void mnuHelpAbout_Click();
    void Toolbar1_ButtonClick(const QString& key);

private:
    // The toolbar's height; the data sheet starts right below it.
    static constexpr int ToolbarHeightTwips = 420;
    // The outer size the window never goes below, either way.
    static constexpr int MinOuterTwips = 3000;

    // frmVocab.cpp
    void Form_Activate();
    void Form_Unload();
    void ParseCommandLine(const QString& commandLine);
    void ShowVocabState(bool NoVocabulary);

    // frmVocab_menus.cpp
    void buildMenus();
    void buildToolbar();
    void insertSeparator(const QString& key, const QString& afterKey);
    void removeSeparator(const QString& key);
    // frmVocab_speech.cpp
    void buildSpeech();
    void SpeakUpdate();
    void Speak(bool definitions);

    // frmVocab_commands.cpp
    void StartTest(const QString& mode);

    // frmVocab_undo.cpp
    void buildHistory();
    // The open vocabulary's connection while it may keep a history: open and
    // writable; null otherwise.
    store::ConnectionPtr keptConnection() const;
    void ClearHistory();
    void RunStep(bool undo);
    void showStepRow(const VocabStep& step);
    void updateUndoState();
    std::optional<store::EntrySet> pendingEntry_;   // an entry about to be replaced or deleted

    // frmVocab_files.cpp
    bool OpenVocabulary(const QString& path);
    void CompleteOpening(const QString& path);
    void NewVocabulary();
    void OpenVocabularyDialog();
    void AddRecentFile(const QString& path);

    // frmVocab_sheet.cpp
    void LayoutColumns(bool KeepFirstWidth);
    void Form_Resize();
    void VocabGrid_ColResize(int column, int oldWidth, int newWidth);
    // Binds the grid to the Vocabulary source and its column-resize event,
    // once; every data-sheet procedure calls it first.
    void WireSheet();
    bool sheetWired_ = false;

    QPointer<frmAbout> aboutBox_; // the one About box while it is open
    QPointer<frmProgress> progress_; // the open vocabulary's Progress window
    void closeProgress();

    bool FirstActivation = true;
    bool unloading_ = false;

    bool eventFilter(QObject* watched, QEvent* e) override;

    // frmVocab_geometry.cpp
    void placeToolbar();                  // Toolbar1 and Frame1 across the client area's top
    void applyOuterGeometry();            // the loaded outer size, centred on the screen
    void rememberNormalFrame();           // the frame of the window while it is neither maximised nor minimised
    std::optional<QMargins> normalFrame_;
    // frmVocab_files.cpp: the Test menu's items 1 upward for these modes.
    void setModeItems(const QStringList& modes);
    double wantedOuterWidth_ = 0;         // twips, as read from the settings
    double wantedOuterHeight_ = 0;
    bool geometryPending_ = false;        // the outer size waits for the frame to be known
    bool inFirstActivation_ = false;      // Form_Activate's start form is running
};
