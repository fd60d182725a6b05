#pragma once
// The data sheet: a table view over the Vocabulary data source's keyset. It
// always shows the source's current row (a find or a position set by any
// window moves it) and moving in it moves the source. Every typed character,
// also inside a cell being edited, goes through the keystroke remapping with
// the place of the current column.

#include <QPersistentModelIndex>
#include <QTableView>
#include <QtGlobal>

#include <memory>

class QKeyEvent;
class VocabCellDelegate;
class VocabColumnHeader;
class VocabModel;
class VocabSelectorHeader;

namespace store {
class DataSource;
}

// The column widths of the data sheet, in twips, from the grid's width and the
// left edge of its column 0 (the record selector's width). Column 0 gets 40 %
// of the room, between 1000 and 2500, unless its width is kept; column 1 the
// rest, at least 1500. 235 twips are left for the vertical scroll bar.
struct SheetColumnWidths {
    qint32 first = 0;
    qint32 second = 0;
};
SheetColumnWidths ComputeColumnWidths(qint32 gridWidth, qint32 selectorRight, bool keepFirstWidth,
                                      qint32 firstWidth);

class VocabGrid : public QTableView {
    Q_OBJECT
public:
    explicit VocabGrid(QWidget* parent = nullptr);
    ~VocabGrid() override;

    // Binds the grid to a data source; the same source again changes nothing.
    void setDataSource(store::DataSource* source);
    store::DataSource* dataSource() const;
    VocabModel* vocabModel() const { return model_; }

    // True while a cell's editor is open.
    bool isEditingCell() const;

    // Finishes an open cell edit as Enter does. True when no editor was open
    // or the file took its text; false when the file refused it: the message
    // and the editor reopened with the refused text follow as soon as the
    // caller has returned to the event loop.
    bool finishCellEdit();

    // The left edge of column 0 inside the grid, in pixels: the frame and the
    // record selector column.
    int selectorRight() const;
    // Widths set by the program (not reported as the user's resizing).
    int columnWidthTwips(int column) const;
    void setColumnWidthTwips(int column, int twips);
    // Hides every field the sheet never shows (the entry ID and key columns).
    void hideKeyColumns();

    // VocabGrid_KeyPress: the remapping of one typed character, with the place
    // of the current column (1 for column 0, 2 for any other).
    void KeyPress(char16_t& KeyAscii) const;

    // A replacement for a typed key whose character KeyRemap changes, or
    // nullptr when the key stays as it is.
    std::unique_ptr<QKeyEvent> remappedKey(const QKeyEvent& event) const;

Q_SIGNALS:
    // The user dragged (or double-clicked) a column border; the new width is
    // already set. Widths in pixels.
    void ColResize(int column, int oldWidth, int newWidth);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) override;
    // The view's type-to-search would read every row of the vocabulary;
    // typing edits the current cell instead.
    void keyboardSearch(const QString& search) override;
    // No cell editor opens while a modal window is active.
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    using QTableView::edit;
    // Up, Down, Page Up and Page Down across the rows not shown yet (a tail
    // shown below the first rows) go to the row as many rows away in the
    // vocabulary, shown first.
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;

private:
    friend class VocabCellDelegate;
    void onRecordsetReplaced();
    void onSourceCurrentChanged(long position);
    void showSourceRow(long position);
    int pageRows() const;
    void onRowsAboutToBeInserted(int first);
    void onRowsInserted(int first, int last);
    void reportEngineError(int number, const QString& description);
    void onEditRefused(const QModelIndex& index, const QString& text, int number, const QString& description);
    void reopenEditor(const QPersistentModelIndex& cell, const QString& text);
    void sendRemapped(QWidget* target, const QKeyEvent& event);
    void leaveByTab(bool forward);

    VocabModel* model_ = nullptr;
    VocabSelectorHeader* selector_ = nullptr;
    VocabColumnHeader* columns_ = nullptr;
    bool syncing_ = false;        // moving to the source's row: do not move it back
    bool programWidth_ = false;   // widths set by the program
    bool remapping_ = false;      // a remapped key is on its way to the editor
    int savedWidths_[2] = {0, 0};
    int topBeforeInsert_ = -1;    // the first visible row while rows are inserted above it
};
