/*
 * Takes a word list into the vocabulary in two passes that share one plan. Run gets the file name
 * and shows the preview. Its Import button builds an Importer from the choices made there and lets
 * it plan the whole file, then shows the plan's counts as a question. Only an OK hands the same
 * plan to write, whose own counts feed the closing report and whose written items go to the host.
 * Any earlier way out leaves the preview open, so the user can change a choice and import again.
 */
#include "transfer/frmImport.h"
#include "transfer/Importer.h"
#include "transfer/TransferHost.h"

#include "platform/CommonDialog.h"
#include "platform/ErrorBox.h"
#include "platform/Modal.h"
#include "platform/MsgBox.h"
#include "settings/DialogFolder.h"
#include "store/Engine.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProgressDialog>
#include <QPushButton>

// The Import command: the file dialog, the plan of the whole file with its
// report, and the write of that plan with the report of what was stored.

namespace transfer {

namespace {

// A modal progress window for a pass over the file: its Cancel ends the pass.
class FileProgress {
public:
    // The bar counts in thousandths, because the qint64 totals of a pass need not fit the dialog's
    // int range.
    FileProgress(QWidget* owner, const QString& text) : dlg_(text, QCoreApplication::translate("Import", "Cancel"), 0, 1000, owner)
    {
        dlg_.setWindowTitle(QCoreApplication::translate("Import", "Import"));
        dlg_.setWindowModality(Qt::ApplicationModal);
        // A pass expected to end within 400 ms shows no window at all.
        dlg_.setMinimumDuration(400);
        // Without these two, reaching 1000 would hide and reset the window while the pass may
        // still be finishing; it stays until this object's scope ends.
        dlg_.setAutoClose(false);
        dlg_.setAutoReset(false);
        dlg_.setValue(0);
    }
    // The returned function holds a pointer to this object and must not be called after it is
    // gone.
    Progress callback()
    {
        return [this](qint64 done, qint64 total) {
            // 300 of 1200 gives 250 of 1000; a total of 0 shows 0 instead of dividing by it. On a
            // modal dialog setValue also processes events, which is how a click on Cancel gets
            // noticed before the next line asks for it.
            dlg_.setValue(total > 0 ? int(done * 1000 / total) : 0);
            return !dlg_.wasCanceled();
        };
    }

private:
    QProgressDialog dlg_;
};

} // namespace

namespace {

// Czech has three forms of a counted word: its texts name the count after a
// colon, so the two English forms serve every language.
QString count(qint64 n, const char* one, const char* many)
{
    // The texts arrive only marked for translation and are looked up here. A count of 0 takes the
    // plural form.
    return QCoreApplication::translate("Import", n == 1 ? one : many).arg(n);
}

} // namespace

// The line on new entries is there even for a count of 0; the others appear only when their count
// is above zero.
QString ImportReport(const Summary& s, Existing existing, TooLong tooLong)
{
    QStringList lines;
    lines << count(s.added, QT_TRANSLATE_NOOP("Import", "%1 new entry will be added."),
                   QT_TRANSLATE_NOOP("Import", "%1 new entries will be added."));
    if (s.existing > 0) {
        // Only marked here and translated below, where it completes the sentence: one existing
        // headword under Skip reads "1 headword is already in the vocabulary: it is left as it
        // is."
        const char* what = existing == Existing::Merge ? QT_TRANSLATE_NOOP("Import", "new definitions are added to it")
                         : existing == Existing::Skip ? QT_TRANSLATE_NOOP("Import", "it is left as it is")
                                                      : QT_TRANSLATE_NOOP("Import", "it is added as a new entry");
        lines << QCoreApplication::translate("Import", "%1: %2.")
                     .arg(count(s.existing, QT_TRANSLATE_NOOP("Import", "%1 headword is already in the vocabulary"),
                                QT_TRANSLATE_NOOP("Import", "%1 headwords are already in the vocabulary")),
                          QCoreApplication::translate("Import", what));
    }
    if (s.truncated > 0)
        lines << count(s.truncated, QT_TRANSLATE_NOOP("Import", "%1 row is over a limit and is cut to fit."),
                       QT_TRANSLATE_NOOP("Import", "%1 rows are over a limit and are cut to fit."));
    if (s.refused > 0) {
        // Rows can be refused under either choice for long ones; the word "skipped" is used only
        // when the user chose Skip.
        lines << (tooLong == TooLong::Skip
                      ? count(s.refused, QT_TRANSLATE_NOOP("Import", "%1 row is refused and skipped:"),
                              QT_TRANSLATE_NOOP("Import", "%1 rows are refused and skipped:"))
                      : count(s.refused, QT_TRANSLATE_NOOP("Import", "%1 row is refused:"),
                              QT_TRANSLATE_NOOP("Import", "%1 rows are refused:")));
        // With 14 rows refused and listed, ten are named and the last line says "and 4 more."
        const int shown = std::min<int>(10, int(s.refusals.size()));
        for (int i = 0; i < shown; ++i) {
            const Refusal& r = s.refusals[i];
            lines << QCoreApplication::translate("Import", "Line %1%2: %3")
                         .arg(r.line)
                         .arg(r.headword.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(r.headword.left(30)))
                         .arg(r.reason);
        }
        // Measured against the refused count, not the list's length, so the total stays right even
        // if fewer refusals are listed than counted.
        if (s.refused > shown)
            lines << QCoreApplication::translate("Import", "and %1 more.").arg(s.refused - shown);
    }
    lines << QCoreApplication::translate("Import", "Import now?");
    return lines.join(QLatin1Char('\r'));
}

// Takes the summary that write returned, not the plan's, and asks no question.
QString StoredReport(const Summary& s, Existing existing)
{
    QStringList lines;
    lines << count(s.added, QT_TRANSLATE_NOOP("Import", "%1 new entry was added."),
                   QT_TRANSLATE_NOOP("Import", "%1 new entries were added."));
    // Two counted phrases make one sentence, so the first must keep its trailing space: 5
    // definitions and 2 entries give "5 definitions were added to 2 entries already in the
    // vocabulary."
    if (s.merged > 0)
        lines << count(s.mergedDefinitions, QT_TRANSLATE_NOOP("Import", "%1 definition was added to "),
                       QT_TRANSLATE_NOOP("Import", "%1 definitions were added to "))
                     + count(s.merged, QT_TRANSLATE_NOOP("Import", "%1 entry already in the vocabulary."),
                             QT_TRANSLATE_NOOP("Import", "%1 entries already in the vocabulary."));
    // Named only under Skip; merged entries have their own line above.
    if (existing == Existing::Skip && s.existing > 0)
        lines << count(s.existing, QT_TRANSLATE_NOOP("Import", "%1 headword already in the vocabulary was left as it is."),
                       QT_TRANSLATE_NOOP("Import", "%1 headwords already in the vocabulary were left as they are."));
    if (s.truncated > 0)
        lines << count(s.truncated, QT_TRANSLATE_NOOP("Import", "%1 row was cut to fit."),
                       QT_TRANSLATE_NOOP("Import", "%1 rows were cut to fit."));
    if (s.refused > 0)
        lines << count(s.refused, QT_TRANSLATE_NOOP("Import", "%1 row was refused."),
                       QT_TRANSLATE_NOOP("Import", "%1 rows were refused."));
    return lines.join(QLatin1Char('\r'));
}

void frmImport::cmdImport_Click()
{
    store::DataSource* source = host_->vocabularySource();
    if (!source || !source->connection())
        return;
    const QString name = QFileInfo(file_).fileName();
    if (host_->isVocabularyReadOnly()) {
        platform::MsgBox(tr("%1 is read-only. Changes and test results cannot be saved.")
                             .arg(QFileInfo(host_->vocabularyPath()).fileName()),
                         platform::vbInformation, tr("Import"));
        return;
    }
    Importer importer(source->connection(), mapping(), existingChoice(), tooLongChoice());
    // Declared outside the try block because the host and the closing report use it afterwards.
    Summary stored;
    try {
        Plan plan;
        {
            // The inner block ends the progress window and the reader before the question is
            // shown.
            FileProgress progress(this, tr("Checking %1...").arg(name));
            auto reader = openReader();
            plan = importer.plan(*reader, progress.callback());
        }
        if (plan.summary.cancelled)
            return;
        // A plan with an error is never offered for writing: its text goes into the preview and
        // the button is disabled.
        if (!plan.summary.error.isEmpty()) {
            setMessage(plan.summary.error);
            cmdImport->setEnabled(false);
            return;
        }
        if (platform::MsgBox(ImportReport(plan.summary, existingChoice(), tooLongChoice()),
                             platform::vbOKCancel | platform::vbQuestion, tr("Import"))
            != platform::vbOK)
            return;
        {
            FileProgress progress(this, tr("Importing %1...").arg(name));
            stored = importer.write(plan, progress.callback());
        }
        if (stored.cancelled)
            return;   // nothing was stored
        if (stored.stale) {
            platform::MsgBox(tr("Another program changed the vocabulary after %1 was checked. "
                                "Nothing was imported; import again to check it anew.").arg(name),
                             platform::vbExclamation, tr("Import"));
            // The other program's change makes what the host shows out of date, so it is refreshed
            // although nothing was imported.
            host_->DataRefresh();
            return;
        }
    } catch (const store::EngineError& e) {
        host_->DataRefresh();
        platform::ShowEngineError(tr("Cannot import %1.").arg(name), e);
        return;
    }
    // The written items are moved out here, so nothing below may read stored.written; StoredReport
    // uses only the counters.
    host_->importStored(name, std::move(stored.written));
    host_->DataRefresh();
    host_->ContextUpdate();
    platform::MsgBox(StoredReport(stored, existingChoice()), platform::vbInformation, tr("Import"));
    accept();
}

void frmImport::Run(TransferHost* host)
{
    platform::CommonDialog dlg;
    dlg.DialogTitle = tr("Import Words");
    dlg.Filter = tr("Word lists (*.csv;*.tsv;*.txt;*.kvtml)|*.csv;*.tsv;*.txt;*.kvtml|All files (*)|*");
    dlg.Flags = platform::cdlOFNFileMustExist;
    dlg.InitDir = ImportStartFolder(host->vocabularyPath());
    if (!dlg.ShowOpen(host->hostWidget()))
        return;
    // Remembered as soon as a file is chosen, even if the import is then cancelled; leaving the
    // file dialog without a choice changes nothing.
    RememberImportFolder(dlg.FileName);
    frmImport preview(host, dlg.FileName, host->hostWidget());
    platform::ShowModal(&preview);
}

} // namespace transfer
