// Checking an answer in the test window and storing the entry's statistics.

#include "drill/frmTest.h"

#include "typing/KeyRemap.h"
#include "platform/ErrorBox.h"
#include "platform/Modal.h"
#include "settings/AppValues.h"
#include "settings/Speaking.h"
#include "store/AnswerHistory.h"
#include "store/SpeechSettings.h"
#include "store/Engine.h"
#include "store/FileFacts.h"
#include "drill/AnswerNotes.h"
#include "drill/TestHost.h"
#include "drill/TestRules.h"
#include "drill/frmMistake.h"
#include "store/FileSettings.h"
#include "store/LettersAtHand.h"

#include <QDate>
#include <QKeyEvent>
#include <QLineEdit>

namespace {

// The bit of SwapYZ for the test window's answer box.
constexpr qint16 PlaceTestHeadword = 16;

} // namespace

void frmTest::cmdOK_Click()
{
    if (atEnd())
        return;
    const QString answer = txtGuess->text();
    bool right = false;
    QString headword;
    qint32 entryId = 0;
    if (!CheckAnswer(right, headword, entryId)) {
        // Nothing was counted or stored: the learner may try again or skip.
        txtGuess->setFocus();
        return;
    }
    if (!right)
        ShowMistake(headword, answer, entryId);
    txtGuess->clear();
    ShowAnswerNote(right ? AnswerNotes::AcceptedNote(verdict_.rules, headword) : QString());
    MoveOn();
    if (store::DataSource* words = host_.testWordsSource();
        words && store::ReadSpeechSettings(words->connection()).speakAfterAnswer)
        settings::SpeakHeadword(words, headword);
}

bool frmTest::hasStreakColumn() const
{
    if (streakColumn_ < 0) {
        streakColumn_ = 0;
        const store::Recordset* rs = run();
        if (!rs)
            return false;
        // Files made before the streak was kept have no such column; they
        // keep working without it.
        streakColumn_ = store::FileFacts::Probe(rs->connection()).streak ? 1 : 0;
    }
    return streakColumn_ == 1;
}

bool frmTest::CheckAnswer(bool& right, QString& headword, qint32& entryId)
{
    store::Recordset* rs = run();
    if (!rs || rs->isEOF())
        return false;
    try {
        // Read before the update: in a mode such as "Never Tested" the
        // answered row leaves the query with it.
        entryId = rs->field(QStringLiteral("ID")).toInt();
        headword = rs->field(QStringLiteral("Headword")).toString();
        TestRules::Statistics before;
        before.tested = rs->field(QStringLiteral("Tested")).toInt();
        before.correct = rs->field(QStringLiteral("Correct")).toInt();
        before.lastOK = rs->field(QStringLiteral("LastOK")).toInt();
        // The vocabulary's own answer rules, read at each answer: another
        // program may have changed them since the run began.
        verdict_ = store::CheckAnswer(headword, txtGuess->text(), store::ReadAnswerRules(rs->connection()));
        right = verdict_.right;

        if (!host_.isVocabularyReadOnly()) {
            const store::ConnectionPtr& conn = rs->connection();
            const bool streak = hasStreakColumn();
            if (streak) {
                store::Statement read(conn, QStringLiteral("SELECT Streak FROM Headwords WHERE ID = ?"));
                read.bind(1, entryId);
                if (read.step())
                    before.streak = read.column(0).toInt();
            }
            const TestRules::Statistics after = TestRules::AfterAnswer(before, right);
            // The four statistics, the streak and the answer's history row
            // are stored together or not at all.
            store::Transaction tx(conn);
            rs->Edit();
            rs->setField(QStringLiteral("LastTestedOn"), QDate::currentDate().toString(Qt::ISODate));
            rs->setField(QStringLiteral("Tested"), after.tested);
            if (right)
                rs->setField(QStringLiteral("Correct"), after.correct);
            rs->setField(QStringLiteral("LastOK"), after.lastOK);
            rs->Update();
            if (streak) {
                store::Statement write(conn, QStringLiteral("UPDATE Headwords SET Streak = ? WHERE ID = ?"));
                write.bind(1, after.streak);
                write.bind(2, entryId);
                write.step();
            }
            store::RecordAnswer(conn, entryId, Mode, right, txtGuess->text());
            tx.commit();
        }
    } catch (const store::EngineError& e) {
        if (rs->isEditing())
            rs->CancelUpdate();
        platform::ShowEngineError(tr("The answer could not be stored."), e);
        return false;
    }
    ++AnswerCount;
    if (right)
        ++CorrectCount;
    return true;
}

void frmTest::ShowMistake(const QString& headword, const QString& answer, qint32 entryId)
{
    frmMistake mistake(this, host_, entryId);
    // Canonically equivalent text is the same text: the marks compare the
    // composed forms, as the answer check does.
    mistake.Form_Load(headword.normalized(QString::NormalizationForm_C), answer.normalized(QString::NormalizationForm_C));
    mistake.ShowWouldBeRight(AnswerNotes::WouldBeRight(verdict_.rules));
    platform::ShowModal(&mistake);
}

void frmTest::ShowAnswerNote(const QString& note)
{
    // The note costs no key press and moves no control: it stands in the
    // emptied box until the learner types, and screen readers read it as
    // the box's description.
    if (!noteWatched_) {
        noteWatched_ = true;
        connect(txtGuess, &QLineEdit::textChanged, this, [this](const QString& text) {
            if (!text.isEmpty() && !txtGuess->placeholderText().isEmpty())
                ShowAnswerNote(QString());
        });
    }
    txtGuess->setPlaceholderText(note);
    txtGuess->setAccessibleDescription(note);
}

void frmTest::txtGuess_KeyPress(QKeyEvent* e, bool& handled)
{
    // With its bit set the Y/Z exchange applies to the answer box too; by
    // default the answer is compared exactly as typed.
    if (!(App().SwapYZ & PlaceTestHeadword) || e->text().size() != 1
        || (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
        return;
    char16_t c = e->text().at(0).unicode();
    const char16_t typed = c;
    modVocab::SwapYZChar(c);
    if (c == typed)
        return;
    txtGuess->insert(QString(QChar(c)));
    handled = true;
}

QStringList frmTest::lettersAtHand() const
{
    const store::DataSource* source = host_.testWordsSource();
    if (!source || !source->connection())
        return {};
    try {
        return store::LettersAtHand(source->connection());
    } catch (const store::EngineError&) {
        // A file that cannot be read now has no letters to offer; its answers
        // still take every key typed.
        return {};
    }
}
