#pragma once
// Large vocabularies for the benchmark, built from the real template and kept
// in a cache folder so that later runs start at once.

#include <QString>
#include <QtGlobal>

namespace bench {

struct VocabularyFile {
    QString path;
    qint64 headwords = 0;
    qint64 definitions = 0;
    bool built = false;       // false: taken from the cache
    double seconds = 0;       // time to build or to check the cached file
};

// The cached file for `definitions` definitions in `cacheDir`, or an empty
// string when it is missing or was built from another schema than the
// template's. Throws std::runtime_error when it cannot be read to tell.
QString cachedVocabulary(const QString& templatePath, const QString& cacheDir, qint64 definitions);

// Builds the vocabulary into the cache unless a valid one is there. Throws
// store::EngineError or std::runtime_error.
VocabularyFile ensureVocabulary(const QString& templatePath, const QString& cacheDir, qint64 definitions);

} // namespace bench
