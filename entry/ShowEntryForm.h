#pragma once
// The one way to ask for an entry window.

#include <QVariant>
#include <QtGlobal>

class EntryHost;

namespace modVocab {

// EntryID is an entry ID or a null QVariant for a new entry; Modal 1 shows
// the window modally (from a test) and returns when it closes, 0 modeless.
// A window already editing that entry of the host's vocabulary is brought
// forward instead (or, when modal, refused with a message).
void ShowEntryForm(EntryHost& host, const QVariant& EntryID, qint16 Modal);

} // namespace modVocab
