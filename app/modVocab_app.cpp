/*
 * Small helpers for paths, number comparison and looking up an entry's definitions. The lookup
 * searches the recordset behind the main window's Definitions source instead of opening its own,
 * so that window must exist first.
 */
#include "app/modVocab.h"

#include "app/frmVocab.h"
#include "platform/Help.h"
#include "platform/MsgBox.h"
#include "store/Engine.h"

namespace modVocab {

QString FileTitle(const QString& path)
{
    // Paths here use "/"; names typed or stored elsewhere may use "\".
    const qsizetype cut = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    // With no separator both searches give -1, so the whole text comes back; "a/b\c" cuts at 3 and
    // gives "c", and a trailing separator gives "".
    return path.mid(cut + 1);
}

qint32 MinLong(qint32 a, qint32 b) { return a < b ? a : b; }
qint32 MaxLong(qint32 a, qint32 b) { return a > b ? a : b; }

void ShowInconsistencyMessage()
{
    platform::MsgBox(QStringLiteral("Inconsistency in the Quillon database encountered!\r"
                                    "Exit the application and try compacting the database.\r"
                                    "If the problem persists, contact Quillon technical support."),
                     platform::vbOKOnly | platform::vbCritical | platform::vbMsgBoxHelpButton,
                     QStringLiteral("Application Error"), platform::HelpFile(), 57);
}

QString GetDefinitions(qint32 entryId)
{
    store::Recordset* rs = frmVocab::instance()->Definitions->recordset();
    const QString criterion = QStringLiteral("ID = %1").arg(entryId);
    // The search moves the current row of the shared recordset, and the position is not put back
    // afterwards.
    rs->FindFirst(criterion);
    if (rs->NoMatch()) {
        ShowInconsistencyMessage();
        return QString();
    }
    QString result = rs->field(QStringLiteral("Definition")).toString();
    for (;;) {
        // Continues from the row just read, so the criterion must stay the same; three matches
        // give two CR LF separators and none at the end.
        rs->FindNext(criterion);
        if (rs->NoMatch())
            break;
        result += QLatin1String("\r\n") + rs->field(QStringLiteral("Definition")).toString();
    }
    return result;
}

} // namespace modVocab
