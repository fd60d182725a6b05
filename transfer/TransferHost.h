#pragma once
// What the import, export and print windows work on. The main window, which
// owns the open vocabulary, implements it and hands itself to them.

#include "transfer/ImportWrites.h"

#include <QStringList>

class QWidget;

namespace store {
class DataSource;
}

class TransferHost {
public:
    // The data sheet's source; its connection() is the open vocabulary's.
    virtual store::DataSource* vocabularySource() const = 0;
    // The full path of the open vocabulary; empty when none is open.
    virtual QString vocabularyPath() const = 0;
    // The test modes, "All" first, as the Test menu lists them.
    virtual QStringList testModeNames() const = 0;
    virtual bool isVocabularyReadOnly() const = 0;
    // Called after an import: the data sheet and the commands offered follow.
    virtual void DataRefresh() = 0;
    virtual void ContextUpdate() = 0;
    // Told once an import from the file named `fileName` has committed, with
    // what it wrote, so the host can offer to take it back.
    virtual void importStored(const QString& fileName, transfer::ImportWrites writes) = 0;
    virtual QWidget* hostWidget() = 0;

protected:
    ~TransferHost() = default;
};
