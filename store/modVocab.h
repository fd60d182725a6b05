#pragma once
#include <QString>

namespace modVocab {

// Doubles every double quote, so a text can stand between double quotes in a
// criterion.
QString DoubleQuotes(const QString& text);

} // namespace modVocab
