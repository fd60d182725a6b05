/*
 * Opens, creates and closes vocabulary databases for the main window and keeps its list of recent
 * files. A file is first probed through a database handle of its own; only when that passes are
 * the test menu and the four data sources moved to it, and they are put back if the move fails.
 * OpenVocabulary does this part and reports success, after which its callers run CompleteOpening
 * to set VocabPath and refresh the window. An empty VocabPath stands for no open vocabulary.
 */
#include "app/frmVocab.h"

#include "store/modVocab.h"
#include "platform/CommonDialog.h"
#include "platform/Cursor.h"
#include "platform/ErrorBox.h"
#include "platform/MenuCaption.h"
#include "platform/MsgBox.h"
#include "settings/DialogFolder.h"
#include "settings/modReg.h"
#include "store/Engine.h"

#include <QAction>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QMenu>

namespace {

// A function, not a constant: the text is translated once the catalogue is loaded.
QString OpenTitle() { return QCoreApplication::translate("frmVocab", "Open Vocabulary"); }

void setVocabularyFilter(platform::CommonDialog* dlg)
{
    dlg->Filter = QCoreApplication::translate("frmVocab", "Microsoft Access Databases (*.mdb)|*.mdb");
    dlg->DefaultExt = QStringLiteral(".mdb");
}

QString recentCaption(int i, const QString& path)
{
    // The ampersand makes the digit the item's access key. The title is joined on after arg has
    // run, so a percent sign in a file name is not taken for a placeholder.
    return QStringLiteral("&%1 ").arg(i) + platform::LiteralCaption(modVocab::FileTitle(path));
}

QString jetErrorText(const store::EngineError& e)
{
    return QCoreApplication::translate("frmVocab", "Microsoft Jet Engine Error%1: %2").arg(e.number).arg(e.description);
}

bool sameFile(const QString& a, const QString& b)
{
    // An empty path means no file, so it matches nothing, not even another empty one.
    if (a.isEmpty() || b.isEmpty())
        return false;
    const QFileInfo fa(a), fb(b);
    // Canonical paths resolve links, so two names for one file compare equal. Qt returns an empty
    // canonical path for a missing file, so those are compared by absolute path.
    if (fa.exists() && fb.exists())
        return fa.canonicalFilePath() == fb.canonicalFilePath();
    return fa.absoluteFilePath() == fb.absoluteFilePath();
}

} // namespace

// ------------------------------------------------------------ opening

bool frmVocab::OpenVocabulary(const QString& path)
{
    std::optional<QStringList> allModes;
    QString triggers;
    try {
        store::Database db = store::Database::open(path);
        allModes = modVocab::TestModesOf(db.queryDefNames());
        triggers = store::DescribeTriggers(db.connection()->foreignTriggers());
        // A file that has both names but whose queries or tables cannot be
        // read is refused here, before anything of the open vocabulary
        // changes, with the engine's own error.
        if (allModes) {
            // LIMIT 0 asks for no rows, as only the reading of the source itself is in question.
            // The names are quoted because All is also an SQL keyword.
            for (const char* source : {"Vocabulary", "All", "Definitions", "Headwords"})
                store::Statement(db.connection(),
                                 QStringLiteral("SELECT * FROM %1 LIMIT 0")
                                     .arg(store::QuoteIdentifier(QString::fromLatin1(source))));
        }
        db.close();
    } catch (const store::EngineError& e) {
        platform::MsgBox(jetErrorText(e), platform::vbExclamation, OpenTitle());
        return false;
    }

    if (!allModes) {
        platform::MsgBox(tr("Cannot open %1\rNot a Quillon database.").arg(path),
                         platform::vbExclamation, OpenTitle());
        return false;
    }

    // The file is open for reading only, and says why: the user decides
    // before anything of the open vocabulary changes.
    if (!triggers.isEmpty()
        && platform::MsgBox(tr("%1 has triggers that change other entries when an entry changes: %2.\r"
                               "OK opens it read-only; Cancel leaves it closed.")
                                .arg(path, triggers),
                            platform::vbOKCancel | platform::vbExclamation, OpenTitle())
            != platform::vbOK)
        return false;

    // Kept so a binding that still fails can put the open vocabulary back.
    QStringList oldModes;
    for (qsizetype i = 1; i < mnuTestMode.size(); ++i)
        oldModes << mnuTestMode[i]->data().toString();
    const QString oldPath = Vocabulary->DatabaseName();
    const QString oldTestSource = TestWords->RecordSource();

    // The first mode is dropped because setModeItems supplies item 0 itself; a list of three modes
    // adds items 1 and 2.
    setModeItems(allModes->mid(1));

    store::DataSource* const order[] = {Vocabulary, TestWords, Definitions, Headwords};
    try {
        TestWords->setRecordSource(QStringLiteral("All"));
        // All four sources get the new name before the first one is refreshed, so no refresh runs
        // while another source still names the old file.
        for (store::DataSource* ds : order)
            ds->setDatabaseName(path);
        for (store::DataSource* ds : order)
            ds->Refresh();
    } catch (const store::EngineError& e) {
        platform::MsgBox(jetErrorText(e), platform::vbExclamation, OpenTitle());
        setModeItems(oldModes);
        TestWords->setRecordSource(oldTestSource);
        for (store::DataSource* ds : order)
            ds->setDatabaseName(oldPath);
        try {
            if (!oldPath.isEmpty())
                for (store::DataSource* ds : order)
                    ds->Refresh();
        } catch (const store::EngineError&) {
        }
        return false;
    }

    // The Progress window belongs to the vocabulary that was open.
    closeProgress();

    // Said once, now, rather than after the user has typed an entry.
    if (Headwords->isReadOnly() && triggers.isEmpty())
        platform::MsgBox(modVocab::ReadOnlyText(path), platform::vbInformation, OpenTitle());

    AddRecentFile(path);
    return true;
}

