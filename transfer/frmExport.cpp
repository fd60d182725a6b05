/*
 * Runs the two dialogs that take words out of the open vocabulary: one writes a file, the other
 * previews pages and prints them or saves a PDF. Both have an entries combo whose item data is the
 * test mode, empty for the whole vocabulary, and hand that data to the functions that read the
 * entries. Both ways of saving ask for a name, refuse the open vocabulary's own file and only then
 * write. Engine errors raised while exporting or painting are caught and shown here. Screen, paper
 * and PDF get their pages from the same paint().
 */
#include "transfer/frmExport.h"
#include "transfer/Exporter.h"
#include "transfer/HistoryExport.h"
#include "transfer/Printing.h"
#include "transfer/TransferHost.h"

#include "platform/Accessible.h"
#include "platform/CommonDialog.h"
#include "platform/Cursor.h"
#include "platform/ErrorBox.h"
#include "platform/Help.h"
#include "platform/Modal.h"
#include "platform/MsgBox.h"
#include "store/Engine.h"
#include "store/FileFacts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeySequence>
#include <QLabel>
#include <QMainWindow>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QGraphicsView>
#include <QLineEdit>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProgressDialog>
#include <QPushButton>
#include <QToolBar>
#include <QVBoxLayout>

namespace transfer {

namespace {

// What the dialog needs to know about one kind of file. caption and filter are only marked for
// translation in the table and are translated where they are used, in the context "Export"; ext is
// both the default extension and the end of the proposed name.
struct FormatInfo {
    Format format;
    const char* caption;
    const char* filter;
    const char* ext;
};
const FormatInfo kFormats[] = {
    {Format::Csv, QT_TRANSLATE_NOOP("Export", "CSV, comma-separated (UTF-8)"), QT_TRANSLATE_NOOP("Export", "CSV files (*.csv)|*.csv"), "csv"},
    {Format::Tsv, QT_TRANSLATE_NOOP("Export", "TSV, tab-separated (UTF-8)"), QT_TRANSLATE_NOOP("Export", "Tab-separated files (*.tsv;*.txt)|*.tsv;*.txt"), "tsv"},
    {Format::Kvtml, QT_TRANSLATE_NOOP("Export", "KVTML 2.0 (KWordQuiz, Parley)"), QT_TRANSLATE_NOOP("Export", "KVTML files (*.kvtml)|*.kvtml"), "kvtml"},
    {Format::AnswerHistory, QT_TRANSLATE_NOOP("Export", "Answer history (CSV)"), QT_TRANSLATE_NOOP("Export", "CSV files (*.csv)|*.csv"), "csv"},
};

const FormatInfo& formatInfo(int format)
{
    for (const FormatInfo& f : kFormats)
        if (int(f.format) == format)
            return f;
    // A number that is not in the table gives CSV, so callers need no check for a missing row.
    return kFormats[0];
}

// Offered only by a file that keeps the history.
bool hasHistory(TransferHost* host)
{
    // No source, no connection and a probe that throws all count as no history: the dialog still
    // opens and merely lacks that format.
    const store::DataSource* source = host->vocabularySource();
    try {
        return source && source->connection() && store::FileFacts::Probe(source->connection()).answers;
    } catch (const store::EngineError&) {
        return false;
    }
}

// Only the last suffix is dropped: a file "words.2.abc" gives "words.2".
QString baseName(TransferHost* host) { return QFileInfo(host->vocabularyPath()).completeBaseName(); }

// A save onto the open vocabulary's own file replaces it by renaming over it,
// and the open connection goes on writing into the file that is no longer
// there: every entry would be lost at the next start.
bool refuseOpenVocabulary(TransferHost* host, const QString& path, const QString& title)
{
    // The canonical paths resolve links and relative parts, so another route to the same file is
    // recognised too. They are empty for a file that does not exist, hence the test of exists()
    // before they are compared.
    const QFileInfo target(path), open(host->vocabularyPath());
    if (host->vocabularyPath().isEmpty() || !target.exists() || target.canonicalFilePath() != open.canonicalFilePath())
        return false;
    platform::MsgBox(frmExport::tr("%1 is the open vocabulary. Save to another file.").arg(path),
                     platform::vbExclamation, title);
    return true;
}

} // namespace

void FillEntries(QComboBox* box, TransferHost* host)
{
    box->addItem(frmExport::tr("Whole vocabulary"), QString());
    for (const QString& mode : host->testModeNames())
        box->addItem(frmExport::tr("Test mode: %1").arg(mode), mode);
}

// ---------------------------------------------------------------- export

frmExport::frmExport(TransferHost* host, QWidget* parent) : QDialog(parent), host_(host)
{
    setObjectName(QStringLiteral("frmExport"));
    platform::SetWindowHelpTopic(this, 5);
    setWindowTitle(tr("Export Words"));
    cboEntries = new QComboBox(this);
    cboEntries->setObjectName(QStringLiteral("cboEntries"));
    FillEntries(cboEntries, host);
    cboFormat = new QComboBox(this);
    cboFormat->setObjectName(QStringLiteral("cboFormat"));
    // The format's number travels as item data, so the handlers do not depend on the combo's
    // index, which would shift if a format in the middle were left out.
    for (const FormatInfo& f : kFormats)
        if (f.format != Format::AnswerHistory || hasHistory(host))
            cboFormat->addItem(QCoreApplication::translate("Export", f.caption), int(f.format));
    chkFormulas = new QCheckBox(tr("&Guard cells against spreadsheet formulas"), this);
    chkFormulas->setObjectName(QStringLiteral("chkFormulas"));
    chkFormulas->setToolTip(tr("A cell that begins with =, +, -, @, a tab or a line end gets a ' in front, "
                                           "so a spreadsheet shows it as text; Quillon's import takes it away again"));
    chkFormulas->setChecked(true);
    // Connected after the combo is filled, so it does not run for the initial choice; the box
    // starts enabled, which fits CSV, the first item.
    connect(cboFormat, &QComboBox::currentIndexChanged, chkFormulas, [this] {
        chkFormulas->setEnabled(cboFormat->currentData().toInt() != int(Format::Kvtml));
    });
    cmdOK = new QPushButton(tr("&Export..."), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    cmdCancel = new QPushButton(tr("Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));

    auto* form = new QFormLayout;
    form->addRow(tr("E&ntries:"), cboEntries);
    form->addRow(tr("&Format:"), cboFormat);
    form->addRow(QString(), chkFormulas);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    auto* main = new QVBoxLayout(this);
    main->addLayout(form);
    main->addLayout(buttons);
    setFixedSize(sizeHint().expandedTo(QSize(420, 0)));

    // The history is the whole file's: no choice of entries goes with it.
    connect(cboFormat, &QComboBox::currentIndexChanged, this, [this] {
        cboEntries->setEnabled(Format(cboFormat->currentData().toInt()) != Format::AnswerHistory);
    });
    connect(cmdOK, &QPushButton::clicked, this, &frmExport::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Closes the dialog only when the export succeeded. The returns before accept() leave it open with
// its choices, so the user can try another name or format.
void frmExport::cmdOK_Click()
{
    const FormatInfo& info = formatInfo(cboFormat->currentData().toInt());
    const bool history = info.format == Format::AnswerHistory;
    // The disabled entries combo keeps its selection, so for the history its mode is set aside
    // here and stays out of the proposed name.
    const QString mode = history ? QString() : cboEntries->currentData().toString();
    platform::CommonDialog dlg;
    dlg.DialogTitle = tr("Export Words");
    dlg.Filter = QCoreApplication::translate("Export", info.filter);
    dlg.DefaultExt = QLatin1String(info.ext);
    dlg.InitDir = QFileInfo(host_->vocabularyPath()).absolutePath();
    // For a vocabulary "French" this proposes "French.csv", "French - Nouns.csv" for the mode
    // Nouns, or "French - Answer history.csv".
    dlg.FileName = baseName(host_) + (history ? QStringLiteral(" - Answer history")
                                      : mode.isEmpty() ? QString() : QStringLiteral(" - ") + mode)
        + QLatin1Char('.') + QLatin1String(info.ext);
    dlg.Flags = platform::cdlOFNOverwritePrompt | platform::cdlOFNPathMustExist;
    if (!dlg.ShowSave(this) || refuseOpenVocabulary(host_, dlg.FileName, dlg.DialogTitle))
        return;
    QProgressDialog progress(tr("Exporting to %1...").arg(dlg.FileTitle()), tr("Cancel"),
                             0, 1000, this);
    progress.setWindowTitle(tr("Export"));
    progress.setWindowModality(Qt::ApplicationModal);
    progress.setMinimumDuration(400);
    QString error;
    try {
        // Progress is scaled to thousandths because the dialog counts in int: 250 of 2000 gives
        // 125, and a total of 0 gives 0 instead of a division by zero. In a modal progress dialog
        // setValue() also processes events, which is how a click on Cancel is noticed; false then
        // tells the exporter to stop.
        const auto tell = [&progress](qint64 done, qint64 total) {
            progress.setValue(total > 0 ? int(done * 1000 / total) : 0);
            return !progress.wasCanceled();
        };
        const store::ConnectionPtr& conn = host_->vocabularySource()->connection();
        const bool guard = chkFormulas->isChecked();
        const qint64 n = history ? ExportAnswerHistory(conn, dlg.FileName, tell, error, guard)
                                 : Export(conn, mode, info.format, dlg.FileName, baseName(host_), tell, error, guard);
        // A negative result means two things, told apart by error: with a text the writing failed,
        // without one the user cancelled.
        if (n < 0 && !error.isEmpty()) {
            platform::MsgBox(tr("Cannot write %1.\r%2").arg(dlg.FileName, error), platform::vbExclamation,
                             tr("Export"));
            return;
        }
        if (n < 0)
            return;   // cancelled: the file is as it was
    } catch (const store::EngineError& e) {
        platform::ShowEngineError(tr("Cannot export the vocabulary."), e);
        return;
    }
    accept();
}

void frmExport::Run(TransferHost* host)
{
    frmExport dlg(host, host->hostWidget());
    platform::ShowModal(&dlg);
}

// ---------------------------------------------------------------- print

frmPrint::frmPrint(TransferHost* host, QPrinter* printer, QWidget* parent)
    : QPrintPreviewDialog(printer, parent), host_(host)
{
    setObjectName(QStringLiteral("frmPrint"));
    platform::SetWindowHelpTopic(this, 5);
    setWindowTitle(tr("Print %1").arg(QFileInfo(host->vocabularyPath()).fileName()));
    cboEntries = new QComboBox(this);
    cboEntries->setObjectName(QStringLiteral("cboEntries"));
    FillEntries(cboEntries, host);
    mnuSavePdf = new QAction(tr("Save as P&DF..."), this);
    mnuSavePdf->setObjectName(QStringLiteral("mnuSavePdf"));
    // A tool button shows no access key of its own: the dialog holds it.
    mnuSavePdf->setShortcut(QKeySequence(Qt::ALT | Qt::Key_D));
    addAction(mnuSavePdf);
    // A row of their own below the preview's toolbar, which has no room
    // left at a usual width.
    if (auto* inner = findChild<QMainWindow*>()) {
        // The toolkit's dialog keeps its toolbar in an inner main window, found here by its type.
        // Without one this row is left out, and Alt+D still works through the dialog.
        auto* bar = new QToolBar(tr("Entries"), inner);
        bar->setObjectName(QStringLiteral("tbEntries"));
        bar->setMovable(false);
        auto* label = new QLabel(tr("  E&ntries: "), bar);
        label->setBuddy(cboEntries);
        bar->addWidget(label);
        bar->addWidget(cboEntries);
        bar->addSeparator();
        bar->addAction(mnuSavePdf);
        inner->addToolBarBreak();
        inner->addToolBar(bar);
    }
    // The preview's own controls carry no names for a screen reader.
    for (QLineEdit* edit : findChildren<QLineEdit*>())
        if (!qobject_cast<QComboBox*>(edit->parentWidget()) && edit->accessibleName().isEmpty())
            edit->setAccessibleName(tr("Page"));
    for (QGraphicsView* pages : findChildren<QGraphicsView*>()) {
        pages->setAccessibleName(tr("Print preview"));
        platform::SetAccessibleRole(pages, QAccessible::Graphic);
    }
    // Must follow the toolbar above, since it looks for the button that the toolbar made for
    // mnuSavePdf.
    reachByKeyboard();
    auto* preview = findChild<QPrintPreviewWidget*>();
    // updatePreview() makes the preview ask for its pages again, so paint() runs and reads the
    // newly chosen entries.
    connect(cboEntries, &QComboBox::currentIndexChanged, this, [preview] {
        if (preview)
            preview->updatePreview();
    });
    connect(this, &QPrintPreviewDialog::paintRequested, this, &frmPrint::paint);
    connect(mnuSavePdf, &QAction::triggered, this, &frmPrint::mnuSavePdf_Click);
    resize(900, 760);
}

void frmPrint::reachByKeyboard()
{
    // The preview's Print has no access key and, like every tool button, no
    // place in the tab order. It is found by its text as the toolkit words it.
    const QString printText = QCoreApplication::translate("QPrintPreviewDialog", "Print");
    // The first match is kept. The search has to come before setText() below changes the wording;
    // if nothing matches, actPrint stays null and only Save as PDF is set up.
    for (QToolBar* bar : findChildren<QToolBar*>())
        for (QAction* a : bar->actions())
            if (!actPrint && a->text() == printText)
                actPrint = a;
    if (actPrint) {
        actPrint->setObjectName(QStringLiteral("actPrint"));
        actPrint->setText(tr("&Print"));
        // The first shortcut is the one shortcut() returns, so the tip below names Alt+P, while
        // the platform's usual print key works as well.
        actPrint->setShortcuts({QKeySequence(Qt::ALT | Qt::Key_P), QKeySequence::Print});
        addAction(actPrint);
    }
    // After the entries: Save as PDF, then Print.
    QWidget* previous = cboEntries;
    for (QAction* a : {mnuSavePdf, actPrint}) {
        if (!a)
            continue;
        for (QToolBar* bar : findChildren<QToolBar*>())
            if (QWidget* button = bar->widgetForAction(a)) {
                button->setFocusPolicy(Qt::StrongFocus);
                // "&Print" is read out as "Print", and on Windows its tip becomes "Print (Alt+P)".
                button->setAccessibleName(QString(a->text()).remove(QLatin1Char('&')));
                // A tool button underlines no access key: its tip names it.
                a->setToolTip(QStringLiteral("%1 (%2)").arg(QString(a->text()).remove(QLatin1Char('&')),
                                                            a->shortcut().toString(QKeySequence::NativeText)));
                // previous moves on with each button; otherwise both would be placed directly
                // after the combo.
                QWidget::setTabOrder(previous, button);
                previous = button;
            }
    }
}

// Heads the pages and names the PDF document: the file name with its suffix, followed by the mode
// if one is chosen.
QString frmPrint::title() const
{
    const QString mode = cboEntries->currentData().toString();
    const QString file = QFileInfo(host_->vocabularyPath()).fileName();
    return mode.isEmpty() ? file : QStringLiteral("%1 \u2013 %2").arg(file, mode);
}

// Reads the entries anew at each call, so the pages follow the combo. pages_ takes the count
// PaintLines() returns, whether for the preview or for a PDF.
void frmPrint::paint(QPrinter* printer)
{
    try {
        const auto lines = PrintLines(host_->vocabularySource()->connection(), cboEntries->currentData().toString());
        pages_ = PaintLines(printer, lines, title());
    } catch (const store::EngineError& e) {
        platform::ShowEngineError(tr("Cannot print the vocabulary."), e);
    }
}

void frmPrint::mnuSavePdf_Click()
{
    platform::CommonDialog dlg;
    dlg.DialogTitle = tr("Save as PDF");
    dlg.Filter = tr("PDF files (*.pdf)|*.pdf");
    dlg.DefaultExt = QStringLiteral("pdf");
    dlg.InitDir = QFileInfo(host_->vocabularyPath()).absolutePath();
    dlg.FileName = baseName(host_) + QStringLiteral(".pdf");
    dlg.Flags = platform::cdlOFNOverwritePrompt | platform::cdlOFNPathMustExist;
    if (!dlg.ShowSave(this) || refuseOpenVocabulary(host_, dlg.FileName, dlg.DialogTitle))
        return;
    QPrinter pdf(QPrinter::HighResolution);
    pdf.setOutputFormat(QPrinter::PdfFormat);
    pdf.setOutputFileName(dlg.FileName);
    pdf.setDocName(title());
    // Paper size, orientation and margins set in the preview carry over to the PDF.
    pdf.setPageLayout(printer()->pageLayout());
    paint(&pdf);
    // No page painted is taken as a failure to write the file.
    if (pages_ == 0)
        platform::MsgBox(tr("Cannot write %1.").arg(dlg.FileName), platform::vbExclamation,
                         tr("Save as PDF"));
}

void frmPrint::Run(TransferHost* host)
{
    // Declared before the dialog, which keeps a pointer to it, so that it is destroyed after the
    // dialog.
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(QFileInfo(host->vocabularyPath()).fileName());
    printer.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
    frmPrint dlg(host, &printer, host->hostWidget());
    platform::ShowModal(&dlg);
}

} // namespace transfer
