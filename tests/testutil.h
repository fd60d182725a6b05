#pragma once
// Shared fixtures: real vocabulary files copied from the real template.

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>
#include <utility>
#include <vector>

class QWidget;
class frmVocab;

namespace testutil {

// An entry to put into a fixture vocabulary: a headword and its definitions.
struct Entry {
    QString headword;
    QStringList definitions;
};

// The built template (vocab.mdn) of this build tree.
QString templatePath();

// Copies the template to dir/name and adds the entries, in order (their IDs
// are 1, 2, ... in that order). Returns the file's path.
QString makeVocabulary(const QTemporaryDir& dir, const QString& name,
                       const std::vector<Entry>& entries = {});

// Writes a file with the given bytes (for files that are not vocabularies).
QString writeFile(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes);

// Runs one SQL script on a file through the program's own connection.
void execSql(const QString& path, const QString& sql);

// Runs `sql` as another program would, on a connection of its own outside the
// program's engine: in one immediate transaction, waiting at most `busyMs` for
// the file's lock. Returns SQLite's result code (SQLITE_OK once committed;
// anything else leaves the file as it was).
int writeAsAnotherProgram(const QString& path, const QString& sql, int busyMs);

// Removes the per-user settings file, so a test starts from an empty store.
void clearSettings();

// Types one key per character through the real key path, any script: into
// `w`, or (null) into whatever has the keyboard focus at each key, as the
// keyboard alone does. "\n" is the Enter key.
void typeKeys(QWidget* w, const QString& text);

// Counts the commits of one file from now on: each time a new version of it
// is renamed over it, as every atomic writer does.
class FileCommits {
public:
    explicit FileCommits(const QString& file);
    ~FileCommits();
    FileCommits(const FileCommits&) = delete;
    FileCommits& operator=(const FileCommits&) = delete;
    int count();   // commits seen so far

private:
    int fd_ = -1;
    QString name_;
    int count_ = 0;
};

// Makes `file` one the program may not write, until destroyed: its write
// permission is taken away, and with `folderToo` the file stays writable but
// its folder does not (no journal can be made there). Run as root, whom
// permissions do not stop, the process also becomes the user "nobody" until
// then (its saved user stays root), and the folders above are opened for it.
class NotWritable {
public:
    NotWritable(const QString& file, bool folderToo);
    ~NotWritable();
    NotWritable(const NotWritable&) = delete;
    NotWritable& operator=(const NotWritable&) = delete;

private:
    QString file_;
    QString folder_;
    bool folderToo_;
    bool wasRoot_;
    unsigned folderMode_ = 0755;
};

// A main window that is closed as on exit (Form_Unload) and then deleted.
struct WindowDeleter {
    void operator()(frmVocab* w) const;
};
using Window = std::unique_ptr<frmVocab, WindowDeleter>;

// A main window loaded as at start-up with the given command line, not shown.
Window loadWindow(const QString& commandLine = QString());

// From an empty settings store: a main window with `path` opened from its
// command line, shown and exposed.
Window openShown(const QString& path);

// Holds every slot of the program's keyset readers, so a background read
// stands still where it is until let go (from any thread, at the latest after
// a few seconds: a find that waited for the keys then ends, late, and fails
// its test rather than hanging it). The count of the data sheet's rows and
// its keys read from the end are not held.
class HeldReaders {
public:
    HeldReaders();
    ~HeldReaders();
    HeldReaders(const HeldReaders&) = delete;
    HeldReaders& operator=(const HeldReaders&) = delete;
    void release();

private:
    struct State;
    std::unique_ptr<State> state_;
};

} // namespace testutil