// Rebuilds the test menu from the mode names after item 0. Item 0 must already exist, as
// buildMenus makes it; it is reset but not deleted, so it keeps its shortcut and handler.
void frmVocab::setModeItems(const QStringList& modes)
{
    while (mnuTestMode.size() > 1) {
        QAction* a = mnuTestMode.takeLast();
        mnuTest->removeAction(a);
        delete a;
    }
    mnuTestMode[0]->setData(QStringLiteral("All"));
    mnuTestMode[0]->setText(QStringLiteral("All..."));
    for (const QString& mode : modes) {
        // The tag keeps the name; the caption shows it as it is.
        QAction* a = mnuTest->addAction(platform::LiteralCaption(mode) + QStringLiteral("..."));
        // The size is read before the append, so it equals the index the item is about to get: the
        // first added item is mnuTestMode1.
        a->setObjectName(QStringLiteral("mnuTestMode%1").arg(mnuTestMode.size()));
        a->setData(mode);
        connect(a, &QAction::triggered, this, [this, a] { mnuTestMode_Click(int(mnuTestMode.indexOf(a))); });
        mnuTestMode.append(a);
    }
}

// Call only after OpenVocabulary has returned true: the data sources must already name the file
// when DataRefresh reads them.
void frmVocab::CompleteOpening(const QString& path)
{
    ClearHistory();
    VocabPath = path;
    DataRefresh();
    ContextUpdate();
    ShowVocabState(false);
}

void frmVocab::OpenVocabularyDialog()
{
    cDlg->DialogTitle = OpenTitle();
    cDlg->Flags = platform::cdlOFNFileMustExist | platform::cdlOFNHideReadOnly;
    cDlg->InitDir = DialogStartFolder(VocabPath);
    setVocabularyFilter(cDlg);
    for (;;) {
        // Ends the wait state of a refused file before the dialog comes up again; the loop runs
        // until a file opens or the user cancels.
        platform::EndWait();
        if (!cDlg->ShowOpen(this))
            return;
        RememberDialogFolder(cDlg->FileName);
        platform::BeginWait();
        if (OpenVocabulary(cDlg->FileName))
            break;
    }
    platform::EndWait();
    CompleteOpening(cDlg->FileName);
}

// ------------------------------------------------------------ creating

