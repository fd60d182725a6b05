// Add/OK and Delete of the entry window: validating, storing and deleting.

#include "entry/frmAdd.h"

#include "entry/EntryHost.h"
#include "entry/EntryRules.h"
#include "platform/ErrorBox.h"
#include "platform/MsgBox.h"
#include "store/AnswerHistory.h"
#include "store/Engine.h"
#include "store/FileFacts.h"
#include "store/modVocab.h"

#include <QLineEdit>
#include <QPlainTextEdit>

using namespace EntryRules;
using platform::MsgBox;

void frmAdd::showStoreError(const QString& what, const store::EngineError& e)
{
    platform::ShowEngineError(what, e);
}

void frmAdd::resyncTables()
{
    // After a rollback the two tables' keysets may list a row that was taken
    // back, or miss one that was restored; they are read afresh (lazily).
    EntryHost* h = host();
    if (!h)
        return;
    for (store::DataSource* source : {h->headwordsSource(), h->definitionsSource()}) {
        try {
            if (source && !source->DatabaseName().isEmpty())
                source->Refresh();
        } catch (const store::EngineError&) {
        }
    }
}

bool frmAdd::refuseOtherVocabulary()
{
    if (isOnItsVocabulary())
        return false;
    // Writing by this window's entry ID into whatever file is open now would
    // change or delete an unrelated entry there.
    MsgBox(tr("This window belongs to the vocabulary %1, which is no longer open.\rNothing has been stored.")
               .arg(modVocab::FileTitle(VocabularyPath)),
           platform::vbOKOnly | platform::vbExclamation);
    focusHeadword();
    return true;
}

void frmAdd::cmdAdd_Click()
{
    if (refuseOtherVocabulary())
        return;
    try {
        if (isEditMode())
            editModeClick();
        else
            addModeClick();
    } catch (const store::EngineError& e) {
        // Only what follows a stored entry gets here (refreshing the data
        // sheet, finding the entry in it): the entry itself is safe.
        showStoreError(tr("Cannot show the stored entry."), e);
        focusHeadword();
    }
}

void frmAdd::addModeClick()
{
    if (txtHead->text() == OrigHeadword && definitionsText() == OrigDefinitions) {
        MsgBox(tr("Please enter a headword and a definition"), platform::vbOKOnly, tr("Bad Entry"));
        return;
    }
    if (const auto id = StoreEntry(false)) {
        EntryAdded = true;
        EntryHost& h = liveHost();
        h.entryStored(std::nullopt, *id);
        h.DataRefresh();
        // Right after opening the sheet's keys may still be read: it moves
        // to the new row once its place is known, and the window goes on.
        rsVocabulary().findFirstWhenKnown(HeadwordCriterion(txtHead->text()));
        h.ContextUpdate();
        txtHead->clear();
        txtDef->clear();
    }
    focusHeadword();
}

void frmAdd::editModeClick()
{
    if (!isChanged()) {
        close();
        return;
    }
    const bool sameHeadword = txtHead->text() == OrigHeadword;
    // The old entry goes and its statistics and answer history move to the new
    // one in the same transaction as the new entry's rows: all of it is
    // stored, or none.
    const auto newId = StoreEntry(sameHeadword, [this](qint32 id) {
        // The host reads the old entry while it is all there.
        liveHost().entryChanging(EntryID.toInt());
        // Before the delete, whose cascade in the file would take them.
        store::MoveAnswers(liveHost().headwordsSource()->connection(), EntryID.toLongLong(), id);
        DeleteEntry();
        store::Recordset& heads = rsHeadwords();
        heads.FindFirst(IdCriterion(id));
        if (heads.NoMatch()) {
            platform::ShowInconsistencyMessage();
            return;
        }
        heads.Edit();
        // A window whose entry was missing at load never read statistics:
        // the new entry keeps its own defaults then.
        if (!SavedLastTestedOn.isNull())
            heads.setField(QStringLiteral("LastTestedOn"), SavedLastTestedOn);
        heads.setField(QStringLiteral("Tested"), int(SavedTested));
        heads.setField(QStringLiteral("Correct"), int(SavedCorrect));
        heads.setField(QStringLiteral("LastOK"), int(SavedLastOK));
        if (!SavedStreak.isNull())
            heads.setField(QStringLiteral("Streak"), SavedStreak);
        heads.Update();
    });
    if (!newId) {
        focusHeadword();
        return;
    }
    liveHost().entryStored(EntryID.toInt(), *newId);
    liveHost().DataRefresh();
    rsVocabulary().findFirstWhenKnown(HeadwordCriterion(txtHead->text()));
    close();
}

