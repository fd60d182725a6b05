/*
 * Undoes and redoes vocabulary changes, each as one store transaction, and builds the texts that
 * name them in menus. The base step's run() calls the subclass's apply() inside the transaction,
 * commits unless a refusal comes back, then passes the result to settle(). Steps for whole entries
 * alternate between holding full rows and holding checks: apply() prepares the next holding aside,
 * and settle() adopts it only after a commit. The steps also keep a criterion or a nearby headword
 * for the sheet to go to.
 */
#include "app/UndoSteps.h"

#include "store/modVocab.h"

#include <QCoreApplication>

namespace {

constexpr int MaxNameLength = 20;

QString idCriterion(const store::EntrySet& set)
{
    const int c = set.heads.column(QStringLiteral("ID"));
    // Without a head row, as when only loose definitions are held, or without an ID column, the
    // criterion is empty.
    if (set.heads.rows.empty() || c < 0)
        return QString();
    return QStringLiteral("ID = %1").arg(set.heads.rows.front()[c].toLongLong());
}

} // namespace

QString StepText(const QString& kind, const QString& name)
{
    // Characters as the file counts them: a letter outside the BMP is one.
    const QList<uint> points = name.toUcs4();
    QString shown = name;
    if (points.size() > MaxNameLength) {
        // Cutting the UCS-4 points rather than the UTF-16 string cannot split a surrogate pair. A
        // name of 21 points keeps 19, and the ellipsis makes 20.
        shown = QString::fromUcs4(reinterpret_cast<const char32_t*>(points.constData()), MaxNameLength - 1);
        shown += QChar(0x2026);
    }
    return kind + QStringLiteral(" '") + shown + QLatin1Char('\'');
}

QString UndoCaption(const QString& verb, const QString& stepText)
{
    if (stepText.isEmpty())
        return verb;
    QString escaped = stepText;
    // A single & would mark a menu shortcut: "&Undo" with "Add 'R&D'" gives "&Undo Add 'R&&D'".
    // The verb is not escaped, so it keeps its own shortcut.
    escaped.replace(QLatin1Char('&'), QLatin1String("&&"));
    return verb + QLatin1Char(' ') + escaped;
}

// ---------------------------------------------------------------- VocabStep

VocabStep::VocabStep(store::ConnectionPtr conn, const QString& text) : conn_(std::move(conn))
{
    setText(text);
}

void VocabStep::undo() { run(true); }

void VocabStep::redo() { run(false); }

void VocabStep::run(bool undo)
{
    // A skipped call returns before the reset below, so the outcome and error of the previous real
    // call stay readable.
    if (skip_) {
        skip_ = false;
        return;
    }
    outcome_ = Outcome::Done;
    refused_.clear();
    error_.reset();
    bool committed = false;
    try {
        store::Transaction tx(conn_);
        const store::Refusal r = apply(undo);
        if (r) {
            outcome_ = Outcome::Refused;
            refused_ = r.headword;
        } else {
            tx.commit();
            // Set only after commit() returns: if that throws an EngineError, settle() is told
            // that nothing was stored.
            committed = true;
        }
        // (Refused: the transaction rolls back here.)
    } catch (const store::EngineError& e) {
        outcome_ = Outcome::Failed;
        error_ = e;
    } catch (const store::StepCancelled&) {
        outcome_ = Outcome::Cancelled;
    }
    settle(committed);
}

// ---------------------------------------------------------------- a cell

CellEditStep::CellEditStep(store::ConnectionPtr conn, store::StoredCell cell, QVariant before, QVariant after,
                           const QString& headword)
    : VocabStep(std::move(conn), StepText(QCoreApplication::translate("VocabStep", "Cell Edit"), headword)), cell_(std::move(cell)),
      before_(std::move(before)), after_(std::move(after)), headword_(headword)
{
    // The key is the same in both directions, so the criterion is set once here and apply() leaves
    // it alone.
    show_ = QStringLiteral("%1 = %2").arg(cell_.keyColumn).arg(cell_.key.toLongLong());
}

store::Refusal CellEditStep::apply(bool undo)
{
    // For a change from A to B, undo passes B then A, and redo A then B. A false result becomes a
    // refusal.
    if (!store::SwapCell(conn_, cell_, undo ? after_ : before_, undo ? before_ : after_))
        return store::Refusal{headword_.isEmpty() ? QStringLiteral("?") : headword_};
    return {};
}

// ---------------------------------------------------------------- whole entries

