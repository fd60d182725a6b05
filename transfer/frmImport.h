#pragma once
// The import preview: the first rows of a word list as they will be stored,
// with the file's encoding, separator and columns to choose; then a check of
// the whole file, its report, and the import in one transaction.

#include "transfer/Directives.h"
#include "transfer/ImportRules.h"
#include "transfer/TextInput.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTableWidget;
class TransferHost;

namespace transfer {

class frmImport : public QDialog {
    Q_OBJECT
public:
    frmImport(TransferHost* host, const QString& file, QWidget* parent = nullptr);

    // The Import command: asks for a file, then shows the preview modally.
    static void Run(TransferHost* host);

    // The rows the preview shows; the rest of the file is read only by the
    // check and the import.
    static constexpr int kPreviewRows = 20;
    // The columns offered to choose from; the rest are counted.
    static constexpr int kMaxColumns = 50;

    // Controls (objectName as named here).
    QLabel* lblFile = nullptr;
    QComboBox* cboEncoding = nullptr;
    QComboBox* cboSeparator = nullptr;
    QCheckBox* chkHeader = nullptr;
    QCheckBox* chkHtml = nullptr;   // offered when the fields hold HTML
    QComboBox* cboHeadword = nullptr;
    QListWidget* lstDefinitions = nullptr;
    QLabel* lblColumns = nullptr;   // how many columns are not offered
    QLineEdit* txtSplit = nullptr;
    QComboBox* cboTested = nullptr;
    QComboBox* cboCorrect = nullptr;
    QComboBox* cboLastOK = nullptr;
    QComboBox* cboLastTestedOn = nullptr;
    QComboBox* cboStreak = nullptr;
    QTableWidget* grdPreview = nullptr;
    QLabel* lblMessage = nullptr;
    QRadioButton* optMerge = nullptr;
    QRadioButton* optSkip = nullptr;
    QRadioButton* optNew = nullptr;
    QRadioButton* optTruncate = nullptr;
    QRadioButton* optSkipLong = nullptr;
    QPushButton* cmdImport = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdHelp = nullptr;

    Mapping mapping() const;
    Existing existingChoice() const;
    TooLong tooLongChoice() const;

private Q_SLOTS:
    void cmdImport_Click();
    void cmdHelp_Click();
    void options_Change();     // encoding, separator or header: columns read again
    void mapping_Change();     // which column is what: the preview again

private:
    std::unique_ptr<RowReader> openReader() const;
    Encoding encoding() const;
    QChar separator() const;
    void readColumns();
    void fillPreview();
    void setMessage(const QString& text);

    TransferHost* host_;
    QString file_;
    bool kvtml_ = false;
    Detected detected_;
    Directives directives_;   // what a flash-card export says of itself
    QStringList columns_;
    QList<Row> head_;   // the first rows, as read
    bool filling_ = false;
    bool guessed_ = false;      // the columns were guessed once
};

// The report shown before an import stores anything, from its plan, and the
// one shown after it, from what the write stored.
struct Summary;
QString ImportReport(const Summary& s, Existing existing, TooLong tooLong);
QString StoredReport(const Summary& s, Existing existing);

} // namespace transfer
