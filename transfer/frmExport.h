#pragma once
// The Export and Print commands: which entries (the whole vocabulary or one
// test mode) and, for an export, which kind of file.

#include <QDialog>
#include <QPrintPreviewDialog>

class QCheckBox;
class QComboBox;
class QPushButton;
class QPrinter;
class TransferHost;

namespace transfer {

class frmExport : public QDialog {
    Q_OBJECT
public:
    explicit frmExport(TransferHost* host, QWidget* parent = nullptr);

    // The Export command: this window modally, then the save dialog.
    static void Run(TransferHost* host);

    QComboBox* cboEntries = nullptr;
    QComboBox* cboFormat = nullptr;
    QCheckBox* chkFormulas = nullptr;   // CSV and TSV: guard cells against formulas
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

private Q_SLOTS:
    void cmdOK_Click();

private:
    TransferHost* host_;
};

// The print preview, with the entries to print and "Save as PDF" on its
// toolbar.
class frmPrint : public QPrintPreviewDialog {
    Q_OBJECT
public:
    frmPrint(TransferHost* host, QPrinter* printer, QWidget* parent = nullptr);

    // The Print command.
    static void Run(TransferHost* host);

    QComboBox* cboEntries = nullptr;
    QAction* mnuSavePdf = nullptr;
    QAction* actPrint = nullptr;   // the preview's own Print

    int pageCount() const { return pages_; }

private Q_SLOTS:
    void mnuSavePdf_Click();
    void paint(QPrinter* printer);

private:
    void reachByKeyboard();
    QString title() const;
    TransferHost* host_;
    int pages_ = 0;
};

// The combo's entries: "Whole vocabulary", then every test mode.
void FillEntries(QComboBox* box, TransferHost* host);

} // namespace transfer
