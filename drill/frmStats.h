#pragma once
// The statistics window: every test mode of the open vocabulary with the
// number of entries its query returns, counted once when the window opens.
// Any number of them may be open, each with the counts of its moment; they
// keep showing them when the vocabulary is closed.
//
// A mode whose query fails, or runs over the engine's budget, is listed with
// "—" and the reason as the row's tooltip: one bad mode does not keep the
// window from showing the others.

#include "platform/Placement.h"

#include <QDialog>
#include <QStringList>

class QPushButton;
class QTreeWidget;

namespace store {
class DataSource;
}

class frmStats : public QDialog {
    Q_OBJECT
public:
    // `owner` is the main window it is placed by.
    explicit frmStats(QWidget* owner);
    ~frmStats() override;

    // Captions the window with the vocabulary's file name, places it by its
    // owner and counts each of `modes`, in order, through `source` (any data
    // source of the open vocabulary; it is neither moved nor refreshed).
    void Form_Load(const QString& vocabularyPath, const QStringList& modes, store::DataSource& source);

    QRect twipsGeometry(const QWidget* control) const { return placement_.twipsGeometry(control); }

    // The text a mode's row shows in place of a count it could not take.
    static QString NoCount();

    QTreeWidget* TestModes = nullptr;
    QPushButton* cmdOK = nullptr;

private Q_SLOTS:
    void cmdOK_Click();

private:
    void FitColumns();

    platform::Placement placement_;
};

// The Statistics command: a new statistics window over `owner`, shown
// without waiting.
frmStats* ShowStats(QWidget* owner, const QString& vocabularyPath, const QStringList& modes,
                    store::DataSource& source);
