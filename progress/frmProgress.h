#pragma once
// The Progress window: how a learner is doing over time, from the file's
// answer history and statistics. Four charts (answers per day, the share of
// right answers per week, entries by streak, the "Due Today" forecast) and
// the words answered wrong most often in the span. Not modal; the main window
// keeps one per vocabulary, refreshes it after a test run and closes it with
// the vocabulary.

#include "store/ProgressFigures.h"

#include <QDate>
#include <QWidget>

class ChartView;
class ProgressHost;
class QComboBox;
class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

class frmProgress : public QWidget {
    Q_OBJECT
public:
    frmProgress(QWidget* owner, ProgressHost& host, const QString& vocabularyPath);

    // Reads the figures anew and shows them (after a test run).
    void Refresh();
    // The day the figures end with; today unless a test sets another.
    void setToday(const QDate& day) { today_ = day; }
    const store::ProgressFigures& figures() const { return figures_; }

    // The text of the whole window for a screen reader: each chart's figures
    // and the trouble words.
    QString summary() const;

    QComboBox* cboSpan = nullptr;
    ChartView* chtDays = nullptr;
    ChartView* chtShare = nullptr;
    ChartView* chtStreaks = nullptr;
    ChartView* chtForecast = nullptr;
    QTreeWidget* lstTrouble = nullptr;
    QLabel* lblStatus = nullptr;
    QPushButton* cmdClose = nullptr;
    QPushButton* cmdHelp = nullptr;

    // The span's choices in days.
    static constexpr int Spans[] = {30, 90, 365};

protected:
    void keyPressEvent(QKeyEvent* e) override;

private Q_SLOTS:
    void cboSpan_Click();
    void lstTrouble_DblClick(QTreeWidgetItem* item);

private:
    QWidget* chartBox(ChartView*& chart, const char* name);
    void copyChart(ChartView* chart);
    void saveChart(ChartView* chart);
    void showFigures();

    ProgressHost& host_;
    QString path_;
    QDate today_;
    store::ProgressFigures figures_;
};
