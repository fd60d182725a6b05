/*
 * Presents a marked QTableView to screen readers as a table of its shown columns and all the
 * vocabulary's rows, even those the view does not hold yet. UseSheetAccessible marks the view and
 * installs the factory; Qt calls the factory for a SheetTable, which makes SheetCells on demand.
 * Rows here are vocabulary rows, with -1 for the headers; cells hold model columns, while child
 * numbers count shown columns only. A cell stores just its position and asks the view anew on each
 * call, so scrolling or selecting needs no update here.
 */
#include "app/SheetAccessible.h"

#include "app/VocabModel.h"

#include <QAbstractItemModel>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QHash>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPointer>
#include <QTableView>

namespace {

// Set on a view by UseSheetAccessible and tested by sheetFactory, which declines a table view
// without it.
const char* const SheetProperty = "SheetAccessible";

// A column's position in this list is the number a screen reader gets: with columns 0 and 3 of
// five hidden the list is 1, 2, 4, and model column 4 is reported as 2. Without a view or model
// the list is empty.
QList<int> shownColumns(const QTableView* view)
{
    QList<int> out;
    const QAbstractItemModel* m = view ? view->model() : nullptr;
    const int n = m ? m->columnCount() : 0;
    for (int c = 0; c < n; ++c)
        if (!view->isColumnHidden(c))
            out << c;
    return out;
}

// The table's rows are the vocabulary's rows: where the sheet shows its last
// rows below its first ones before the rows between them, a cell keeps the
// row number it has in the vocabulary, and one not shown yet is blank.
const VocabModel* sheetModel(const QTableView* view)
{
    return view ? qobject_cast<const VocabModel*>(view->model()) : nullptr;
}

int tableRows(const QTableView* view)
{
    if (const VocabModel* m = sheetModel(view))
        return int(m->recordCount());
    return view && view->model() ? view->model()->rowCount() : 0;
}

int tableRowOf(const QTableView* view, int viewRow)
{
    if (const VocabModel* m = sheetModel(view))
        return int(m->recordRow(viewRow));
    return viewRow;
}

// The inverse of tableRowOf. A negative result means the row is not shown, which
// SheetCell::index() turns into an invalid index.
int viewRowOf(const QTableView* view, int tableRow)
{
    if (const VocabModel* m = sheetModel(view))
        return m->viewRow(tableRow);
    return tableRow;
}

// One cell, or with row -1 one column's header. Held by the table's cache,
// as Qt's own cells are: a cell has no object of its own.
class SheetCell : public QAccessibleInterface, public QAccessibleTableCellInterface {
public:
    SheetCell(QTableView* view, int row, int column) : view_(view), row_(row), column_(column) {}

    // Tested anew by text, rect and state, because a cell can outlive its view or its row; view_
    // turns null with the view. Row -1 passes as the header.
    bool isValid() const override
    {
        const QAbstractItemModel* m = view_ ? view_->model() : nullptr;
        return m && row_ >= -1 && row_ < tableRows(view_) && column_ >= 0 && column_ < m->columnCount();
    }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return view_ ? view_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(view_.data()); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* focusChild() const override { return nullptr; }

    QString text(QAccessible::Text t) const override
    {
        if (!isValid() || (t != QAccessible::Name && t != QAccessible::Value))
            return QString();
        if (row_ < 0)
            return t == QAccessible::Name ? view_->model()->headerData(column_, Qt::Horizontal).toString() : QString();
        return index().data(Qt::DisplayRole).toString();
    }
    void setText(QAccessible::Text, const QString&) override {}

