#include "app/VocabGrid.h"

#include "app/SheetAccessible.h"

#include "app/VocabModel.h"
#include "typing/KeyRemap.h"
#include "platform/ErrorBox.h"
#include "platform/Fonts.h"
#include "platform/Keys.h"
#include "platform/MsgBox.h"
#include "platform/Twips.h"
#include "store/Engine.h"
#include "store/modVocab.h"

#include <QAccessible>
#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QProxyStyle>
#include <QScrollBar>
#include <QScopedValueRollback>
#include <QStyledItemDelegate>

#include <algorithm>
#include <cmath>

SheetColumnWidths ComputeColumnWidths(qint32 gridWidth, qint32 selectorRight, bool keepFirstWidth,
                                      qint32 firstWidth)
{
    using modVocab::MaxLong;
    using modVocab::MinLong;
    const qint32 available = gridWidth - selectorRight - 235;
    SheetColumnWidths w;
    w.first = keepFirstWidth ? firstWidth
                             : MaxLong(1000, MinLong(qint32(std::floor(double(available) * 0.4)), 2500));
    w.second = MaxLong(1500, available - w.first);
    return w;
}

namespace {

// The record selector column is as narrow as the designed grid's: its right
// edge at 235 twips.
constexpr int SelectorTwips = 235;

bool isTypedText(const QString& text)
{
    if (text.isEmpty())
        return false;
    for (QChar c : text)
        if (c.unicode() < 32 || c.unicode() == 127)
            return false;
    return true;
}

} // namespace

// Dark grey row dividers. A style sheet would say the same, but routes every
// cell's painting through the style-sheet engine, a third of a page's paint.
class VocabGridStyle : public QProxyStyle {
public:
    explicit VocabGridStyle(QObject* owner) { setParent(owner); }
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* data) const override
    {
        if (hint == SH_Table_GridLineColor && option)
            return int(option->palette.color(QPalette::Dark).rgba());
        return QProxyStyle::styleHint(hint, option, widget, data);
    }
};

// The record selectors: an empty column with a marker at the current row.
class VocabSelectorHeader : public QHeaderView {
public:
    explicit VocabSelectorHeader(QWidget* parent) : QHeaderView(Qt::Vertical, parent) {}

    void setCurrentRow(int row)
    {
        if (row == row_)
            return;
        const int old = row_;
        row_ = row;
        if (old >= 0 && old < count())
            updateSection(old);
        if (row >= 0 && row < count())
            updateSection(row);
    }

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override
    {
        QHeaderView::paintSection(painter, rect, logicalIndex);
        if (logicalIndex != row_ || rect.height() < 6)
            return;
        painter->save();
        // The base class leaves the painter clipped away from the section.
        painter->setClipRect(rect);
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(Qt::NoPen);
        painter->setBrush(palette().color(QPalette::WindowText));
        const int h = std::min(8, rect.height() - 6);
        const QPointF c = QRectF(rect).center();
        const QPointF pts[3] = {{c.x() - h / 4.0, c.y() - h / 2.0},
                                {c.x() - h / 4.0, c.y() + h / 2.0},
                                {c.x() + h / 4.0, c.y()}};
        painter->drawPolygon(pts, 3);
        painter->restore();
    }

private:
    int row_ = -1;
};

// The column headers: a resize made by the user's mouse is told apart from the
// program's own.
class VocabColumnHeader : public QHeaderView {
public:
    explicit VocabColumnHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {}
    bool byUser = false;

protected:
    void mousePressEvent(QMouseEvent* e) override
    {
        QScopedValueRollback<bool> g(byUser, true);
        QHeaderView::mousePressEvent(e);
    }
    void mouseMoveEvent(QMouseEvent* e) override
    {
        QScopedValueRollback<bool> g(byUser, true);
        QHeaderView::mouseMoveEvent(e);
    }
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        QScopedValueRollback<bool> g(byUser, true);
        QHeaderView::mouseReleaseEvent(e);
    }
    void mouseDoubleClickEvent(QMouseEvent* e) override
    {
        QScopedValueRollback<bool> g(byUser, true);
        QHeaderView::mouseDoubleClickEvent(e);
    }
};

