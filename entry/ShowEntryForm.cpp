#include "entry/ShowEntryForm.h"

#include "entry/EntryHost.h"
#include "entry/frmAdd.h"
#include "platform/Forms.h"
#include "platform/Modal.h"
#include "platform/MsgBox.h"
#include "store/Engine.h"
#include "store/modVocab.h"

#include <QPointer>

namespace modVocab {

namespace {

bool isNull(const QVariant& v) { return !v.isValid() || v.isNull(); }

// A Null equals nothing, Null included: requests for new entries never match.
bool sameEntry(const QVariant& a, const QVariant& b)
{
    if (isNull(a) || isNull(b))
        return false;
    bool okA = false;
    bool okB = false;
    const qlonglong x = a.toLongLong(&okA);
    const qlonglong y = b.toLongLong(&okB);
    return okA && okB && x == y;
}

} // namespace

void ShowEntryForm(EntryHost& host, const QVariant& EntryID, qint16 Modal)
{
    // Nothing typed into an entry window could be stored: say so before the
    // user types it.
    if (const store::DataSource* heads = host.headwordsSource(); heads && heads->isReadOnly()) {
        platform::MsgBox(ReadOnlyText(host.vocabularyPath()), platform::vbInformation);
        return;
    }
    for (QWidget* w : platform::Forms()) {
        if (w->objectName() != QLatin1String("frmAdd"))
            continue;
        auto* form = qobject_cast<frmAdd*>(w);
        // A window left open from another vocabulary edits another entry.
        if (!form || !sameEntry(form->EntryID, EntryID) || !form->isOnItsVocabulary())
            continue;
        if (Modal == 1) {
            platform::MsgBox(frmAdd::tr("The headword is being edited in another window.\r\n"
                                        "Please make your changes after you've finished testing."),
                             platform::vbOKOnly | platform::vbInformation);
            return;
        }
        if (form->isMinimized())
            form->showNormal();
        form->show();
        form->raise();
        form->activateWindow();
        return;
    }

    auto* form = new frmAdd(host);
    form->EntryID = isNull(EntryID) ? QVariant() : EntryID;
    form->Form_Load();
    if (Modal == 1) {
        platform::ShowModal(form);
    } else {
        form->show();
        // A new window takes the keyboard, also where no window manager
        // hands it the focus.
        form->activateWindow();
    }
}

} // namespace modVocab
