#pragma once
// The steps of the open vocabulary's undo history, one class per kind of
// change: a cell edit, an entry added, edited or deleted, an import. Each
// undo and redo is one transaction over store/'s EntrySet functions; a step
// whose rows the file no longer holds as it left them is refused, and the
// transaction rolls back.
//
// Test answers are not steps. A step writes back only what it changed: a
// cell edit its one cell; an edit the entry's ID, headword and definitions,
// carrying every statistic and the answer history as they are now; an add
// or a delete the entry whole, as it stood when the step was last taken
// back, so answers given meanwhile come back with it.

#include "store/EntryChecks.h"
#include "store/EntrySet.h"

#include <QUndoCommand>

#include <optional>

// A step's name in a menu: "Delete 'dům'", the name cut to at most 20
// characters (the last an ellipsis when cut).
QString StepText(const QString& kind, const QString& name);
// The menu item: "&Undo" or "&Redo" followed by the step's name with each
// "&" in it doubled; the bare verb when there is no step.
QString UndoCaption(const QString& verb, const QString& stepText);

class VocabStep : public QUndoCommand {
public:
    enum class Outcome { Done, Refused, Failed, Cancelled };

    const store::ConnectionPtr& connection() const { return conn_; }
    // What the last undo or redo came to.
    Outcome outcome() const { return outcome_; }
    const QString& refusedHeadword() const { return refused_; }
    const std::optional<store::EngineError>& error() const { return error_; }

    // Where the data sheet goes after the last undo or redo: the row a
    // criterion on the Vocabulary source finds, else the first row at or
    // after `nearHeadword` (an entry taken out).
    QString showCriterion() const { return show_; }
    QString nearHeadword() const { return near_; }

    // Long steps tell their progress here; false cancels.
    void setProgress(store::StepProgress progress) { progress_ = std::move(progress); }
    // The number of entries a step writes, to choose whether it shows progress.
    virtual qint64 size() const { return 1; }

    // The next undo() or redo() does nothing: after a step that did not
    // happen the stack moves back to where it was.
    void skipNextCall() { skip_ = true; }

    void undo() final;
    void redo() final;

protected:
    VocabStep(store::ConnectionPtr conn, const QString& text);
    // The work, inside the transaction run() holds.
    virtual store::Refusal apply(bool undo) = 0;
    // After the transaction: committed, or rolled back (refused, failed,
    // cancelled), so a step changes what it holds only with the file.
    virtual void settle(bool committed) { Q_UNUSED(committed); }
    store::ConnectionPtr conn_;
    store::StepProgress progress_;
    QString show_;
    QString near_;

private:
    void run(bool undo);
    bool skip_ = true;   // push() calls redo() on a step already done
    Outcome outcome_ = Outcome::Done;
    QString refused_;
    std::optional<store::EngineError> error_;
};

// A cell of the data sheet: the one stored value.
class CellEditStep : public VocabStep {
public:
    CellEditStep(store::ConnectionPtr conn, store::StoredCell cell, QVariant before, QVariant after,
                 const QString& headword);

protected:
    store::Refusal apply(bool undo) override;

private:
    store::StoredCell cell_;
    QVariant before_, after_;
    QString headword_;
};

// Entries taken out and put back whole: the base of an add, a delete and an
// import, which differ in which way is which. While the entries are in the
// file the step holds their checks alone; while they are out of it, their
// rows, to put back.
class EntrySetStep : public VocabStep {
public:
    qint64 size() const override
    {
        return inFile_ ? checks_.size() : qint64(rows_.heads.rows.size() + rows_.loose.size());
    }

protected:
    // `rows`: the entries as they are after the step (an add, an import) or
    // were before it (a delete); the step is named `name`, or by the first
    // entry's headword.
    EntrySetStep(store::ConnectionPtr conn, const QString& kind, const QString& name, store::EntrySet rows,
                 bool undoTakes);
    // Entries a step left in the file, known by their checks.
    EntrySetStep(store::ConnectionPtr conn, const QString& kind, const QString& name, store::EntryChecks checks);
    store::Refusal apply(bool undo) override;
    void settle(bool committed) override;

private:
    store::EntrySet rows_;
    store::EntryChecks checks_;
    bool inFile_;
    bool undoTakes_;
    // What the step holds once its transaction has committed.
    std::optional<store::EntrySet> nextRows_;
    std::optional<store::EntryChecks> nextChecks_;
};

class AddStep : public EntrySetStep {
public:
    AddStep(store::ConnectionPtr conn, store::EntrySet added);
};

class DeleteStep : public EntrySetStep {
public:
    DeleteStep(store::ConnectionPtr conn, store::EntrySet deleted);
};

// An import: every entry it added and every definition it merged into an
// entry already there, at once.
class ImportStep : public EntrySetStep {
public:
    ImportStep(store::ConnectionPtr conn, const QString& fileName, store::EntrySet imported);
    // The checks of what it stored (store::ReadChecks), without its rows.
    ImportStep(store::ConnectionPtr conn, const QString& fileName, store::EntryChecks imported);
};

// An entry edited in an entry window: stored anew under a new ID.
class EditStep : public VocabStep {
public:
    EditStep(store::ConnectionPtr conn, store::EntrySet before, store::EntrySet after);

protected:
    store::Refusal apply(bool undo) override;

private:
    store::EntrySet before_, after_;
};
