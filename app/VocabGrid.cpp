#include "app/VocabGrid.h"

VocabGrid::VocabGrid(QWidget* parent) : QTableView(parent)
{
    setObjectName(QStringLiteral("VocabGrid"));
}

void VocabGrid::setDataSource(store::DataSource*) {}
