#include "drill/AnswerNotes.h"

#include <QStringList>

namespace AnswerNotes {

namespace {

// "a", "a and b", "a, b and c".
QString listed(const QStringList& items)
{
    if (items.size() <= 1)
        return items.value(0);
    return QStringList(items.mid(0, items.size() - 1)).join(QStringLiteral(", ")) + QStringLiteral(" and ")
         + items.last();
}

} // namespace

QString AcceptedNote(store::AnswerRules needed, const QString& headword)
{
    if (!needed)
        return QString();
    QStringList reasons;
    if (needed & store::AcceptAlternatives)
        reasons << QStringLiteral("another form of the answer");
    QStringList differing;
    if (needed & store::AcceptCase)
        differing << QStringLiteral("the letter case");
    if (needed & store::AcceptAccents)
        differing << QStringLiteral("the accents");
    if (needed & store::AcceptSpacing)
        differing << QStringLiteral("the spacing");
    if (!differing.isEmpty()) {
        // "the accents differ", but "the letter case differs".
        const bool one = differing.size() == 1 && !(needed & store::AcceptAccents);
        reasons << listed(differing) + (one ? QStringLiteral(" differs") : QStringLiteral(" differ"));
    }
    return QStringLiteral("Accepted: ") + reasons.join(QStringLiteral(", ")) + QStringLiteral(" (")
         + headword.normalized(QString::NormalizationForm_C) + QLatin1Char(')');
}

QString WouldBeRight(store::AnswerRules rules)
{
    if (!rules)
        return QString();
    QStringList ignored;
    if (rules & store::AcceptCase)
        ignored << QStringLiteral("letter case");
    if (rules & store::AcceptAccents)
        ignored << QStringLiteral("accents");
    if (rules & store::AcceptSpacing)
        ignored << QStringLiteral("spacing");
    QStringList parts;
    if (!ignored.isEmpty())
        parts << listed(ignored) + QStringLiteral(" ignored");
    if (rules & store::AcceptAlternatives)
        parts << QStringLiteral("alternatives accepted");
    return QStringLiteral("Would be right with ") + parts.join(QStringLiteral(" and "));
}

} // namespace AnswerNotes