    QRect rect() const override
    {
        if (!isValid())
            return QRect();
        if (row_ < 0) {
            // The header has a viewport of its own, so its sections are mapped through that one
            // and not the table's.
            const QHeaderView* h = view_->horizontalHeader();
            const QRect r(h->sectionViewportPosition(column_), 0, h->sectionSize(column_), h->height());
            return QRect(h->viewport()->mapToGlobal(r.topLeft()), r.size());
        }
        const QModelIndex shown = index();
        if (!shown.isValid())
            return QRect();
        const QRect r = view_->visualRect(shown);
        return QRect(view_->viewport()->mapToGlobal(r.topLeft()), r.size());
    }
    QAccessible::Role role() const override { return row_ < 0 ? QAccessible::ColumnHeader : QAccessible::Cell; }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        if (!isValid())
            return s;
        if (!rect().intersects(QRect(view_->viewport()->mapToGlobal(QPoint(0, 0)), view_->viewport()->size())))
            s.offscreen = true;
        if (row_ < 0)
            return s;
        // Without an index there are no flags or selection to ask for, so a row not shown yet is
        // reported as offscreen and nothing more.
        const QModelIndex shown = index();
        if (!shown.isValid()) {
            s.offscreen = true;
            return s;
        }
        s.selectable = true;
        s.focusable = true;
        s.selected = isSelected();
        s.focused = view_->hasFocus() && view_->currentIndex() == shown;
        s.editable = (view_->model()->flags(shown) & Qt::ItemIsEditable) != 0;
        return s;
    }
    void* interface_cast(QAccessible::InterfaceType t) override
    {
        // The static_cast moves the pointer to the second base class; handing out plain this as
        // void* would give Qt the wrong address. A header offers no cell interface.
        if (t == QAccessible::TableCellInterface && row_ >= 0)
            return static_cast<QAccessibleTableCellInterface*>(this);
        return nullptr;
    }

    bool isSelected() const override
    {
        const QModelIndex shown = isValid() && row_ >= 0 ? index() : QModelIndex();
        return shown.isValid() && view_->selectionModel() && view_->selectionModel()->isSelected(shown);
    }
    QList<QAccessibleInterface*> columnHeaderCells() const override;
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    // The position among the shown columns, unlike column_, which is the model's number; -1 once
    // the column is hidden.
    int columnIndex() const override { return int(shownColumns(view_).indexOf(column_)); }
    int rowIndex() const override { return row_; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override { return parent(); }

    int row() const { return row_; }
    int column() const { return column_; }

private:
    // The view's cell showing this one, invalid while its row is not shown.
    QModelIndex index() const
    {
        const int shown = viewRowOf(view_, row_);
        return shown < 0 ? QModelIndex() : view_->model()->index(shown, column_);
    }

    QPointer<QTableView> view_;
    int row_;
    int column_;
};

// Cells are made on first request, registered with Qt and remembered by ID in cells_. They have no
// object whose end would remove them from Qt's registry, so dropCells must delete them, at the
// latest from the destructor.
class SheetTable : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    explicit SheetTable(QTableView* view) : QAccessibleWidget(view, QAccessible::Table) {}
    ~SheetTable() override { dropCells(); }

    QTableView* view() const { return static_cast<QTableView*>(widget()); }