// The floating cell editor: a line edit whose typed characters are remapped,
// and which Tab leaves for the next control. It takes text of any length: the
// file's own limits refuse an over-long text with their message, and the
// refused text comes back in a reopened editor, so nothing typed is cut off.
class VocabCellDelegate : public QStyledItemDelegate {
public:
    explicit VocabCellDelegate(VocabGrid* grid) : QStyledItemDelegate(grid), grid_(grid) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override
    {
        auto* editor = new QLineEdit(parent);
        editor->setObjectName(QStringLiteral("VocabGridEditor"));
        editor->setFrame(true);
        editor->setFont(grid_->font());
        return editor;
    }

    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        auto* line = qobject_cast<QLineEdit*>(editor);
        if (!line)
            return QStyledItemDelegate::setEditorData(editor, index);
        const QString text = index.data(Qt::EditRole).toString();
        if (line->text() != text)
            line->setText(text);
    }

protected:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        auto* editor = qobject_cast<QWidget*>(object);
        if (editor && event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            const bool modified = key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
            if (!modified && (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab)) {
                const bool forward = key->key() == Qt::Key_Tab && !(key->modifiers() & Qt::ShiftModifier);
                Q_EMIT commitData(editor);
                Q_EMIT closeEditor(editor, QAbstractItemDelegate::NoHint);
                grid_->leaveByTab(forward);
                return true;
            }
            if (!grid_->remapping_) {
                if (auto replaced = grid_->remappedKey(*key)) {
                    grid_->sendRemapped(editor, *replaced);
                    return true;
                }
            }
        }
        return QStyledItemDelegate::eventFilter(object, event);
    }

private:
    VocabGrid* grid_;
};

VocabGrid::VocabGrid(QWidget* parent) : QTableView(parent)
{
    setObjectName(QStringLiteral("VocabGrid"));
    model_ = new VocabModel(this);
    selector_ = new VocabSelectorHeader(this);
    columns_ = new VocabColumnHeader(this);
    setVerticalHeader(selector_);
    setHorizontalHeader(columns_);
    setItemDelegate(new VocabCellDelegate(this));
    setModel(model_);

    setFont(platform::VbFont(9.75));
    columns_->setFont(platform::VbFont(8.25));
    columns_->setHighlightSections(false);
    columns_->setSectionsClickable(false);
    columns_->setResizeContentsPrecision(0);   // sizing to contents looks at the visible rows only
    columns_->setStretchLastSection(false);
    columns_->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    selector_->setSectionResizeMode(QHeaderView::Fixed);
    selector_->setSectionsClickable(true);
    selector_->setHighlightSections(false);
    selector_->setMinimumSectionSize(1);
    selector_->setDefaultSectionSize(QFontMetrics(font()).height() + 4);
    selector_->setFixedWidth(platform::TwipsToPx(SelectorTwips));

    setTabKeyNavigation(false);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked
                    | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    setSortingEnabled(false);
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    setStyle(new VocabGridStyle(this));

    connect(columns_, &QHeaderView::sectionResized, this, [this](int column, int oldWidth, int newWidth) {
        if (columns_->byUser && !programWidth_)
            Q_EMIT ColResize(column, oldWidth, newWidth);
    });
    // A single selected cell leaves selectRow() nothing to do, so a record
    // selector's click makes its row current itself.
    connect(selector_, &QHeaderView::sectionPressed, this, [this](int row) {
        int column = currentIndex().isValid() ? currentIndex().column() : 0;
        if (model_->isHiddenColumn(column))
            column = 0;
        setCurrentIndex(model_->index(row, column));
    });
    connect(model_, &QAbstractItemModel::modelAboutToBeReset, this, [this] {
        if (model_->columnCount() >= 2) {
            savedWidths_[0] = columnWidth(0);
            savedWidths_[1] = columnWidth(1);
        }
    });
    connect(model_, &VocabModel::recordsetReplaced, this, &VocabGrid::onRecordsetReplaced);
    connect(model_, &VocabModel::keysArrived, this, [this] { viewport()->update(); });
    connect(model_, &QAbstractItemModel::rowsAboutToBeInserted, this,
            [this](const QModelIndex&, int first, int) { onRowsAboutToBeInserted(first); });
    connect(model_, &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex&, int first, int last) { onRowsInserted(first, last); });
    connect(model_, &VocabModel::rowsReset, this, [this] {
        if (store::Recordset* rs = model_->recordset())
            showSourceRow(rs->AbsolutePosition());
    });
    connect(model_, &VocabModel::engineFailed, this, &VocabGrid::reportEngineError);
    connect(model_, &VocabModel::editRefused, this, &VocabGrid::onEditRefused);

    setAccessibleName(tr("Data sheet"));
    UseSheetAccessible(this);
}