std::optional<qint32> frmAdd::StoreEntry(bool SameHeadword, const std::function<void(qint32)>& alsoInTransaction)
{
    const std::optional<QStringList> definitions = CollectDefinitions(definitionsText(), [](const QString& cut) {
        return MsgBox(TruncationPrompt(cut), platform::vbYesNo, tr("Definition Too Long")) == platform::vbYes;
    });
    if (!definitions)
        return std::nullopt;

    const QString headword = txtHead->text();
    if (headword.isEmpty()) {
        MsgBox(tr("Please enter a headword!"), platform::vbOKOnly | platform::vbExclamation,
               tr("Bad Entry"));
        return std::nullopt;
    }
    if (definitions->isEmpty()) {
        MsgBox(tr("Please enter a definition!"), platform::vbOKOnly | platform::vbExclamation,
               tr("Bad Entry"));
        return std::nullopt;
    }
    // The entry model holds 26 definitions (a to z in the test window).
    if (definitions->size() > store::FileFacts::MaxDefinitions) {
        MsgBox(tr("Please enter at most %1 definitions!").arg(store::FileFacts::MaxDefinitions),
               platform::vbOKOnly | platform::vbExclamation, tr("Bad Entry"));
        return std::nullopt;
    }

    if (!SameHeadword) {
        bool exists = false;
        try {
            store::Recordset& heads = rsHeadwords();
            heads.FindFirst(HeadwordCriterion(headword));
            exists = !heads.NoMatch();
        } catch (const store::EngineError& e) {
            showStoreError(tr("Cannot store the entry."), e);
            return std::nullopt;
        }
        if (exists) {
            rsVocabulary().FindFirst(HeadwordCriterion(headword));
            // Brought forward to show the existing entry; left alone while a
            // test keeps it minimised.
            // The box belongs to the main window, so the window manager keeps
            // the two together in front, the sheet's row in view.
            QWidget* main = liveHost().hostWidget();
            QWidget* owner = nullptr;
            if (!main->isMinimized()) {
                main->raise();
                main->activateWindow();
                owner = main;
            }
            if (platform::MsgBoxOwned(owner, tr("Create new entry?"), platform::vbOKCancel,
                                      ExistingHeadwordTitle(headword))
                != platform::vbOK)
                return std::nullopt;
        }
    }

    try {
        store::Recordset& heads = rsHeadwords();
        store::Recordset& defs = rsDefinitions();
        store::Transaction tx(liveHost().headwordsSource()->connection());
        const qint32 id = modVocab::AddEntry(heads, defs, headword, *definitions);
        if (alsoInTransaction)
            alsoInTransaction(id);
        tx.commit();
        return id;
    } catch (const store::EngineError& e) {
        // The transaction has rolled back: nothing of the entry stays, and the
        // window keeps its text.
        resyncTables();
        showStoreError(tr("Cannot store the entry."), e);
        return std::nullopt;
    }
}

void frmAdd::DeleteEntry()
{
    store::Recordset& heads = rsHeadwords();
    heads.FindFirst(IdCriterion(EntryID.toInt()));
    if (heads.NoMatch()) {
        platform::ShowInconsistencyMessage();
        return;
    }
    // The file deletes the entry's definitions with its headword row.
    heads.Delete();
}

void frmAdd::cmdDel_Click()
{
    if (refuseOtherVocabulary())
        return;
    try {
        std::optional<qint64> shownId;
        try {
            store::Recordset& sheet = rsVocabulary();
            if (!sheet.isEOF())
                shownId = sheet.field(QStringLiteral("ID")).toLongLong();
        } catch (const store::EngineError&) {
            // No current row to return to.
        }
        try {
            liveHost().entryChanging(EntryID.toInt());
            DeleteEntry();
        } catch (const store::EngineError& e) {
            resyncTables();
            showStoreError(tr("Cannot delete the entry."), e);
            focusHeadword();
            return;
        }
        EntryHost& h = liveHost();
        h.entryStored(EntryID.toInt(), std::nullopt);
        h.DataRefresh();
        store::Recordset& sheet = rsVocabulary();
        if (shownId && *shownId == EntryID.toLongLong()) {
            // The headword box as it stands: the user may have edited it.
            sheet.FindFirst(HeadwordAtOrAfterCriterion(txtHead->text()));
            if (sheet.NoMatch())
                sheet.FindLast(HeadwordBeforeCriterion(txtHead->text()));
        } else if (shownId) {
            sheet.FindFirst(IdCriterion(*shownId));
        }
        h.ContextUpdate();
    } catch (const store::EngineError& e) {
        showStoreError(tr("Cannot show the data sheet after the delete."), e);
    }
    close();
}
