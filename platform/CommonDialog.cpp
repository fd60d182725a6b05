#include "platform/CommonDialog.h"

#include "platform/Responder.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QScreen>
#include <QTreeView>

#include <algorithm>

namespace platform {

namespace {

QString bareExt(const QString& ext)
{
    QString e = ext.trimmed();
    while (e.startsWith(QLatin1Char('.')))
        e.remove(0, 1);
    return e;
}

// The detail view's columns start at fixed widths that cut the size, type and
// date off; they follow their content, and the name takes the rest.
void fitColumnsToContent(QFileDialog& dlg)
{
    auto* view = dlg.findChild<QTreeView*>(QStringLiteral("treeView"));
    if (!view)
        return;
    QHeaderView* header = view->header();
    header->setStretchLastSection(false);
    for (int i = 0; i < header->count(); ++i)
        header->setSectionResizeMode(i, i == 0 ? QHeaderView::Stretch : QHeaderView::ResizeToContents);
    // Qt's default leaves the names little room beside three fitted columns.
    const QScreen* screen = dlg.screen();
    const int roomy = header->fontMetrics().averageCharWidth() * 110;
    const int width = screen ? std::min(roomy, screen->availableGeometry().width() * 9 / 10) : roomy;
    if (dlg.width() < width)
        dlg.resize(width, dlg.height());
}

} // namespace

QStringList QtNameFilters(const QString& filter)
{
    QStringList out;
    const QStringList parts = filter.split(QLatin1Char('|'));
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString description = parts[i].trimmed();
        QStringList patterns = parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts);
        for (QString& p : patterns)
            p = p.trimmed();
        const QString joined = patterns.join(QLatin1Char(' '));
        // Qt takes the patterns from the parenthesis at the end of the text; a
        // description that already ends with them is shown as written.
        if (description.endsWith(QStringLiteral("(%1)").arg(joined)))
            out.append(description);
        else
            out.append(QStringLiteral("%1 (%2)").arg(description, joined));
    }
    return out;
}

QString WithDefaultExt(const QString& name, const QString& defaultExt)
{
    const QString ext = bareExt(defaultExt);
    if (ext.isEmpty() || name.isEmpty() || !QFileInfo(name).suffix().isEmpty())
        return name;
    return name + QLatin1Char('.') + ext;
}

bool CommonDialog::ShowOpen(QWidget* owner) { return show(owner, false); }
bool CommonDialog::ShowSave(QWidget* owner) { return show(owner, true); }

QString CommonDialog::FileTitle() const { return QFileInfo(FileName).fileName(); }

bool CommonDialog::show(QWidget* owner, bool save)
{
    const bool overwritePrompt = save && (Flags & cdlOFNOverwritePrompt);
    const bool mustExist = !save && (Flags & cdlOFNFileMustExist);
    const QString startDir = !InitDir.isEmpty() ? InitDir
        : (!FileName.isEmpty() && QFileInfo(FileName).isAbsolute()) ? QFileInfo(FileName).absolutePath()
                                                                    : QDir::currentPath();

    Responder& r = Responder::instance();
    if (r.isActive()) {
        FileDialogRecord rec;
        rec.save = save;
        rec.title = DialogTitle;
        rec.filter = Filter;
        rec.defaultExt = DefaultExt;
        rec.initDir = InitDir;
        rec.fileName = FileName;
        rec.flags = Flags;
        rec.overwritePrompt = overwritePrompt;
        rec.mustExist = mustExist;
        const auto answer = r.takeFileAnswer();
        if (!answer) {
            rec.answered = false;
            rec.cancelled = true;
            r.recordUnexpected(QStringLiteral("%1 dialog \"%2\"").arg(save ? QStringLiteral("save") : QStringLiteral("open"), DialogTitle));
        } else if (answer->cancel) {
            rec.cancelled = true;
        } else {
            // The queued text is what the user typed: the dialog completes it.
            const QString typed = WithDefaultExt(answer->path, DefaultExt);
            const QString path = QFileInfo(QDir(startDir), typed).absoluteFilePath();
            if (mustExist && !QFileInfo(path).isFile()) {
                // The real dialog would not accept it; cancelling is the nearest outcome.
                rec.cancelled = true;
                rec.answered = false;
                r.recordUnexpected(QStringLiteral("open dialog \"%1\" requires an existing file: %2").arg(DialogTitle, path));
            } else {
                rec.result = path;
            }
        }
        r.recordFileDialog(rec);
        if (rec.cancelled)
            return false;
        FileName = rec.result;
        return true;
    }

    QFileDialog dlg(owner ? owner : QApplication::activeWindow(), DialogTitle, startDir);
    dlg.setObjectName(QStringLiteral("cDlg"));
    dlg.setOption(QFileDialog::DontUseNativeDialog, true);
    dlg.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dlg.setFileMode(mustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    dlg.setOption(QFileDialog::DontConfirmOverwrite, !overwritePrompt);
    dlg.setWindowModality(Qt::ApplicationModal);
    const QStringList filters = QtNameFilters(Filter);
    if (!filters.isEmpty())
        dlg.setNameFilters(filters);
    dlg.setDefaultSuffix(bareExt(DefaultExt));
    // A full path would take the dialog to the file's own folder; where the
    // caller named a folder to start in, only the name comes along.
    if (!FileName.isEmpty())
        dlg.selectFile(InitDir.isEmpty() ? FileName : QFileInfo(FileName).fileName());
    fitColumnsToContent(dlg);

    const bool hadOverride = QApplication::overrideCursor() != nullptr;
    if (hadOverride)
        QApplication::setOverrideCursor(Qt::ArrowCursor);
    const int rc = dlg.exec();
    if (hadOverride)
        QApplication::restoreOverrideCursor();
    if (rc != QDialog::Accepted || dlg.selectedFiles().isEmpty())
        return false;
    FileName = QFileInfo(dlg.selectedFiles().first()).absoluteFilePath();
    return true;
}

} // namespace platform
