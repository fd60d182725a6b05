#pragma once
// The data sheet's model: the Vocabulary data source's keyset recordset as a
// table. Rows are the keys read so far, so the first page shows at once and the
// row count grows as the rest of the keyset arrives (in the background or when
// the view asks for more); where the recordset knows its whole length before
// every key is read, the rows grow to it over the next passes of the event
// loop, and those whose keys have not come yet are blank until they do. Values
// come by key through the recordset's small cache: painting a page never runs
// more than a page of row reads, and never pages by OFFSET.
//
// While rows are still to be shown, a jump far down (Ctrl+End, a far find)
// shows its rows as a tail, its last rows, and a jump to the middle as a
// middle run of a page or two around the row (app/SheetRuns.h): the rows
// between them and the first ones are not in the view yet. The view's header
// costs time in proportion to every row it has at each insertion, so the page
// jumped to shows with one small insertion instead of one of every row above
// it. Growth then inserts rows at the end of the head, which takes in the
// middle run and then the tail as it reaches them; once no gap is left view
// rows are the recordset's rows again.

#include "app/SheetRuns.h"
#include "store/Engine.h"

#include <QAbstractTableModel>
#include <QPointer>
#include <QTimer>

class VocabModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit VocabModel(QObject* parent = nullptr);

    // Follows the source: every Refresh (a new recordset) resets the model.
    void setDataSource(store::DataSource* source);
    store::DataSource* dataSource() const { return source_; }
    store::Recordset* recordset() const { return rs_; }

    // True for fields the data sheet never shows: everything after the first
    // two (the entry ID and the sort keys) and any key field.
    bool isHiddenColumn(int column) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;
    // Shows every row the recordset has now, for a caller about to go to
    // one of them.
    void catchUp();

    // The recordset's row shown in a view row, and the view row showing a
    // recordset row (-1: none, or in a gap not shown yet).
    long recordRow(int viewRow) const { return runs_.recordRow(viewRow); }
    int viewRow(long recordRow) const { return runs_.viewRow(recordRow); }
    // The recordset's rows as the model knows them (shown or not).
    long recordCount() const { return runs_.target(); }
    bool hasGap() const { return runs_.hasGap(); }
    // The runs of rows shown, for a look at how they stand.
    const SheetRuns& runs() const { return runs_; }
    // Makes a recordset row part of the view with a page of rows beside it,
    // by whichever step touches the fewest rows (SheetRuns::plan): the head
    // grown to it, a run next to it widened, or a middle run of its own
    // (in place of the one shown, whose rows are removed). Where the
    // recordset's length is not fixed yet (its keys still read, not counted)
    // the rows are caught up instead. Returns the row's view row, -1 when it
    // has none.
    int reveal(long recordRow, int page);

Q_SIGNALS:
    // The engine failed to read more keys or a row. Emitted from inside a
    // fetch or a paint: show messages later.
    void engineFailed(int number, const QString& description);
    // The file refused a cell's write: the cell keeps its stored value and
    // `text` is what the user typed, to be given back to them. Emitted from
    // inside setData, while the cell editor is still closing.
    void editRefused(const QModelIndex& index, const QString& text, int number, const QString& description);
    // A cell's text is in the file: `cell` is where it went, `before` what
    // it held, `headword` the row's headword before the write.
    void cellStored(const store::StoredCell& cell, const QVariant& before, const QVariant& after,
                    const QString& headword);
    // The model was reset to a new recordset (or to none).
    void recordsetReplaced();
    // Keys of rows already shown came in: rows shown blank can be painted.
    void keysArrived();
    // The rows were laid out anew (fewer rows, or the rows of the tail or
    // of a middle run moved):
    // the view shows the current row again.
    void rowsReset();

private:
    void attach();
    void onKeysFetched(long count);
    void onRowChanged(long position);
    void onRecordsetDestroyed();
    void fetchBatch();
    void growTo(int rows);
    void growStep();
    void growHead(int count);
    bool lengthFixed() const;

    QPointer<store::DataSource> source_;
    QPointer<store::Recordset> rs_;
    SheetRuns runs_;                      // its target: the recordset's rows
    int step_ = 0;                        // rows the next growth step inserts
    // A timer, not a posted call: posted calls run back to back before the
    // window's timers and paint, and two steps in a row freeze it twice as
    // long; a few milliseconds apart, so the window's other work comes between.
    QTimer growTimer_;
    bool fetchPending_ = false;
    mutable bool readFailed_ = false;     // a row read failed since the last reset
    int columns_ = 0;
    QStringList names_;
};
