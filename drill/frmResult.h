#pragma once
// The result window: one run's mode, right, wrong and all answers, and a pie
// of right against wrong with the two percentages written on it.

#include "drill/TestRules.h"

#include <QDialog>
#include <QString>

class QFrame;
class QLabel;
class QPushButton;

class frmResult : public QDialog {
    Q_OBJECT
public:
    // `testWindow` is the window it is centred on; `mode` the run's mode.
    frmResult(QWidget* testWindow, const QString& mode);
    ~frmResult() override;

    // The run's counters, set before loading; Tested is at least 1.
    qint32 Correct = 0;
    qint32 Tested = 0;

    // Fills the labels, works out the chart and sounds the alert.
    void Form_Load();

    const TestRules::PieGeometry& pie() const { return pie_; }
    // The window's outer height in twips as the chart's centre uses it.
    int outerHeightTwips() const;

    QLabel* lblMode = nullptr;
    QLabel* lblCorrect = nullptr;
    QLabel* lblIncorrect = nullptr;
    QLabel* lblTested = nullptr;
    QFrame* Frame1 = nullptr;
    QLabel* lblCorrectPerc = nullptr;
    QLabel* lblIncorrectPerc = nullptr;
    QLabel* keyCorrect = nullptr;
    QLabel* keyIncorrect = nullptr;
    QPushButton* cmdOK = nullptr;

protected:
    void paintEvent(QPaintEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void layoutChart();

    QWidget* testWindow_;
    QString mode_;
    TestRules::PieGeometry pie_;
    int chartOuterHeight_ = 0;
};
