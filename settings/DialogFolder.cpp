/*
 * Picks the folder a file dialog opens in by trying candidates in turn and skipping those that are
 * not existing folders, and stores the folder of a confirmed file for later. The import pair has a
 * setting of its own, but falls back on the general choice and updates the general setting as
 * well. Empty paths store nothing.
 */
#include "settings/DialogFolder.h"

#include "settings/SettingKeys.h"
#include "settings/SettingsStore.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

bool isFolder(const QString& path) { return !path.isEmpty() && QFileInfo(path).isDir(); }

} // namespace

QString DialogStartFolder(const QString& openVocabulary)
{
    if (!openVocabulary.isEmpty()) {
        const QString folder = QFileInfo(openVocabulary).absolutePath();
        if (isFolder(folder))
            return folder;
    }
    // A relative value would resolve against the working folder, so it is refused even if such a
    // folder exists.
    const QString last = GetSetting(SettingKeys::LastFolder, QString());
    if (QDir::isAbsolutePath(last) && isFolder(last))
        return QDir::cleanPath(last);
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return isFolder(documents) ? documents : QDir::homePath();
}

void RememberDialogFolder(const QString& chosenPath)
{
    if (chosenPath.isEmpty())
        return;
    SaveSetting(SettingKeys::LastFolder, QFileInfo(chosenPath).absolutePath());
}

QString ImportStartFolder(const QString& openVocabulary)
{
    const QString last = GetSetting(SettingKeys::ImportFolder, QString());
    if (QDir::isAbsolutePath(last) && isFolder(last))
        return QDir::cleanPath(last);
    return DialogStartFolder(openVocabulary);
}

void RememberImportFolder(const QString& chosenPath)
{
    if (chosenPath.isEmpty())
        return;
    RememberDialogFolder(chosenPath);
    SaveSetting(SettingKeys::ImportFolder, QFileInfo(chosenPath).absolutePath());
}
