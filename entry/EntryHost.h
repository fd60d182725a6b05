#pragma once
// What the entry and quick find windows work on. The window that owns the
// open vocabulary (the main window) implements it and hands itself to them,
// so these windows never reach for it.

#include <QtGlobal>

#include <optional>

class QWidget;
class QString;

namespace store {
class DataSource;
}

class EntryHost {
public:
    // The sources through which the open vocabulary is read and written.
    // They exist for the host's whole life; with no vocabulary open their
    // recordset() is null.
    virtual store::DataSource* vocabularySource() const = 0;
    virtual store::DataSource* headwordsSource() const = 0;
    virtual store::DataSource* definitionsSource() const = 0;

    // The full path of the open vocabulary; empty when none is open.
    virtual QString vocabularyPath() const = 0;

    // Called after the data changed: the data sheet shows it again, and the
    // commands offered follow what the vocabulary now holds.
    virtual void DataRefresh() = 0;
    virtual void ContextUpdate() = 0;

    // Told of each entry the window stores or deletes, so the host can offer
    // to take it back. entryChanging comes inside the change's transaction,
    // just before the entry `id` is replaced or deleted, while its rows are
    // still there; entryStored once the change is in the file (`oldId` none
    // for an add, `newId` none for a delete).
    virtual void entryChanging(qint32 id) = 0;
    virtual void entryStored(std::optional<qint32> oldId, std::optional<qint32> newId) = 0;

    // The host's own window (brought forward, checked for being minimised,
    // and the owner of the quick find window).
    virtual QWidget* hostWidget() = 0;

protected:
    ~EntryHost() = default;
};
