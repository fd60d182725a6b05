/*
 * Turns a set of answer rules into one translated sentence for the learner. Both public functions
 * return an empty string for an empty set, then collect one phrase per rule and let listed() join
 * those that share a verb. No state is kept; one sentence names what differed in an accepted
 * answer, the other what would have to be ignored to accept a wrong one.
 */
#include "drill/AnswerNotes.h"

#include <QCoreApplication>
#include <QStringList>

namespace AnswerNotes {

namespace {

// "a", "a and b", "a, b and c".
QString listed(const QStringList& items)
{
    if (items.size() <= 1)
        return items.value(0);
    // Both texts go in with one arg() call, which does not look for place markers inside text it
    // has just inserted.
    return QCoreApplication::translate("AnswerNotes", "%1 and %2").arg(QStringList(items.mid(0, items.size() - 1)).join(QStringLiteral(", ")),
                               items.last());
}

} // namespace

QString AcceptedNote(store::AnswerRules needed, const QString& headword)
{
    if (!needed)
        return QString();
    QStringList reasons;
    if (needed & store::AcceptAlternatives)
        reasons << QCoreApplication::translate("AnswerNotes", "another form of the answer");
    QStringList differing;
    if (needed & store::AcceptCase)
        differing << QCoreApplication::translate("AnswerNotes", "the letter case");
    if (needed & store::AcceptAccents)
        differing << QCoreApplication::translate("AnswerNotes", "the accents");
    if (needed & store::AcceptSpacing)
        differing << QCoreApplication::translate("AnswerNotes", "the spacing");
    if (!differing.isEmpty()) {
        // "the accents differ", but "the letter case differs".
        const bool one = differing.size() == 1 && !(needed & store::AcceptAccents);
        // Case and spacing together give "the letter case and the spacing differ"; spacing alone
        // gives "the spacing differs".
        reasons << (one ? QCoreApplication::translate("AnswerNotes", "%1 differs") : QCoreApplication::translate("AnswerNotes", "%1 differ")).arg(listed(differing));
    }
    // The headword is shown composed, and a %1 inside it survives because both values are
    // substituted in one pass.
    return QCoreApplication::translate("AnswerNotes", "Accepted: %1 (%2)")
        .arg(reasons.join(QStringLiteral(", ")), headword.normalized(QString::NormalizationForm_C));
}

QString WouldBeRight(store::AnswerRules rules)
{
    if (!rules)
        return QString();
    QStringList ignored;
    if (rules & store::AcceptCase)
        ignored << QCoreApplication::translate("AnswerNotes", "letter case");
    if (rules & store::AcceptAccents)
        ignored << QCoreApplication::translate("AnswerNotes", "accents");
    if (rules & store::AcceptSpacing)
        ignored << QCoreApplication::translate("AnswerNotes", "spacing");
    QStringList parts;
    if (!ignored.isEmpty())
        parts << QCoreApplication::translate("AnswerNotes", "%1 ignored").arg(listed(ignored));
    if (rules & store::AcceptAlternatives)
        parts << QCoreApplication::translate("AnswerNotes", "alternatives accepted");
    // At most two parts exist, so case plus alternatives reads "letter case ignored and
    // alternatives accepted".
    return QCoreApplication::translate("AnswerNotes", "Would be right with %1").arg(parts.size() == 2 ? QCoreApplication::translate("AnswerNotes", "%1 and %2").arg(parts[0], parts[1]) : parts.value(0));
}

} // namespace AnswerNotes
