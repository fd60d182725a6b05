#pragma once
// What the test window works on. The window that owns the open vocabulary (the
// main window) implements it and hands itself to the test window, so the
// testing windows never reach for it.

#include <QStringList>
#include <QtGlobal>

class QWidget;

namespace store {
class DataSource;
}

class TestHost {
public:
    // The source the test walks (pointed at each mode in turn) and the one
    // the entries' definitions are read from. They exist for the host's whole
    // life; with no vocabulary open their recordset() is null.
    virtual store::DataSource* testWordsSource() const = 0;
    virtual store::DataSource* definitionsSource() const = 0;

    // The names of the test modes, in the order the Test menu lists them.
    virtual QStringList testModeNames() const = 0;

    // True when the open vocabulary cannot be written: answers are checked
    // and counted, but nothing is stored.
    virtual bool isVocabularyReadOnly() const = 0;

    // Opens the entry for editing modally and returns when the user is done
    // (or says, when another window already edits it, that it is busy).
    virtual void editEntryModally(qint32 entryId) = 0;

protected:
    ~TestHost() = default;
};
