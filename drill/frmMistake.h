#pragma once
// The mistake window: after a wrong answer, the right headword with the
// characters the answer got wrong marked, a caret where it had letters too
// many, and the alert sound.

#include <QDialog>
#include <QString>

class QLabel;
class QPushButton;
class MarkedTextEdit;
class TestHost;

class frmMistake : public QDialog {
    Q_OBJECT
public:
    // `testWindow` is the window it is placed beside; `entryId` the entry
    // that was answered, opened by Edit.
    frmMistake(QWidget* testWindow, TestHost& host, qint32 entryId);
    ~frmMistake() override;

    // Shows the headword as it was read before the answer was stored (the
    // row may have left the mode since), places the window and sounds the alert.
    void Form_Load(const QString& headword, const QString& answer);
    // Which of the vocabulary's answer rules would have accepted the answer
    // ("Would be right with accents ignored"), right of Label1 and cut to
    // fit; empty when none would.
    void ShowWouldBeRight(const QString& sentence);

    // The headword as rich text, with the characters that differ from the
    // answer in `markColour`, bold and underlined. Letters too many in the
    // answer are drawn by the box (TestRules::ExtraLetters), not written here.
    static QString MarkedHeadword(const QString& headword, const QString& answer, const QColor& markColour);
    // A mark colour that keeps a contrast of at least 4.5:1 to `background`.
    static QColor MarkColour(const QColor& background);

    QLabel* Label1 = nullptr;
    QLabel* lblWouldBe = nullptr;
    MarkedTextEdit* txtCorrect = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdEdit = nullptr;

protected:
    bool event(QEvent* e) override;

private Q_SLOTS:
    void cmdOK_Click();
    void cmdEdit_Click();

private:
    void buildWouldBe();

    QWidget* testWindow_;
    TestHost& host_;
    qint32 entryId_;
};
