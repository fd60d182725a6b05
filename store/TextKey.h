#pragma once
#include <QString>

// The two derived keys of a headword that the vocabulary file stores beside it
// (see res/vocab.sql). Both are pure functions of the text, so the file and the
// program always agree on them.
namespace store {

// The version of the rule below. A file stamps the version its keys were made
// by, and keys of an older rule are made again when it is opened, so raise
// this whenever FoldKey or SortKey would give a different key for any text.
// 1: the first rule; 2: ß, æ, œ, þ and ı filed beside their base letters.
constexpr int kKeyRule = 2;

// Letter case folded in every script, accents kept, in composed form:
// "Žába" and "žÁBA" give the same key, "dum" and "dům" do not.
QString FoldKey(const QString& text);

// Letters without diacritics and case, then U+0001, then FoldKey: sorts dům
// beside dum and before dunaj, and equal FoldKeys give equal sort keys.
QString SortKey(const QString& text);

// The text without its diacritics, by the sort key's letter table (ě = e,
// ø = o, ß = ss, æ = ae), letter case kept: "Dům" gives "Dum".
QString WithoutAccents(const QString& text);

// The part of a SortKey before its U+0001, for prefix ranges.
QString SortBase(const QString& text);

// The first text that sorts after every SortKey beginning with `base`.
QString SortPrefixEnd(const QString& base);

} // namespace store
