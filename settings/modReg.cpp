/*
 * Looks up machine-wide values by registry-style key path in INI files under the system
 * configuration folders, and works out where the program is installed. A lookup through
 * GetAppRegValue opens the key, reads one value and closes the key again, so a change to the file
 * is seen by a later call. ProgramDir builds on this and falls back to the install prefix, which
 * also adds a folder to the search list. Failures come back as false, an empty string or the
 * caller's default.
 */
#include "settings/modReg.h"
#include "settings/IniNames.h"
#include "settings/SettingsStore.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSettings>
#include <QVariant>

namespace modReg {

// These are defaulted here rather than in the header because unique_ptr needs the complete
// QSettings type to destroy it, and the header only forward-declares it.
RegKey::RegKey() = default;
RegKey::~RegKey() = default;
RegKey::RegKey(RegKey&&) noexcept = default;
RegKey& RegKey::operator=(RegKey&&) noexcept = default;

bool RegKey::isOpen() const
{
    return settings_ != nullptr;
}

QString RegKey::filePath() const
{
    return filePath_;
}

QString AppRegKeyPath()
{
    return QStringLiteral("Software\\Morvane Software\\") + QString::fromLatin1(SettingsAppName);
}

QStringList SystemConfigDirs()
{
    QStringList dirs;
    const QString list = qEnvironmentVariable("XDG_CONFIG_DIRS");
    for (const QString& dir : list.split(u':', Qt::SkipEmptyParts)) {
        // Relative entries are invalid by the XDG rules and would make the
        // file depend on the working folder.
        if (QDir::isAbsolutePath(dir))
            dirs.append(QDir::cleanPath(dir));
    }
    if (dirs.isEmpty())
        dirs.append(QStringLiteral("/etc/xdg"));
    const QString prefix = InstallPrefix();
    if (!prefix.isEmpty()) {
        // After the listed folders, so a packager's or administrator's file wins.
        const QString own = QDir::cleanPath(
            (prefix == u"/usr" ? QStringLiteral("/") : prefix + u'/') + QStringLiteral(QUILLON_SYSCONFDIR "/xdg"));
        // Both sides went through cleanPath, so plain string comparison is enough to keep a folder
        // from being searched twice.
        if (!dirs.contains(own))
            dirs.append(own);
    }
    return dirs;
}

QString InstallPrefixOf(const QString& executablePath)
{
    // Resolves symbolic links, and is empty when the file does not exist.
    const QString real = QFileInfo(executablePath).canonicalFilePath();
    if (real.isEmpty())
        return QString();
    const QString bin = QFileInfo(real).absolutePath();
    const QString binName = QStringLiteral(QUILLON_BINDIR);
    // The leading slash makes the whole folder name match: with "bin", "/opt/sbin" is refused.
    if (!bin.endsWith(u'/' + binName))
        return QString();
    // With "bin", "/usr/local/bin" keeps 14 - 3 - 1 = 10 characters, "/usr/local"; "/bin" keeps
    // none, which stands for the root folder.
    const QString prefix = bin.left(bin.size() - binName.size() - 1);
    return prefix.isEmpty() ? QStringLiteral("/") : prefix;
}

QString InstallPrefix()
{
    // Qt reads /proc/self/exe too, but only once the application exists.
    return InstallPrefixOf(QCoreApplication::instance() ? QCoreApplication::applicationFilePath()
                                                        : QStringLiteral("/proc/self/exe"));
}

QString ProgramDir()
{
    const QString written = GetAppRegValue(QStringLiteral("ProgramDir"), QString());
    if (!written.isEmpty())
        return written;
    const QString prefix = InstallPrefix();
    if (prefix.isEmpty())
        return QString();
    // cleanPath drops the doubled slash that a prefix of "/" produces, and any trailing one, so
    // exactly one is appended.
    const QString share = QDir::cleanPath(prefix + QStringLiteral("/" QUILLON_DATADIR "/quillon")) + u'/';
    return QFileInfo::exists(share + QStringLiteral("vocab.mdn")) ? share : QString();
}

namespace {

// "Software\Morvane Software\Quillon" -> "Morvane Software/Quillon.ini"; empty
// when the path does not name a key below Software or would leave the folder.
QString KeyFileName(const QString& keyPath)
{
    QStringList parts = keyPath.split(QRegularExpression(QStringLiteral("[\\\\/]")));
    while (!parts.isEmpty() && parts.last().isEmpty())
        parts.removeLast();   // a closing backslash names the same key
    if (parts.size() < 2 || parts.first().compare(u"Software", Qt::CaseInsensitive) != 0)
        return QString();
    parts.removeFirst();
    // Splitting took out both kinds of slash, so refusing empty, "." and ".." parts is enough to
    // keep the joined path below the configuration folder.
    for (const QString& part : parts) {
        if (part.isEmpty() || part == u"." || part == u"..")
            return QString();
    }
    return parts.join(u'/') + QStringLiteral(".ini");
}

bool IsTypedValueText(const QString& text)
{
    static const QRegularExpression typed(QStringLiteral("^@[A-Za-z_][A-Za-z0-9_]*\\("));
    return typed.match(text).hasMatch();
}

} // namespace

bool OpenRegKey(RootKey root, const QString& keyPath, RegKey& key)
{
    // Done before any check, so a failed open also leaves the key closed.
    CloseRegKey(key);
    if (root != RootKey::LocalMachine)
        return false;
    const QString fileName = KeyFileName(keyPath);
    if (fileName.isEmpty())
        return false;
    // The first readable file wins outright: a value missing from it is not looked for in later
    // folders.
    for (const QString& dir : SystemConfigDirs()) {
        const QString path = dir + u'/' + fileName;
        const QFileInfo info(path);
        if (info.isFile() && info.isReadable()) {
            key.filePath_ = path;
            key.settings_ = std::make_unique<QSettings>(path, QSettings::IniFormat);
            return true;
        }
    }
    return false;
}

bool QueryRegString(const RegKey& key, const QString& name, QString& value)
{
    if (!key.isOpen() || !IniNames::IsPlainName(name))
        return false;
    // Nothing is ever set on this QSettings, so it never writes the file back.
    const QString stored = IniNames::Matching(key.settings_->childKeys(), name);
    if (stored.isEmpty())
        return false;
    const QVariant read = key.settings_->value(stored);
    if (read.typeId() != QMetaType::QString)
        return false;
    const QString text = read.toString();
    if (IsTypedValueText(text))
        return false;
    value = TrimAtNul(text);
    return true;
}

bool CloseRegKey(RegKey& key)
{
    if (!key.isOpen())
        return false;
    key.settings_.reset();
    key.filePath_.clear();
    return true;
}

QString TrimAtNul(const QString& text)
{
    const qsizetype nul = text.indexOf(QChar(0));
    return nul < 0 ? text : text.left(nul);
}

QString GetAppRegValue(const QString& name, const QString& deflt)
{
    RegKey key;
    if (!OpenRegKey(RootKey::LocalMachine, AppRegKeyPath(), key))
        return deflt;
    QString result;
    // A value that is present but empty counts as found and is returned empty, not replaced by the
    // default.
    if (!QueryRegString(key, name, result))
        result = deflt;
    CloseRegKey(key);
    return result;
}

} // namespace modReg
