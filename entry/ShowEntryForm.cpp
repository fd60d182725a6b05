#include "app/modVocab.h"

namespace modVocab {

void ShowEntryForm(const QVariant&, qint16) {}

} // namespace modVocab
