#pragma once
// The common file dialog (a window's cDlg): set its properties, then ShowOpen or
// ShowSave. The Qt dialog is always the non-native one so it behaves the same on
// every desktop and under test.

#include <QString>

class QWidget;

namespace platform {

// Flags
inline constexpr int cdlOFNReadOnly = 0x1;
inline constexpr int cdlOFNOverwritePrompt = 0x2;    // save: ask before replacing a file
inline constexpr int cdlOFNHideReadOnly = 0x4;
inline constexpr int cdlOFNPathMustExist = 0x800;
inline constexpr int cdlOFNFileMustExist = 0x1000;   // open: only an existing file

class CommonDialog {
public:
    QString DialogTitle;
    // "description|pattern|description|pattern...", patterns separated by ';':
    // "Microsoft Access Databases (*.mdb)|*.mdb"
    QString Filter;
    // Added to a name typed without an extension (".mdb" or "mdb").
    QString DefaultExt;
    QString InitDir;
    // In: the name the dialog starts with; out: the chosen full path.
    QString FileName;
    int Flags = 0;

    // True when a file was chosen (FileName holds its full path); false when the
    // user cancelled, FileName left as it was.
    bool ShowOpen(QWidget* owner = nullptr);
    bool ShowSave(QWidget* owner = nullptr);

    // The chosen name without its folder.
    QString FileTitle() const;

private:
    bool show(QWidget* owner, bool save);
};

// Qt name filters for a filter text of the form above.
QStringList QtNameFilters(const QString& filter);
// The name with the default extension added when it has none.
QString WithDefaultExt(const QString& name, const QString& defaultExt);

} // namespace platform
