/*
 * Builds a check box and an explaining line for each answer rule from one table, and turns the
 * file's settings into ticks and back. Load reads the rules as a set of bits, ticks the boxes and
 * rewrites each line with an example found among the sample headwords. Changes gathers the ticks
 * into bits again and hands them to the store together with the settings. Both directions reach
 * the widgets through box() and line(), which rely on the constructor having filled the named
 * members.
 */
#include "vocabsettings/AnswersPage.h"

#include "platform/Twips.h"
#include "store/FileSettings.h"

#include <QCheckBox>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// The texts are kept as untranslated literals because the table is static; tr is applied when a
// page is built or a line is written.
struct RuleCaption {
    store::AnswerRule rule;
    const char* name;      // objectName suffix: chk<name>, lbl<name>
    const char* caption;
    const char* accepts;
};

// The context "AnswersPage" has to match the class whose tr looks these strings up, or the
// translations are not found. A new rule needs a row here and a case in the constructor, in box()
// and in line().
const RuleCaption Captions[] = {
    {store::AcceptCase, "AcceptCase", QT_TRANSLATE_NOOP("AnswersPage", "Ignore letter &case"),
     QT_TRANSLATE_NOOP("AnswersPage", "Capital and small letters count as the same letter, in every script.")},
    {store::AcceptAccents, "AcceptAccents", QT_TRANSLATE_NOOP("AnswersPage", "Ignore acc&ents"),
     QT_TRANSLATE_NOOP("AnswersPage", "Letters count without their accents, as the data sheet files them: e for \u011B, o for \u00F8, "
     "ss for \u00DF, ae for \u00E6. Letter case still counts unless it is ignored too.")},
    {store::AcceptSpacing, "AcceptSpacing", QT_TRANSLATE_NOOP("AnswersPage", "Ignore &spacing"),
     QT_TRANSLATE_NOOP("AnswersPage", "Spaces at the ends do not count, a run of spaces, tabs or no-break spaces counts as one, and "
     "typographic apostrophes, quotes and dashes count as ' \" and -.")},
    {store::AcceptAlternatives, "AcceptAlternatives", QT_TRANSLATE_NOOP("AnswersPage", "Accept a&lternatives"),
     QT_TRANSLATE_NOOP("AnswersPage", "In a headword, \" / \" separates answers that are each right (colour / color), and a part in "
     "parentheses may be left out ((se) d\u00EDvat takes d\u00EDvat). Without it, km/h and every "
     "other headword are taken as written.")},
};

// A typed answer as the example shows it: quoted, so a space at its end or a
// doubled one is seen.
QString quoted(const QString& text) { return QStringLiteral("\u201C") + text + QStringLiteral("\u201D"); }

} // namespace

AnswersPage::AnswersPage(QWidget* parent) : VocabSettingsPage(parent)
{
    setObjectName(QStringLiteral("pageAnswers"));
    auto* layout = new QVBoxLayout(this);
    auto* intro = new QLabel(tr("A test accepts the headword itself, and besides it:"), this);
    intro->setObjectName(QStringLiteral("lblAnswersIntro"));
    layout->addWidget(intro);
    for (const RuleCaption& c : Captions) {
        auto* chk = new QCheckBox(tr(c.caption), this);
        chk->setObjectName(QStringLiteral("chk") + QLatin1String(c.name));
        auto* lbl = new QLabel(this);
        lbl->setObjectName(QStringLiteral("lbl") + QLatin1String(c.name));
        lbl->setWordWrap(true);
        lbl->setIndent(platform::TwipsToPx(300));
        // Roughly the width of the tab, so the lines wrap instead of
        // widening the dialog.
        lbl->setMinimumWidth(platform::TwipsToPx(5700));
        lbl->setMaximumWidth(platform::TwipsToPx(6300));
        // Load puts headwords into this label; as plain text, one that looks like markup is shown
        // as written.
        lbl->setTextFormat(Qt::PlainText);
        chk->setAccessibleDescription(tr(c.accepts));
        layout->addWidget(chk);
        layout->addWidget(lbl);
        // Files the pair under its named members, which stay null for a rule without a case here.
        switch (c.rule) {
        case store::AcceptCase: chkAcceptCase = chk; lblAcceptCase = lbl; break;
        case store::AcceptAccents: chkAcceptAccents = chk; lblAcceptAccents = lbl; break;
        case store::AcceptSpacing: chkAcceptSpacing = chk; lblAcceptSpacing = lbl; break;
        case store::AcceptAlternatives: chkAcceptAlternatives = chk; lblAcceptAlternatives = lbl; break;
        }
    }
    layout->addStretch(1);
}

