#include "app/frmVocab.h"

#include <QAction>
#include <QCloseEvent>

namespace {
frmVocab* g_instance = nullptr;
}

frmVocab::frmVocab(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("frmVocab"));
    g_instance = this;
    Vocabulary = new store::DataSource(QStringLiteral("Vocabulary"), this);
    Vocabulary->setRecordSource(QStringLiteral("Vocabulary"));
    Headwords = new store::DataSource(QStringLiteral("Headwords"), this);
    Headwords->setRecordSource(QStringLiteral("Headwords"));
    Definitions = new store::DataSource(QStringLiteral("Definitions"), this);
    Definitions->setRecordSource(QStringLiteral("Definitions"));
    TestWords = new store::DataSource(QStringLiteral("TestWords"), this);
    TestWords->setRecordSource(QStringLiteral("All"));
}

frmVocab::~frmVocab()
{
    if (g_instance == this)
        g_instance = nullptr;
}

frmVocab* frmVocab::instance() { return g_instance; }

void frmVocab::Form_Load(const QString&) {}
void frmVocab::ContextUpdate() {}
QAction* frmVocab::toolbarButton(const QString&) const { return nullptr; }
int frmVocab::outerWidthTwips() const { return 0; }
int frmVocab::outerHeightTwips() const { return 0; }
void frmVocab::showEvent(QShowEvent* e) { QMainWindow::showEvent(e); }
void frmVocab::changeEvent(QEvent* e) { QMainWindow::changeEvent(e); }
void frmVocab::closeEvent(QCloseEvent* e) { QMainWindow::closeEvent(e); }
void frmVocab::resizeEvent(QResizeEvent* e) { QMainWindow::resizeEvent(e); }
bool frmVocab::event(QEvent* e) { return QMainWindow::event(e); }
void frmVocab::mnuVocNew_Click() {}
void frmVocab::mnuVocOpen_Click() {}
void frmVocab::mnuVocClose_Click() {}
void frmVocab::mnuVocabStats_Click() {}
void frmVocab::mnuVocabRecent_Click(int) {}
void frmVocab::mnuVocExit_Click() {}
void frmVocab::mnuEntryAdd_Click() {}
void frmVocab::mnuEntryEdit_Click() {}
void frmVocab::mnuEntryFind_Click() {}
void frmVocab::mnuTestMode_Click(int) {}
void frmVocab::mnuViewOptions_Click() {}
void frmVocab::mnuHelpTopics_Click() {}
void frmVocab::mnuHelpAbout_Click() {}
void frmVocab::Toolbar1_ButtonClick(const QString&) {}
void frmVocab::buildMenus() {}
void frmVocab::buildToolbar() {}
void frmVocab::Form_Activate() {}
void frmVocab::Form_Unload() {}
void frmVocab::ParseCommandLine(const QString&) {}
void frmVocab::ShowVocabState(bool) {}
void frmVocab::StartTest(const QString&) {}
void frmVocab::insertSeparator(const QString&, const QString&) {}
void frmVocab::removeSeparator(const QString&) {}
