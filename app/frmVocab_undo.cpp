// The main window's undo history of the open vocabulary: the steps the data
// sheet, the entry windows and the import report, the Undo and Redo
// commands, and their captions. The history ends when the vocabulary closes.

#include "app/frmVocab.h"

#include "app/UndoSteps.h"
#include "app/VocabGrid.h"
#include "app/VocabModel.h"
#include "platform/Cursor.h"
#include "platform/ErrorBox.h"
#include "platform/MsgBox.h"
#include "store/modVocab.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QProgressDialog>
#include <QToolBar>
#include <QUndoStack>

namespace {

// Steps of more entries than this show a progress window with Cancel.
constexpr qint64 ProgressFrom = 2000;

} // namespace

void frmVocab::buildHistory()
{
    History = new QUndoStack(this);
    History->setObjectName(QStringLiteral("History"));
    connect(History, &QUndoStack::indexChanged, this, &frmVocab::updateUndoState);
    connect(Grid->vocabModel(), &VocabModel::cellStored, this,
            [this](const store::StoredCell& cell, const QVariant& before, const QVariant& after, const QString& headword) {
                if (const store::ConnectionPtr conn = keptConnection())
                    History->push(new CellEditStep(conn, cell, before, after, headword));
            });
}

store::ConnectionPtr frmVocab::keptConnection() const
{
    // A read-only file changes nothing, so it has no history either.
    if (VocabPath.isEmpty() || !Headwords || Headwords->isReadOnly())
        return nullptr;
    return Headwords->connection();
}

void frmVocab::ClearHistory()
{
    pendingEntry_.reset();
    if (History)
        History->clear();
    updateUndoState();
}

// ---------------------------------------------------------------- steps reported

void frmVocab::entryChanging(qint32 id)
{
    pendingEntry_.reset();
    const store::ConnectionPtr conn = keptConnection();
    if (!conn)
        return;
    try {
        store::EntrySet rows = store::ReadEntries(conn, {id});
        if (!rows.heads.rows.empty())
            pendingEntry_ = std::move(rows);
    } catch (const store::EngineError&) {
        // The change goes on; it only cannot be taken back.
    }
}

void frmVocab::entryStored(std::optional<qint32> oldId, std::optional<qint32> newId)
{
    std::optional<store::EntrySet> before = std::move(pendingEntry_);
    pendingEntry_.reset();
    const store::ConnectionPtr conn = keptConnection();
    if (!conn)
        return;
    if (before && (!oldId || before->heads.rows.front()[before->heads.column(QStringLiteral("ID"))].toLongLong() != *oldId))
        before.reset();
    try {
        if (newId) {
            store::EntrySet after = store::ReadEntries(conn, {*newId});
            if (after.heads.rows.empty())
                return;
            if (before)
                History->push(new EditStep(conn, std::move(*before), std::move(after)));
            else
                History->push(new AddStep(conn, std::move(after)));
        } else if (before && oldId && !store::HeadwordOf(conn, *oldId)) {
            History->push(new DeleteStep(conn, std::move(*before)));
        }
    } catch (const store::EngineError&) {
        // As above: stored, but without a step.
    }
}

void frmVocab::importStored(const QString& fileName, transfer::ImportWrites writes)
{
    const store::ConnectionPtr conn = keptConnection();
    if (!conn || (writes.entryIds.empty() && writes.mergedDefinitionIds.empty()))
        return;
    try {
        // Its checks alone: the rows are read when it is undone.
        store::EntryChecks checks = writes.checks ? std::move(*writes.checks)
                                                  : store::ReadChecks(conn, writes.entryIds, writes.mergedDefinitionIds);
        if (!checks.isEmpty())
            History->push(new ImportStep(conn, fileName, std::move(checks)));
    } catch (const store::EngineError&) {
    }
}

// ---------------------------------------------------------------- commands

void frmVocab::mnuEntryUndo_Click() { RunStep(true); }

void frmVocab::mnuEntryRedo_Click() { RunStep(false); }

