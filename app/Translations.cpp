#include "app/Translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include <memory>

int LoadTranslations(const QString& folder, const QLocale& locale)
{
    static std::unique_ptr<QTranslator> ours;
    static std::unique_ptr<QTranslator> qt;
    for (auto* t : {&ours, &qt})
        if (*t) {
            QCoreApplication::removeTranslator(t->get());
            t->reset();
        }
    int loaded = 0;
    // Qt's catalogue alone would give a program still in English Czech
    // buttons; it is taken only where the program has its own.
    auto mine = std::make_unique<QTranslator>();
    if (!mine->load(locale, QStringLiteral("quillon"), QStringLiteral("_"), folder))
        return 0;
    QCoreApplication::installTranslator(mine.get());
    ours = std::move(mine);
    ++loaded;
    auto base = std::make_unique<QTranslator>();
    if (base->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                   QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(base.get());
        qt = std::move(base);
        ++loaded;
    }
    return loaded;
}
