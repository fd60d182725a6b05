#pragma once
#include <QTableView>

namespace store {
class DataSource;
}

// The data sheet: a table view over the Vocabulary data source's keyset.
class VocabGrid : public QTableView {
    Q_OBJECT
public:
    explicit VocabGrid(QWidget* parent = nullptr);
    void setDataSource(store::DataSource* source);
};
