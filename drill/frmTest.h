#pragma once
// The test window: one entry's definitions at a time; the learner types the
// headword, skips the entry or edits it. A run walks the rows the mode's query
// returned when the run started, once each, first to last, and hands its two
// counters to the result window. Its code is split by concern:
//   frmTest.cpp         controls and layout, loading, the run, the commands
//   frmTest_answer.cpp  checking an answer and storing the entry's statistics

#include "platform/Placement.h"
#include "store/AnswerRules.h"

#include <QDialog>
#include <QString>
#include <QStringList>

class QComboBox;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class TestHost;

namespace store {
class Recordset;
}

class frmTest : public QDialog {
    Q_OBJECT
public:
    explicit frmTest(TestHost& host, QWidget* parent = nullptr);
    ~frmTest() override;

    // The mode under test; set before the window loads, replaced when the
    // learner picks another mode.
    QString Mode;
    // The run's answers and right answers. 32-bit: a mode may hold more than
    // 32767 rows, and the result window shows the true numbers.
    qint32 AnswerCount = 0;
    qint32 CorrectCount = 0;

    // Fills the modes, opens or closes the details panel as last left, and
    // starts the run of Mode. Runs once; a window shown without it loads on
    // its first show.
    void Form_Load();

    bool isDetailsOpen() const;
    // A control's place and size in twips as laid out.
    QRect twipsGeometry(const QWidget* control) const { return placement_.twipsGeometry(control); }

    // Controls, named as the design names them (objectName too).
    QLineEdit* txtGuess = nullptr;
    QPlainTextEdit* txtDef = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdRestart = nullptr;
    QPushButton* cmdSkip = nullptr;
    QPushButton* cmdFinish = nullptr;
    QComboBox* cmbMode = nullptr;
    QPushButton* cmdEdit = nullptr;
    QPushButton* cmdDetails = nullptr;
    QGroupBox* Frame1 = nullptr;      // "Entry / Mode"
    QLabel* lblProgress = nullptr;
    QGroupBox* Frame2 = nullptr;      // "Last Test"
    QGroupBox* Frame3 = nullptr;      // "Overall"
    QLabel* lblLastWhat = nullptr;
    QLabel* lblLastTestedOn = nullptr;
    QLabel* lblLastOKCaption = nullptr;
    QLabel* lblLastOK = nullptr;
    QLabel* lblTestedCaption = nullptr;
    QLabel* lblTested = nullptr;
    QLabel* lblPercentageCaption = nullptr;
    QLabel* lblPercentage = nullptr;

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void reject() override;

private Q_SLOTS:
    void cmdOK_Click();
    void cmdSkip_Click();
    void cmdEdit_Click();
    void cmdRestart_Click();
    void cmdFinish_Click();
    void cmdDetails_Click();
    void cmbMode_Click();
    void lblProgress_DblClick();

private:
    // frmTest.cpp
    void buildControls();
    void setClientHeight(int twips);
    void centreOnScreen();
    void StartMode(const QString& mode);
    void ShowCurrentEntry();
    void showEnded();
    // The details' numbers named with their captions for a screen reader.
    void nameDetails();
    void fitDetails();
    void FocusNext();
    void MoveOn();
    void CheckTestEnd();
    void ShowTestResult();
    void LeaveRunEarly();
    void Form_Unload();
    // The run's recordset; null when the mode could not be opened.
    store::Recordset* run() const;
    bool atEnd() const;
    // Moves past rows deleted since the run started (an entry edited from the
    // test is stored anew under another ID).
    void passDeletedRows();

    // frmTest_answer.cpp
    // Checks the answer against the current row and stores its statistics.
    // False when the file refused the update: nothing was counted or written.
    bool CheckAnswer(bool& right, QString& headword, qint32& entryId);
    void ShowMistake(const QString& headword, const QString& answer, qint32 entryId);
    void txtGuess_KeyPress(QKeyEvent* e, bool& handled);
    bool hasStreakColumn() const;
    // The note on an answer accepted through a rule; empty removes it.
    void ShowAnswerNote(const QString& note);
    // The open vocabulary's letters outside ASCII, most frequent first.
    QStringList lettersAtHand() const;

    TestHost& host_;
    platform::Placement placement_;
    bool loaded_ = false;
    bool FirstActivate = false;
    bool runOpen_ = false;   // the mode's query ran; false after its failure
    bool unloaded_ = false;
    mutable int streakColumn_ = -1;   // -1 unknown, 0 absent, 1 present
    store::AnswerVerdict verdict_;    // of the last answer checked
    bool noteWatched_ = false;
};
