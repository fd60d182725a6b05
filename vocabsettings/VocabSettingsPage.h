#pragma once
// One page of the Vocabulary Settings dialog: it shows some of the settings
// the file keeps and says which of them the user changed. The dialog writes
// every page's changes together.

#include "store/FileSettings.h"

#include <QStringList>
#include <QWidget>

class VocabSettingsPage : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;

    // Shows the file's settings; `sample` is a sample of its headwords, for
    // examples taken from the vocabulary itself.
    virtual void Load(const store::FileSettings& settings, const QStringList& sample) = 0;
    // What the page changes in `settings` (a null value removes the key);
    // empty when the user changed nothing here.
    virtual store::FileSettings Changes(const store::FileSettings& settings) const = 0;
};