void frmVocab::RunStep(bool undo)
{
    // Inside a cell editor the keys undo its text, as in any text box.
    if (Grid->isEditingCell()) {
        if (auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget())) {
            if (undo)
                editor->undo();
            else
                editor->redo();
        }
        return;
    }
    const store::ConnectionPtr conn = keptConnection();
    if (!conn || !(undo ? History->canUndo() : History->canRedo()))
        return;
    auto* step = static_cast<VocabStep*>(const_cast<QUndoCommand*>(History->command(History->index() - (undo ? 1 : 0))));
    if (step->connection() != conn) {
        // Steps of a file no longer open (never kept past its closing).
        ClearHistory();
        return;
    }

    std::unique_ptr<QProgressDialog> progress;
    if (step->size() > ProgressFrom) {
        progress = std::make_unique<QProgressDialog>(
            (undo ? tr("Undoing %1...") : tr("Redoing %1...")).arg(step->text()), tr("Cancel"), 0, 1000, this);
        progress->setWindowTitle(undo ? tr("Undo") : tr("Redo"));
        progress->setWindowModality(Qt::ApplicationModal);
        progress->setMinimumDuration(400);
        progress->setAutoClose(false);
        progress->setAutoReset(false);
        progress->setValue(0);
        QProgressDialog* dlg = progress.get();
        step->setProgress([dlg](qint64 done, qint64 total) {
            dlg->setValue(total > 0 ? int(done * 1000 / total) : 0);
            return !dlg->wasCanceled();
        });
    }
    {
        platform::WaitCursor wait;
        if (undo)
            History->undo();
        else
            History->redo();
    }
    step->setProgress({});
    progress.reset();

    const VocabStep::Outcome outcome = step->outcome();
    if (outcome != VocabStep::Outcome::Done) {
        // Nothing happened: the history goes back to where it was.
        step->skipNextCall();
        if (undo)
            History->redo();
        else
            History->undo();
    }
    // The tables' own keysets may list rows the step took out or miss rows
    // it put back; they are read afresh.
    for (store::DataSource* source : {Headwords, Definitions}) {
        try {
            source->Refresh();
        } catch (const store::EngineError&) {
        }
    }
    DataRefresh();
    if (outcome == VocabStep::Outcome::Done)
        showStepRow(*step);
    ContextUpdate();

    if (outcome == VocabStep::Outcome::Refused)
        platform::MsgBox(tr("The entry \"%1\" has been changed since, by another program or window.")
                                 .arg(step->refusedHeadword())
                             + QLatin1Char('\r') + (undo ? tr("Nothing has been undone.") : tr("Nothing has been redone.")),
                         platform::vbOKOnly | platform::vbExclamation);
    else if (outcome == VocabStep::Outcome::Failed && step->error())
        platform::ShowEngineError((undo ? tr("Cannot undo %1.") : tr("Cannot redo %1.")).arg(step->text()),
                                  *step->error());
}

void frmVocab::showStepRow(const VocabStep& step)
{
    store::Recordset* rs = Vocabulary ? Vocabulary->recordset() : nullptr;
    if (!rs)
        return;
    try {
        if (!step.showCriterion().isEmpty()) {
            rs->FindFirst(step.showCriterion());
        } else if (!step.nearHeadword().isEmpty()) {
            // Where the entry taken out stood: the first headword at or after
            // it, else the last before it, as after a delete.
            const QString h = modVocab::DoubleQuotes(step.nearHeadword());
            rs->FindFirst(QStringLiteral("Headword >= \"%1\"").arg(h));
            if (rs->NoMatch())
                rs->FindLast(QStringLiteral("Headword < \"%1\"").arg(h));
        }
    } catch (const store::EngineError&) {
        // A file whose sheet lacks the field: the sheet stays on its first row.
    }
}

void frmVocab::updateUndoState()
{
    if (!mnuEntryUndo || !History)
        return;
    const bool open = !VocabPath.isEmpty();
    const bool kept = bool(keptConnection());
    const bool canUndo = kept && History->canUndo();
    const bool canRedo = kept && History->canRedo();
    const QString undoText = canUndo ? History->undoText() : QString();
    const QString redoText = canRedo ? History->redoText() : QString();
    mnuEntryUndo->setText(UndoCaption(tr("&Undo"), undoText));
    mnuEntryRedo->setText(UndoCaption(tr("&Redo"), redoText));
    mnuEntryUndo->setEnabled(canUndo);
    mnuEntryRedo->setEnabled(canRedo);
    if (QAction* b = toolbarButton(QStringLiteral("undo"))) {
        b->setVisible(open);
        b->setEnabled(canUndo);
        b->setToolTip(canUndo ? tr("Undo %1").arg(undoText) : tr("Undo"));
    }
    if (QAction* b = toolbarButton(QStringLiteral("redo"))) {
        b->setVisible(open);
        b->setEnabled(canRedo);
        b->setToolTip(canRedo ? tr("Redo %1").arg(redoText) : tr("Redo"));
    }
}
