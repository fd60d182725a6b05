#pragma once
// The Answers page of the Vocabulary Settings dialog: the vocabulary's answer
// rules, each with a line saying what it accepts and an example taken from
// the vocabulary itself.

#include "vocabsettings/VocabSettingsPage.h"

#include "store/AnswerRules.h"

class QCheckBox;
class QLabel;

class AnswersPage : public VocabSettingsPage {
    Q_OBJECT
public:
    explicit AnswersPage(QWidget* parent = nullptr);

    void Load(const store::FileSettings& settings, const QStringList& sample) override;
    store::FileSettings Changes(const store::FileSettings& settings) const override;

    // The rules as the boxes now set them.
    store::AnswerRules Rules() const;

    QCheckBox* chkAcceptCase = nullptr;
    QCheckBox* chkAcceptAccents = nullptr;
    QCheckBox* chkAcceptSpacing = nullptr;
    QCheckBox* chkAcceptAlternatives = nullptr;
    // What each rule accepts, with the example.
    QLabel* lblAcceptCase = nullptr;
    QLabel* lblAcceptAccents = nullptr;
    QLabel* lblAcceptSpacing = nullptr;
    QLabel* lblAcceptAlternatives = nullptr;

    // The line under a rule's box: what it accepts, then an example from
    // `sample` ("In this vocabulary: dum for dům.") when one shows the rule.
    static QString RuleText(store::AnswerRule rule, const QStringList& sample);

private:
    QCheckBox* box(store::AnswerRule rule) const;
    QLabel* line(store::AnswerRule rule) const;
};
