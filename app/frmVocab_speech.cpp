// The main window's Speak: F8 says the data sheet's current headword and
// Shift+F8 its entry's definitions, each in the language the vocabulary names
// for it; the toolbar button `speak` says the headword. Where no voice can
// speak the headwords the button is disabled and its tooltip says why.

#include "app/frmVocab.h"

#include "settings/Speaking.h"
#include "store/Engine.h"
#include "store/SpeechSettings.h"
#include "platform/Icons.h"
#include "store/modVocab.h"

#include <QAction>
#include <QToolBar>

namespace {
const QString SpeakKey = QStringLiteral("speak");
} // namespace

void frmVocab::buildSpeech()
{
    QAction* a = Toolbar1->addAction(platform::ToolbarIcon(SpeakKey), tr("Speak"));
    a->setObjectName(SpeakKey);
    a->setData(SpeakKey);
    a->setToolTip(tr("Speak"));
    a->setVisible(false);
    settings::AddSpeakKeys(this, [this] { Speak(false); }, [this] { Speak(true); });
}

void frmVocab::SpeakUpdate()
{
    QAction* button = toolbarButton(SpeakKey);
    const bool open = !VocabPath.isEmpty();
    button->setVisible(open);
    if (!open)
        return;
    const QString reason =
        settings::SpeechUnavailable(store::ReadSpeechSettings(Vocabulary->connection()).headwordLanguage);
    button->setEnabled(reason.isEmpty());
    button->setToolTip(reason.isEmpty() ? tr("Speak") : tr("Speak: %1").arg(reason));
}

void frmVocab::Speak(bool definitions)
{
    if (VocabPath.isEmpty())
        return;
    store::Recordset* rs = Vocabulary->recordset();
    if (!rs || rs->isEOF())
        return;
    try {
        if (!definitions) {
            settings::SpeakHeadword(Vocabulary, rs->field(QStringLiteral("Headword")).toString());
            return;
        }
        store::Recordset* defs = Definitions->recordset();
        if (!defs)
            return;
        const std::optional<QString> text = modVocab::GetDefinitions(*defs, rs->field(QStringLiteral("ID")).toInt());
        if (text)
            settings::SpeakDefinitions(Vocabulary, *text);
    } catch (const store::EngineError&) {
        // The row went away under the sheet: there is nothing to say.
    }
}
