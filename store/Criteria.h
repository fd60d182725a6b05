#pragma once
// Criteria as the program writes them: a field, a comparison and a number or a
// double-quoted text (a double quote inside doubled):
//   ID = 5     Headword = "dům"     Headword >= "x"     Headword LIKE "ab*"
// They are parsed here and turned into SQL with bound parameters, so no typed
// text ever becomes part of a statement.

#include <QString>
#include <QStringList>
#include <QVariant>
#include <vector>

namespace store {

struct Criterion {
    enum Op { Eq, Ne, Lt, Le, Gt, Ge, Like };
    QString field;
    Op op = Eq;
    QVariant value;   // qlonglong, double or QString
};

// Throws EngineError(errSyntax) for anything outside the grammar.
Criterion ParseCriterion(const QString& text);

struct SqlCondition {
    QString sql;                   // a WHERE expression with ? placeholders
    std::vector<QVariant> binds;
};

// Builds the condition over a source with the given fields (the field name is
// checked against them, letter case ignored; throws errUnknownField). Text is
// compared without regard to letter case in every script: through the
// HeadwordSort/HeadwordKey columns when the source has them, else through the
// fold function registered on the connection. In LIKE, * is any rest and ? one
// character; % and _ match themselves.
SqlCondition BuildCondition(const Criterion& c, const QStringList& fields);

} // namespace store