// Load and Rules use the result without a null test, so each rule in store::AnswerRuleOrder must
// have its case and its row in Captions.
QCheckBox* AnswersPage::box(store::AnswerRule rule) const
{
    switch (rule) {
    case store::AcceptCase: return chkAcceptCase;
    case store::AcceptAccents: return chkAcceptAccents;
    case store::AcceptSpacing: return chkAcceptSpacing;
    case store::AcceptAlternatives: return chkAcceptAlternatives;
    }
    return nullptr;
}

QLabel* AnswersPage::line(store::AnswerRule rule) const
{
    switch (rule) {
    case store::AcceptCase: return lblAcceptCase;
    case store::AcceptAccents: return lblAcceptAccents;
    case store::AcceptSpacing: return lblAcceptSpacing;
    case store::AcceptAlternatives: return lblAcceptAlternatives;
    }
    return nullptr;
}

// Keeps the example of the lowest-ranked headword, the earliest one on a tie. For the spacing
// rule, a sample of "dum", "na shledanou" and "s'il" ranks 2, 1 and 0: each replaces the one
// before, provided it yields an example, and the search stops at the 0.
QString AnswersPage::RuleText(store::AnswerRule rule, const QStringList& sample)
{
    QString text;
    for (const RuleCaption& c : Captions)
        if (c.rule == rule)
            text = tr(c.accepts);
    // Any headword shows the spacing rule with a space at its end; one with
    // an apostrophe, a dash or a space inside shows it better.
    auto rank = [rule](const QString& h) {
        // Without a preference all headwords rank 0, so the first that yields an example ends the
        // search.
        if (rule != store::AcceptSpacing)
            return 0;
        if (h.contains(u'\'') || h.contains(u'-'))
            return 0;
        return h.contains(u' ') ? 1 : 2;
    };
    QString best, bestHeadword;
    // One above the worst rank, so even a headword of rank 2 can be taken.
    int bestRank = 3;
    for (const QString& headword : sample) {
        const int r = rank(headword);
        // Tested before the example is made, so no work goes into a headword that could not win.
        if (r >= bestRank)
            continue;
        const QString example = store::ExampleAnswer(headword, rule);
        if (example.isEmpty())
            continue;
        best = example;
        bestHeadword = headword;
        bestRank = r;
        if (r == 0)
            break;
    }
    if (best.isEmpty())
        return text;
    // Both texts go in through one arg call, so a "%2" inside a headword is not itself replaced.
    // The headword is composed first, so a letter and its combining accent are shown as one
    // character.
    return text + QLatin1Char('\n')
         + tr("In this vocabulary: %1 for %2.")
               .arg(quoted(best), quoted(bestHeadword.normalized(QString::NormalizationForm_C)));
}

void AnswersPage::Load(const store::FileSettings& settings, const QStringList& sample)
{
    const store::AnswerRules rules = store::AnswerRulesOf(settings);
    for (store::AnswerRule r : store::AnswerRuleOrder) {
        box(r)->setChecked(rules & r);
        const QString text = RuleText(r, sample);
        line(r)->setText(text);
        // Replaces the description set in the constructor, so a screen reader gets the example
        // too.
        box(r)->setAccessibleDescription(text);
    }
}

store::AnswerRules AnswersPage::Rules() const
{
    store::AnswerRules rules = 0;
    for (store::AnswerRule r : store::AnswerRuleOrder)
        if (box(r)->isChecked())
            rules |= r;
    return rules;
}

store::FileSettings AnswersPage::Changes(const store::FileSettings& settings) const
{
    return store::AnswerRuleChanges(settings, Rules());
}
