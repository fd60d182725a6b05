/*
 * Tells KVTML from delimited text and holds what the row readers share: opening the file, with a
 * failure put into error_ as a translated sentence, and the position reached.
 */
#include "transfer/TextInput.h"

#include <QCoreApplication>

#include <QFileInfo>

namespace transfer {

QString TooManyFieldsRefusal()
{
    return QCoreApplication::translate("Import", "the row has more than %1 fields").arg(kMaxFields);
}

bool IsKvtml(const QString& path, const QByteArray& head)
{
    // The suffix alone is enough, in upper or lower case; other names need the tag within head.
    if (QFileInfo(path).suffix().compare(QLatin1String("kvtml"), Qt::CaseInsensitive) == 0)
        return true;
    return head.contains("<kvtml");
}

// ---------------------------------------------------------------- reader

qint64 RowReader::bytesRead() const { return file_.isOpen() ? file_.pos() : 0; }

bool RowReader::openFile(const QString& path)
{
    file_.setFileName(path);
    if (!file_.open(QIODevice::ReadOnly)) {
        error_ = QCoreApplication::translate("Import", "The file cannot be read: %1.").arg(file_.errorString());
        return false;
    }
    return true;
}


} // namespace transfer
