#pragma once
// What the test says about an answer the vocabulary's answer rules decided:
// why a right answer was accepted, and which rule would have accepted a
// wrong one.

#include "store/AnswerRules.h"

#include <QString>

namespace AnswerNotes {

// "Accepted: the accents differ (café)": the rules an accepted answer needed
// and the headword; empty when it needed none.
QString AcceptedNote(store::AnswerRules needed, const QString& headword);

// "Would be right with accents ignored": the rules, off in this vocabulary,
// that would have accepted a wrong answer; empty when none would.
QString WouldBeRight(store::AnswerRules rules);

} // namespace AnswerNotes