void frmVocab::NewVocabulary()
{
    cDlg->DialogTitle = tr("Create New Vocabulary");
    cDlg->Flags = platform::cdlOFNOverwritePrompt | platform::cdlOFNHideReadOnly | platform::cdlOFNPathMustExist;
    cDlg->InitDir = DialogStartFolder(VocabPath);
    // The open dialog shares cDlg and leaves its last choice there, which must not be offered as
    // the name to overwrite.
    cDlg->FileName.clear();
    setVocabularyFilter(cDlg);
    if (!cDlg->ShowSave(this))
        return;
    RememberDialogFolder(cDlg->FileName);
    const QString path = cDlg->FileName;

    platform::BeginWait();

    // Replacing the open vocabulary's own file: it is closed first, so nothing
    // keeps working on a file that is no longer there.
    if (sameFile(path, VocabPath))
        mnuVocClose_Click();

    QFile::remove(path);

    // No separator is added here, so ProgramDir has to end in one.
    const QString templatePath = modReg::ProgramDir()
        + QStringLiteral("vocab.mdn");
    try {
        store::CompactDatabase(templatePath, path);
    } catch (const store::EngineError& e) {
        platform::ShowEngineError(tr("Cannot create new database."), e);
        platform::EndWait();
        return;
    }

    try {
        store::Database db = store::Database::open(path);
        // SQLite has no replicas: making the file its own design master is nothing to do.
        db.close();
    } catch (const store::EngineError& e) {
        platform::ShowEngineError(tr("Cannot make the new database a design master."), e);
        platform::EndWait();
        return;
    }

    if (OpenVocabulary(path))
        CompleteOpening(path);

    platform::EndWait();
}

// ------------------------------------------------------------ closing

void frmVocab::mnuVocClose_Click()
{
    if (!FinishCellEdit())
        return;
    if (store::Recordset* rs = Vocabulary->recordset())
        rs->Close();
    for (store::DataSource* ds : {Vocabulary, TestWords, Definitions, Headwords})
        ds->setDatabaseName(QString());
    VocabPath.clear();
    closeProgress();
    ClearHistory();
    ContextUpdate();
    ShowVocabState(true);
}

// ------------------------------------------------------------ recent files

void frmVocab::AddRecentFile(const QString& path)
{
    mnuSep01->setVisible(true);

    // A path not yet listed shifts the whole list, and the entry in slot 4 drops out.
    int k = 4;
    for (int i = 1; i <= 4; ++i) {
        if (mnuVocabRecent[i]->data().toString().compare(path, Qt::CaseInsensitive) == 0) {
            k = i;
            break;
        }
    }

    // Runs from the bottom up so that each entry is copied before it is overwritten. With A, B, C
    // listed, opening C gives k = 3: slot 3 takes B, slot 2 takes A, and C goes into slot 1.
    for (int j = k; j >= 2; --j) {
        QAction* above = mnuVocabRecent[j - 1];
        if (!above->isVisible())
            continue;
        QAction* item = mnuVocabRecent[j];
        item->setVisible(true);
        item->setData(above->data());
        item->setText(recentCaption(j, above->data().toString()));
    }

    QAction* first = mnuVocabRecent[1];
    first->setVisible(true);
    first->setData(path);
    first->setText(recentCaption(1, path));
}

void frmVocab::mnuVocabRecent_Click(int index)
{
    if (index < 1 || index > 4 || !FinishCellEdit())
        return;
    // Copied first, because OpenVocabulary calls AddRecentFile, which moves the paths between
    // these items.
    const QString path = mnuVocabRecent[index]->data().toString();
    platform::BeginWait();

    if (OpenVocabulary(path)) {
        CompleteOpening(path);
    } else {
        // The entries below the failed one move up. The separator stays if an entry remains: one
        // above when index > 1, otherwise a visible one below. Removing B from A, B, C puts C in
        // slot 2 and hides slot 3.
        bool sepVisible = index > 1;
        for (int i = index; i <= 3; ++i) {
            QAction* item = mnuVocabRecent[i];
            QAction* below = mnuVocabRecent[i + 1];
            sepVisible = sepVisible || below->isVisible();
            item->setVisible(below->isVisible());
            item->setData(below->data());
            item->setText(recentCaption(i, below->data().toString()));
        }
        mnuSep01->setVisible(sepVisible);
        QAction* last = mnuVocabRecent[4];
        last->setVisible(false);
        // AddRecentFile compares hidden slots too, so the path is cleared as well as hidden.
        last->setData(QString());
        last->setText(QString());
    }

    platform::EndWait();
}