VocabGrid::~VocabGrid() = default;

void VocabGrid::setDataSource(store::DataSource* source)
{
    model_->setDataSource(source);
}

store::DataSource* VocabGrid::dataSource() const { return model_->dataSource(); }

bool VocabGrid::isEditingCell() const { return state() == QAbstractItemView::EditingState; }

bool VocabGrid::finishCellEdit()
{
    if (!isEditingCell())
        return true;
    QWidget* editor = indexWidget(currentIndex());
    if (!editor) {
        for (auto* line : viewport()->findChildren<QLineEdit*>(QStringLiteral("VocabGridEditor"),
                                                              Qt::FindDirectChildrenOnly))
            if (line->isVisible())
                editor = line;
    }
    if (!editor)
        return true;
    bool refused = false;
    const auto watch = connect(model_, &VocabModel::editRefused, this, [&refused] { refused = true; });
    commitData(editor);
    closeEditor(editor, QAbstractItemDelegate::SubmitModelCache);
    disconnect(watch);
    return !refused;
}

int VocabGrid::selectorRight() const
{
    return frameWidth() + (verticalHeader()->isHidden() ? 0 : verticalHeader()->width());
}

int VocabGrid::columnWidthTwips(int column) const { return platform::PxToTwips(columnWidth(column)); }

void VocabGrid::setColumnWidthTwips(int column, int twips)
{
    QScopedValueRollback<bool> g(programWidth_, true);
    setColumnWidth(column, platform::TwipsToPx(twips));
}

void VocabGrid::hideKeyColumns()
{
    QScopedValueRollback<bool> g(programWidth_, true);
    for (int c = 0; c < model_->columnCount(); ++c)
        setColumnHidden(c, model_->isHiddenColumn(c));
}

void VocabGrid::onRecordsetReplaced()
{
    QScopedValueRollback<bool> g(programWidth_, true);
    // A reset gives every section its default mode and size again.
    columns_->setSectionResizeMode(QHeaderView::Fixed);
    if (model_->columnCount() > 0)
        columns_->setSectionResizeMode(0, QHeaderView::Interactive);
    hideKeyColumns();
    if (model_->columnCount() >= 2 && savedWidths_[0] > 0) {
        setColumnWidth(0, savedWidths_[0]);
        setColumnWidth(1, savedWidths_[1]);
    }
    if (store::Recordset* rs = model_->recordset()) {
        connect(rs, &store::Recordset::currentChanged, this, &VocabGrid::onSourceCurrentChanged,
                Qt::UniqueConnection);
        showSourceRow(rs->AbsolutePosition());
    }
}

void VocabGrid::onSourceCurrentChanged(long position)
{
    showSourceRow(position);
}

void VocabGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    // QTableView would name the cell by its place among all the model's
    // columns; the sheet's accessible table has only the shown ones.
    QAbstractItemView::currentChanged(current, previous);
    if (QAccessible::isActive() && hasFocus()) {
        if (const int child = SheetAccessibleChild(this, current); child >= 0) {
            QAccessibleEvent event(this, QAccessible::Focus);
            event.setChild(child);
            QAccessible::updateAccessibility(&event);
        }
    }
    selector_->setCurrentRow(current.isValid() ? current.row() : -1);
    if (syncing_ || !current.isValid())
        return;
    store::Recordset* rs = model_->recordset();
    const long record = model_->recordRow(current.row());
    if (!rs || record < 0 || rs->AbsolutePosition() == record)
        return;
    try {
        QScopedValueRollback<bool> g(syncing_, true);
        rs->setAbsolutePosition(record);
    } catch (const store::EngineError& e) {
        reportEngineError(e.number, e.description);
    }
}

void VocabGrid::keyboardSearch(const QString&) {}

bool VocabGrid::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event)
{
    // A click on the current cell opens its editor only after the double-click
    // interval; by then a modal window (quick find, a message box) may have
    // opened, and an editor must not open underneath it.
    if (QApplication::activeModalWidget())
        return false;
    // A file that cannot be written refuses a cell edit before anything is
    // typed: the user's first key, F2 or double-click is answered at once.
    // A click on the current cell opens no editor and says nothing.
    const store::DataSource* source = dataSource();
    if (source && source->isReadOnly()) {
        const EditTriggers asked = trigger & editTriggers() & ~SelectedClicked;
        if (index.isValid() && (index.flags() & Qt::ItemIsEditable) && (asked || trigger == AllEditTriggers)
            && state() != EditingState)
            platform::MsgBox(modVocab::ReadOnlyText(source->DatabaseName()), platform::vbInformation);
        return false;
    }
    // A row counted but not read yet gets its keys before its editor shows
    // its text.
    const long record = index.isValid() ? model_->recordRow(index.row()) : -1;
    if (store::Recordset* rs = model_->recordset(); rs && record >= 0 && !rs->hasKeyAt(record)
        && trigger != NoEditTriggers && (trigger & editTriggers() || trigger == AllEditTriggers)) {
        try {
            rs->rowExists(record);
        } catch (const store::EngineError& e) {
            reportEngineError(e.number, e.description);
            return false;
        }
    }
    return QTableView::edit(index, trigger, event);
}

void VocabGrid::onRowsInserted(int first, int last)
{
    // Rows inserted above the first visible one (the rows between the first
    // ones and a tail shown below them) leave the page where it was: in
    // whole rows, the scroll value moves by the rows inserted.
    if (topBeforeInsert_ >= 0) {
        const int top = topBeforeInsert_ + (last - first + 1);
        topBeforeInsert_ = -1;
        updateGeometries();
        verticalScrollBar()->setValue(top);
    }
    // The header lays out every section once here, inside the step that
    // inserted them, rather than at the next paint.
    if (selector_->count() > 0)
        selector_->sectionViewportPosition(selector_->count() - 1);
    selector_->setCurrentRow(currentIndex().isValid() ? currentIndex().row() : -1);
}

void VocabGrid::KeyPress(char16_t& KeyAscii) const
{
    const int column = currentIndex().isValid() ? currentIndex().column() : 0;
    modVocab::KeyRemap(column == 0 ? modVocab::PlaceSheetHeadword : modVocab::PlaceSheetDefinition, KeyAscii);
}

