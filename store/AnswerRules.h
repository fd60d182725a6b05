#pragma once
// The vocabulary's own answer rules: what else, beyond the headword itself,
// a test accepts as its answer. They are the file's (FileInfo rows), so they
// travel with the vocabulary; with none set the answer must be the headword.
// Canonically equivalent text (a letter stored decomposed, e + U+0301, and
// typed composed) is always the same answer.

#include <QString>
#include <QStringList>

namespace store {

enum AnswerRule : unsigned {
    AcceptCase = 1,           // letter case through the file's case folding (ž = Ž)
    AcceptAccents = 2,        // letters without diacritics (ě = e, ß = ss), case kept
    AcceptSpacing = 4,        // ends trimmed, runs of white space as one, typographic ' " - as ASCII
    AcceptAlternatives = 8,   // "a / b" accepts either; "(se) dívat" both with and without "se"
};
using AnswerRules = unsigned;   // a set of AnswerRule
inline constexpr AnswerRules AllAnswerRules = AcceptCase | AcceptAccents | AcceptSpacing | AcceptAlternatives;
// The rules in the order their texts name them.
inline constexpr AnswerRule AnswerRuleOrder[] = {AcceptCase, AcceptAccents, AcceptSpacing, AcceptAlternatives};

// True when `typed` is an accepted answer for `headword` under `rules`.
// An empty answer is never accepted; neither is an empty alternative.
bool AnswerAccepted(const QString& headword, const QString& typed, AnswerRules rules);

struct AnswerVerdict {
    bool right = false;
    // Right: the fewest rules it needed (none when it is the headword itself).
    // Wrong: the fewest rules that are off and would have accepted it, or
    // none when no rule would.
    AnswerRules rules = 0;
};
AnswerVerdict CheckAnswer(const QString& headword, const QString& typed, AnswerRules rules);

// The answers a headword offers under the alternatives rule: the whole
// headword, each part between " / ", and each part with and without its
// optional parts in parentheses. Empty ones are left out.
QStringList AnswerForms(const QString& headword);

// The text as the spacing rule reads it.
QString NormalSpacing(const QString& text);

// An answer that `rule` alone accepts for `headword` though the headword
// itself is not it (for the settings' examples), or empty when the headword
// shows nothing of the rule.
QString ExampleAnswer(const QString& headword, AnswerRule rule);

} // namespace store
