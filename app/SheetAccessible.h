#pragma once
// The data sheet as a screen reader reads it: a table of the columns a user
// sees. Qt's own table interface reports every column of the model, the
// entry ID and the key columns the sheet hides among them.
//
// Children: one header cell per shown column, then the cells row by row.

class QModelIndex;
class QTableView;

// Makes the sheet report itself through this interface; the view calls it at
// the end of its constructor (an interface Qt made during construction, for
// the plain table view it was until then, is dropped).
void UseSheetAccessible(QTableView* view);

// The accessible child number of a cell, -1 for a hidden column or an
// invalid index; what the view's focus and selection events name.
int SheetAccessibleChild(const QTableView* view, const QModelIndex& index);