EntrySetStep::EntrySetStep(store::ConnectionPtr conn, const QString& kind, const QString& name, store::EntrySet rows,
                           bool undoTakes)
    : VocabStep(std::move(conn), QString()), inFile_(undoTakes), undoTakes_(undoTakes)
{
    // The name must be read before `rows` is moved from below.
    setText(StepText(kind, name.isEmpty() ? rows.firstHeadword() : name));
    // The change is already made when the step is built: entries that undo would take out are in
    // the file now, so their checks are enough; deleted ones are out, so their rows are kept.
    if (inFile_)
        checks_ = store::ChecksOf(rows);
    else
        rows_ = std::move(rows);
}

EntrySetStep::EntrySetStep(store::ConnectionPtr conn, const QString& kind, const QString& name,
                           store::EntryChecks checks)
    : VocabStep(std::move(conn), QString()), checks_(std::move(checks)), inFile_(true), undoTakes_(true)
{
    // Reads checks_, since the parameter has already been moved from.
    setText(StepText(kind, name.isEmpty() ? checks_.firstHeadword() : name));
}

store::Refusal EntrySetStep::apply(bool undo)
{
    nextRows_.reset();
    nextChecks_.reset();
    // An add or import (undoTakes_ true) takes on undo and puts on redo; a delete (false) does the
    // reverse.
    const bool take = undo == undoTakes_;
    if (take) {
        store::EntrySet taken;
        if (const store::Refusal r = store::TakeEntries(conn_, checks_, taken, progress_))
            return r;
        // What the entries held when they went, answers given since the
        // step included, is what a redo puts back.
        show_.clear();
        near_ = taken.firstHeadword();
        nextRows_ = std::move(taken);
        return {};
    }
    if (const store::Refusal r = store::PutEntries(conn_, rows_, progress_))
        return r;
    show_ = idCriterion(rows_);
    near_.clear();
    // A set with loose definitions but no heads got an empty criterion above, so the first loose
    // definition's DefID is used instead.
    if (rows_.heads.rows.empty() && !rows_.loose.empty()) {
        const int c = rows_.definitions.column(QStringLiteral("DefID"));
        if (c >= 0)
            show_ = QStringLiteral("DefID = %1").arg(rows_.loose.front());
    }
    nextChecks_ = store::ChecksOf(rows_);
    return {};
}

void EntrySetStep::settle(bool committed)
{
    // After a rollback neither branch runs, and the step keeps its old holding to match the
    // unchanged file. inFile_ changes together with the holding because size() uses it to choose
    // which one to count.
    if (committed && nextRows_) {
        rows_ = std::move(*nextRows_);
        checks_ = {};
        inFile_ = false;
    } else if (committed && nextChecks_) {
        checks_ = std::move(*nextChecks_);
        rows_ = {};
        inFile_ = true;
    }
    nextRows_.reset();
    nextChecks_.reset();
}

AddStep::AddStep(store::ConnectionPtr conn, store::EntrySet added)
    : EntrySetStep(std::move(conn), QCoreApplication::translate("VocabStep", "Add"), QString(), std::move(added), true)
{
}

DeleteStep::DeleteStep(store::ConnectionPtr conn, store::EntrySet deleted)
    : EntrySetStep(std::move(conn), QCoreApplication::translate("VocabStep", "Delete"), QString(), std::move(deleted), false)
{
}

ImportStep::ImportStep(store::ConnectionPtr conn, const QString& fileName, store::EntrySet imported)
    : EntrySetStep(std::move(conn), QCoreApplication::translate("VocabStep", "Import"), fileName, std::move(imported), true)
{
}

ImportStep::ImportStep(store::ConnectionPtr conn, const QString& fileName, store::EntryChecks imported)
    : EntrySetStep(std::move(conn), QCoreApplication::translate("VocabStep", "Import"), fileName, std::move(imported))
{
}

// ---------------------------------------------------------------- an edit

EditStep::EditStep(store::ConnectionPtr conn, store::EntrySet before, store::EntrySet after)
    : VocabStep(std::move(conn), StepText(QCoreApplication::translate("VocabStep", "Edit"), before.firstHeadword())), before_(std::move(before)),
      after_(std::move(after))
{
}

store::Refusal EditStep::apply(bool undo)
{
    const store::EntrySet& from = undo ? after_ : before_;
    const store::EntrySet& to = undo ? before_ : after_;
    // Both directions name the headword from before the edit, as the step's own text does, and
    // fall back on the store's when it is empty.
    if (const store::Refusal r = store::ReplaceEntry(conn_, from, to))
        return store::Refusal{before_.firstHeadword().isEmpty() ? r.headword : before_.firstHeadword()};
    // Taken from `to`, the version now in the file, as the two versions have different IDs.
    show_ = idCriterion(to);
    return {};
}
