#pragma once
// The learner's own language: the program's catalogue and Qt's own (its
// standard buttons and dialogs) for a locale, from `folder` and Qt's
// translations folder. No catalogue fits the C locale or English, and the
// written English texts show.

#include <QLocale>
#include <QString>

// Installs both catalogues that exist for the locale and returns how many;
// those installed by an earlier call are removed first.
int LoadTranslations(const QString& folder, const QLocale& locale = QLocale());
