#pragma once
// The letters outside ASCII that a vocabulary's headwords use, most frequent
// first: the letters a learner's keyboard may lack, put at hand by the
// answer box and the entry window (Ctrl+1 ... Ctrl+9, and the palette).

#include "store/Engine.h"

#include <QString>
#include <QStringList>

namespace store {

// Each letter once, in lower case and composed form (a letter outside the
// basic plane is one entry of two UTF-16 units), most frequent first; of two
// as frequent, the lower code point first.
QStringList CountLetters(const QStringList& headwords);

// How many headwords the count reads at most: a larger file is counted over
// a sample spread across it, so the count never holds up the window.
inline constexpr int LetterSampleSize = 20000;

// The letters of the file open on `conn`, counted on first use and kept for
// that connection until RecountLetters (after an import).
QStringList LettersAtHand(const ConnectionPtr& conn);
void RecountLetters(const ConnectionPtr& conn);

} // namespace store