    void* interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::TableInterface)
            return static_cast<QAccessibleTableInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    int childCount() const override
    {
        const int columns = int(shownColumns(view()).size());
        return columns == 0 ? 0 : (rowCount() + 1) * columns;
    }
    QAccessibleInterface* child(int index) const override
    {
        const QList<int> columns = shownColumns(view());
        if (columns.isEmpty() || index < 0 || index >= childCount())
            return nullptr;
        // Child numbers run row by row from the headers. With shown columns 1, 2, 4, child 7 gives
        // row 7 / 3 - 1 = 1 and position 7 % 3 = 1, which is model column 2.
        return cell(index / int(columns.size()) - 1, columns.at(index % columns.size()));
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        // Only an interface found in the cache is cast to SheetCell, so a foreign child gets -1.
        // The formula undoes child(): row 1, position 1 of 3 gives (1 + 1) * 3 + 1 = 7.
        for (auto it = cells_.cbegin(); it != cells_.cend(); ++it) {
            if (QAccessible::accessibleInterface(it.value()) != child)
                continue;
            auto* c = static_cast<const SheetCell*>(child);
            const int column = int(shownColumns(view()).indexOf(c->column()));
            return column < 0 ? -1 : (c->row() + 1) * int(shownColumns(view()).size()) + column;
        }
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        const QPoint p = view()->viewport()->mapFromGlobal(QPoint(x, y));
        const QModelIndex index = view()->indexAt(p);
        // The view answers in its own rows, so the row is turned into the vocabulary's before the
        // cell is looked up; index.row() alone would name another record wherever the view leaves
        // rows out.
        if (index.isValid() && !view()->isColumnHidden(index.column()))
            return cell(tableRowOf(view(), index.row()), index.column());
        return nullptr;
    }
    QAccessibleInterface* focusChild() const override
    {
        const QModelIndex index = view()->currentIndex();
        if (!view()->hasFocus() || !index.isValid() || view()->isColumnHidden(index.column()))
            return nullptr;
        return cell(tableRowOf(view(), index.row()), index.column());
    }

    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int row, int column) const override
    {
        const QList<int> columns = shownColumns(view());
        if (row < 0 || row >= rowCount() || column < 0 || column >= columns.size())
            return nullptr;
        return cell(row, columns.at(column));
    }
    int selectedCellCount() const override { return int(selectedCells().size()); }
    QList<QAccessibleInterface*> selectedCells() const override
    {
        QList<QAccessibleInterface*> out;
        if (const QItemSelectionModel* s = view()->selectionModel())
            for (const QModelIndex& index : s->selectedIndexes())
                if (!view()->isColumnHidden(index.column()))
                    out << cell(tableRowOf(view(), index.row()), index.column());
        return out;
    }
    QString columnDescription(int column) const override
    {
        const QList<int> columns = shownColumns(view());
        if (column < 0 || column >= columns.size())
            return QString();
        // The model is not null here: a view without one has no shown columns and has already
        // failed the range test.
        return view()->model()->headerData(columns.at(column), Qt::Horizontal).toString();
    }
    QString rowDescription(int) const override { return QString(); }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    int columnCount() const override { return int(shownColumns(view()).size()); }
    int rowCount() const override { return tableRows(view()); }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    // The sheet selects one cell at a time; whole rows and columns are not offered.
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }

    // Rows come and go as the keyset grows and the file is read anew: the
    // cells made so far are dropped and made again when asked for.
    void modelChange(QAccessibleTableModelChangeEvent*) override { dropCells(); }

    QAccessibleInterface* cell(int row, int column) const
    {
        // The row sits above the low 20 bits, which hold the model column, so columns must stay
        // below 1048576. The + 1 keeps the header's row -1 from going negative: header column 3
        // has key 3, row 2 column 3 has 3 * 1048576 + 3 = 3145731.
        const qint64 key = (qint64(row + 1) << 20) | column;
        // An ID is kept instead of a pointer: if Qt no longer knows the interface, the lookup
        // gives null and a new cell replaces the entry.
        if (auto it = cells_.constFind(key); it != cells_.cend())
            if (QAccessibleInterface* known = QAccessible::accessibleInterface(it.value()))
                return known;
        auto* made = new SheetCell(view(), row, column);
        cells_.insert(key, QAccessible::registerAccessibleInterface(made));
        return made;
    }

private:
    void dropCells()
    {
        const auto ids = cells_.values();
        cells_.clear();
        for (QAccessible::Id id : ids)
            QAccessible::deleteAccessibleInterface(id);
    }

    mutable QHash<qint64, QAccessible::Id> cells_;
};

// Defined after SheetTable because it calls its cell(). The cast relies on cells being made only
// by the SheetTable of the same view.
QList<QAccessibleInterface*> SheetCell::columnHeaderCells() const
{
    auto* t = static_cast<SheetTable*>(QAccessible::queryAccessibleInterface(view_.data()));
    return t ? QList<QAccessibleInterface*>{t->cell(-1, column_)} : QList<QAccessibleInterface*>{};
}

// Qt tries the factories with the object's own class name and then with those of its base classes.
// Only the own name is accepted here; null leaves the object to the other factories.
QAccessibleInterface* sheetFactory(const QString& className, QObject* object)
{
    auto* view = qobject_cast<QTableView*>(object);
    if (!view || !view->property(SheetProperty).toBool() || className != QLatin1String(view->metaObject()->className()))
        return nullptr;
    return new SheetTable(view);
}

} // namespace

void UseSheetAccessible(QTableView* view)
{
    static const bool installed = [] {
        QAccessible::installFactory(sheetFactory);
        return true;
    }();
    Q_UNUSED(installed);
    // The property must be set before the query, because the query may itself call the factory. An
    // interface of another kind was cached earlier; once it is deleted, the next query builds a
    // SheetTable.
    view->setProperty(SheetProperty, true);
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(view);
    if (iface && !dynamic_cast<SheetTable*>(iface))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(iface));
}

// Must keep the numbering of SheetTable::child. With shown columns 1, 2, 4, vocabulary row 0 and
// model column 4 give (0 + 1) * 3 + 2 = 5.
int SheetAccessibleChild(const QTableView* view, const QModelIndex& index)
{
    const QList<int> columns = shownColumns(view);
    const int column = index.isValid() ? int(columns.indexOf(index.column())) : -1;
    const int row = index.isValid() ? tableRowOf(view, index.row()) : -1;
    return column < 0 || row < 0 ? -1 : (row + 1) * int(columns.size()) + column;
}