std::unique_ptr<QKeyEvent> VocabGrid::remappedKey(const QKeyEvent& event) const
{
    if (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return nullptr;
    const QString text = event.text();
    if (!isTypedText(text))
        return nullptr;
    QString mapped = text;
    for (QChar& c : mapped) {
        char16_t code = c.unicode();
        KeyPress(code);
        c = QChar(code);
    }
    if (mapped == text)
        return nullptr;
    return platform::ReplacedKey(event, mapped);
}

void VocabGrid::sendRemapped(QWidget* target, const QKeyEvent& event)
{
    // Sent, not posted: the replaced character must arrive before the next
    // typed one.
    QScopedValueRollback<bool> g(remapping_, true);
    platform::SendKey(target, event);
}

void VocabGrid::keyPressEvent(QKeyEvent* event)
{
    // A key moves from the row an entry window stored, once it is placed.
    if (store::Recordset* rs = model_->recordset(); rs && rs->isPlacing()) {
        try {
            rs->finishPlacing();
        } catch (const store::EngineError& e) {
            reportEngineError(e.number, e.description);
        }
    }
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    if (mods == Qt::ControlModifier && (event->key() == Qt::Key_End || event->key() == Qt::Key_Home)) {
        // The ends of the whole vocabulary, not only of the rows read so far.
        if (store::Recordset* rs = model_->recordset()) {
            try {
                if (event->key() == Qt::Key_End)
                    rs->MoveLast();
                else
                    rs->MoveFirst();
            } catch (const store::EngineError& e) {
                reportEngineError(e.number, e.description);
            }
        }
        event->accept();
        return;
    }
    if (!remapping_) {
        if (auto replaced = remappedKey(*event)) {
            // A key that starts editing is handed on to the new editor, so the
            // replaced event is the one the view must see.
            QScopedValueRollback<bool> g(remapping_, true);
            QTableView::keyPressEvent(replaced.get());
            event->setAccepted(replaced->isAccepted());
            return;
        }
    }
    QTableView::keyPressEvent(event);
}

void VocabGrid::leaveByTab(bool forward)
{
    focusNextPrevChild(forward);
}

void VocabGrid::reportEngineError(int number, const QString& description)
{
    // Later, once the cell editor has closed: a box taking the focus from an
    // editor that is still open would make it commit a second time.
    QMetaObject::invokeMethod(
        this,
        [number, description] {
            platform::ShowError(tr("The data sheet cannot read the vocabulary."), number, description);
        },
        Qt::QueuedConnection);
}

void VocabGrid::onEditRefused(const QModelIndex& index, const QString& text, int, const QString& description)
{
    // The message comes once the editor has closed (as for any engine error);
    // then the cell is edited again with the text that was refused, so the
    // user corrects it or gives it up with Esc.
    const QPersistentModelIndex cell(index);
    QMetaObject::invokeMethod(
        this,
        [this, cell, text, description] {
            platform::MsgBox(description, platform::vbExclamation);
            reopenEditor(cell, text);
        },
        Qt::QueuedConnection);
}

void VocabGrid::reopenEditor(const QPersistentModelIndex& cell, const QString& text)
{
    // A refresh in the meantime has replaced the rows: there is no cell to
    // give the text back to.
    if (!cell.isValid() || cell.model() != model_)
        return;
    const QModelIndex index(cell);
    // Leaving the cell (an arrow key, a click elsewhere) was what stored the
    // text: come back to it. An editor opened elsewhere meanwhile commits and
    // closes as on any move.
    if (currentIndex() != index)
        setCurrentIndex(index);
    if (isEditingCell() && indexWidget(index) == nullptr)
        return;
    if (!indexWidget(index) && !edit(index, AllEditTriggers, nullptr))
        return;
    auto* line = qobject_cast<QLineEdit*>(indexWidget(index));
    if (!line)
        return;
    line->setText(text);
    line->end(false);
    line->setFocus(Qt::OtherFocusReason);
}

void VocabGrid::selectionChanged(const QItemSelection& selected, const QItemSelection& deselected)
{
    // As currentChanged: the events name cells of the shown columns only.
    QAbstractItemView::selectionChanged(selected, deselected);
    if (!QAccessible::isActive())
        return;
    for (const auto& [indexes, kind] : {std::pair{selected.indexes(), QAccessible::SelectionAdd},
                                        std::pair{deselected.indexes(), QAccessible::SelectionRemove}}) {
        for (const QModelIndex& index : indexes) {
            if (const int child = SheetAccessibleChild(this, index); child >= 0) {
                QAccessibleEvent event(this, kind);
                event.setChild(child);
                QAccessible::updateAccessibility(&event);
            }
        }
    }
}
