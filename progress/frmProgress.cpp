/*
 * Builds the Progress window and fills it: four charts, the list of trouble words and a status
 * line. The constructor only lays out the controls; Refresh reads the figures for the chosen span
 * through the host's connection into figures_, and showFigures turns them into charts, list rows
 * and texts. Choosing another span runs Refresh again. The parts of a chart's box are tied
 * together by object name, the chart's own name plus a suffix, so those names are part of the
 * logic.
 */
#include "progress/frmProgress.h"

#include "platform/Accessible.h"
#include "platform/CommonDialog.h"
#include "platform/ErrorBox.h"
#include "platform/Forms.h"
#include "platform/Help.h"
#include "platform/MsgBox.h"
#include "progress/ChartView.h"
#include "progress/ProgressHost.h"
#include "store/Engine.h"
#include "store/modVocab.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <cmath>

namespace {

// Used both for the window's help topic and for the Help button, so the two lead to the same page.
constexpr int HelpTopic = 31;

// The program speaks English: dates are written the same on every system.
QString dateText(const QDate& d, const char* format)
{
    return QLocale::c().toString(d, QString::fromLatin1(format));
}

} // namespace

// Shows no figures by itself: Refresh has to be called once the window is built. The host is kept
// as a reference and must outlive the window. today_ is fixed here, so later refreshes count from
// the day the window was opened.
frmProgress::frmProgress(QWidget* owner, ProgressHost& host, const QString& vocabularyPath)
    : QWidget(owner, Qt::Window), host_(host), path_(vocabularyPath), today_(QDate::currentDate())
{
    platform::SetAccessibleFrame(this);
    setObjectName(QStringLiteral("frmProgress"));
    platform::RegisterForm(this);
    // Closing deletes the window, so it must be created with new, and a pointer to it is not valid
    // after the close.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(tr("%1 Progress").arg(modVocab::FileTitle(vocabularyPath)));
    platform::SetWindowHelpTopic(this, HelpTopic);

    auto* top = new QVBoxLayout(this);
    auto* spanRow = new QHBoxLayout;
    auto* spanLabel = new QLabel(tr("&Span:"), this);
    cboSpan = new QComboBox(this);
    cboSpan->setObjectName(QStringLiteral("cboSpan"));
    cboSpan->setAccessibleName(tr("Span"));
    // The number of days travels as the item's data, which Refresh reads, so the wording of the
    // item can change freely.
    for (int days : Spans)
        cboSpan->addItem(tr("Last %1 days").arg(days), days);
    spanLabel->setBuddy(cboSpan);
    spanRow->addWidget(spanLabel);
    spanRow->addWidget(cboSpan);
    spanRow->addStretch(1);
    top->addLayout(spanRow);

    auto* grid = new QGridLayout;
    // chartBox sets the member passed to it, so the four chart pointers are valid only from here
    // on. Each name must be unique in the window, because showFigures looks up the labels by it.
    grid->addWidget(chartBox(chtDays, "chtDays"), 0, 0);
    grid->addWidget(chartBox(chtShare, "chtShare"), 0, 1);
    grid->addWidget(chartBox(chtStreaks, "chtStreaks"), 1, 0);
    grid->addWidget(chartBox(chtForecast, "chtForecast"), 1, 1);
    // The two columns keep equal halves whatever a readout below a chart says.
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    top->addLayout(grid, 3);

    auto* troubleLabel = new QLabel(tr("T&rouble words"), this);
    lstTrouble = new QTreeWidget(this);
    lstTrouble->setObjectName(QStringLiteral("lstTrouble"));
    lstTrouble->setAccessibleName(tr("Trouble words"));
    lstTrouble->setRootIsDecorated(false);
    lstTrouble->setUniformRowHeights(true);
    // Room for about five lines of text, so the charts cannot squeeze the list away.
    lstTrouble->setMinimumHeight(lstTrouble->fontMetrics().height() * 5);
    lstTrouble->setHeaderLabels({tr("Headword"), tr("Right"), tr("Wrong"),
                                 tr("Last wrong answer")});
    lstTrouble->headerItem()->setTextAlignment(1, Qt::AlignRight);
    lstTrouble->headerItem()->setTextAlignment(2, Qt::AlignRight);
    troubleLabel->setBuddy(lstTrouble);
    top->addWidget(troubleLabel);
    top->addWidget(lstTrouble, 2);

    auto* bottom = new QHBoxLayout;
    lblStatus = new QLabel(this);
    lblStatus->setObjectName(QStringLiteral("lblStatus"));
    lblStatus->setWordWrap(true);
    cmdHelp = new QPushButton(tr("&Help"), this);
    cmdHelp->setObjectName(QStringLiteral("cmdHelp"));
    cmdClose = new QPushButton(tr("&Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    bottom->addWidget(lblStatus, 1);
    bottom->addWidget(cmdHelp);
    bottom->addWidget(cmdClose);
    top->addLayout(bottom);

    // activated comes from the user's choice only; setting the combo box from code does not read
    // the figures again.
    connect(cboSpan, &QComboBox::activated, this, &frmProgress::cboSpan_Click);
    // Activation covers Enter as well as the double-click, as the status line tells the user.
    connect(lstTrouble, &QTreeWidget::itemActivated, this, &frmProgress::lstTrouble_DblClick);
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);
    connect(cmdHelp, &QPushButton::clicked, this,
            [this] { platform::WinHelp(this, platform::HelpFile(), platform::HELP_CONTEXT, HelpTopic); });
    resize(860, 660);
}

// Makes one chart with its title, readout and buttons, stores the chart in the caller's pointer
// and returns the box for the layout. The box belongs to the window and owns everything inside it.
QWidget* frmProgress::chartBox(ChartView*& chart, const char* name)
{
    auto* box = new QWidget(this);
    auto* v = new QVBoxLayout(box);
    v->setContentsMargins(0, 0, 0, 0);
    auto* title = new QLabel(box);
    title->setObjectName(QString::fromLatin1(name) + QStringLiteral("Title"));
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    chart = new ChartView(box);
    chart->setObjectName(QString::fromLatin1(name));
    auto* row = new QHBoxLayout;
    auto* readout = new QLabel(box);
    readout->setObjectName(QString::fromLatin1(name) + QStringLiteral("Value"));
    // The width of the text is ignored by the layout, so a long readout cannot widen its column or
    // the window.
    readout->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    auto* copy = new QPushButton(tr("Copy"), box);
    copy->setObjectName(QString::fromLatin1(name) + tr("Copy"));
    auto* save = new QPushButton(tr("Save as PNG…"), box);
    save->setObjectName(QString::fromLatin1(name) + QStringLiteral("Save"));
    row->addStretch(1);
    row->addWidget(copy);
    row->addWidget(save);
    v->addWidget(title);
    v->addWidget(chart, 1);
    // On a line of its own, so the figure of a bar is never cut by the buttons.
    v->addWidget(readout);
    v->addLayout(row);
    // The lambdas keep this copy of the pointer; the parameter is a reference and is gone when the
    // method returns.
    ChartView* c = chart;
    // The readout follows the chart by mouse and by key alike. With the readout as the context
    // object, the connection ends when the label is destroyed.
    connect(chart, &ChartView::currentBarChanged, readout, [c, readout](int bar) { readout->setText(c->barText(bar)); });
    connect(copy, &QPushButton::clicked, this, [this, c] { copyChart(c); });
    connect(save, &QPushButton::clicked, this, [this, c] { saveChart(c); });
    // Four boxes carry the same short captions; the longer names tell a screen reader what is
    // copied or saved.
    copy->setAccessibleName(tr("Copy chart"));
    save->setAccessibleName(tr("Save chart as PNG"));
    return box;
}

// Reads the figures again for the chosen span and shows them. Without a source or an open
// connection it does nothing and what is on screen stays.
void frmProgress::Refresh()
{
    store::DataSource* source = host_.progressSource();
    if (!source || !source->connection())
        return;
    try {
        // figures_ is assigned only once the read has succeeded. After an engine error the message
        // is shown and the window keeps its earlier figures.
        figures_ = store::ReadProgress(source->connection(), today_, cboSpan->currentData().toInt());
    } catch (const store::EngineError& e) {
        platform::ShowEngineError(tr("Cannot read the progress of the vocabulary."), e);
        return;
    }
    showFigures();
}

// Rebuilds everything on show from figures_ and reads nothing from the database, so the charts,
// the list and the description agree with each other.
void frmProgress::showFigures()
{
    const store::ProgressFigures& f = figures_;
    const QString noHistory =
        tr("This vocabulary keeps no answer history yet. It gets one the first time it is opened for writing.");

    ChartView::Chart days;
    days.title = tr("Answers per day");
    days.kind = ChartView::Kind::StackedBars;
    // The order matters: series 0 gets the right answers and is drawn at the bottom of the stack,
    // series 1 the wrong ones above it. A label and one value for each series are added together,
    // which keeps their counts equal.
    days.series = {{QStringLiteral("right"), {}}, {QStringLiteral("wrong"), {}}};
    for (const store::DayAnswers& d : f.days) {
        days.labels << dateText(d.day, "d MMM");
        days.longLabels << dateText(d.day, "ddd d MMM yyyy");
        days.series[0].values.push_back(d.right);
        days.series[1].values.push_back(d.wrong);
    }
    // The note takes the place of the drawing, so empty bars are not mistaken for days without
    // practice.
    if (!f.hasHistory)
        days.note = noHistory;
    chtDays->setChart(days);

    ChartView::Chart share;
    share.title = tr("Right answers per week");
    share.kind = ChartView::Kind::Line;
    share.percent = true;
    // A single series without a name, so that a bar reads "75%" with no word after the figure.
    share.series = {{QString(), {}}};
    for (const store::WeekShare& w : f.weeks) {
        share.labels << dateText(w.monday, "d MMM");
        share.longLabels << tr("Week of %1").arg(dateText(w.monday, "ddd d MMM yyyy"));
        // 3 right of 4 gives 0.75. A week without answers becomes NaN, which breaks the line and
        // reads "no answers"; a 0 would look like a week of wrong ones. The cast keeps the
        // division from dropping the fraction.
        share.series[0].values.push_back(w.answered > 0 ? double(w.right) / w.answered : NAN);
    }
    if (!f.hasHistory)
        share.note = noHistory;
    chtShare->setChart(share);

    ChartView::Chart streaks;
    streaks.title = tr("Entries by right answers in a row");
    streaks.series = {{QStringLiteral("entries"), {}}};
    for (int i = 0; i < store::StreakBars; ++i) {
        // The last bar gathers everything from its number upwards: with 6 bars the labels would be
        // 0 to 4 and then 5+.
        const bool last = i == store::StreakBars - 1;
        streaks.labels << (last ? QStringLiteral("%1+").arg(i) : QString::number(i));
        streaks.longLabels << (last ? QStringLiteral("%1 or more in a row").arg(i) : QStringLiteral("%1 in a row").arg(i));
        streaks.series[0].values.push_back(double(f.streaks[size_t(i)]));
    }
    // The streak count has a flag of its own, apart from the answer history, so this chart can be
    // shown while the first two carry their note, or the other way round.
    if (!f.hasStreak)
        streaks.note = tr("This vocabulary keeps no count of right answers in a row.");
    chtStreaks->setChart(streaks);

    ChartView::Chart forecast;
    forecast.title = tr("Due in the next %1 days").arg(store::ForecastDays);
    forecast.series = {{QStringLiteral("due"), {}}};
    for (int i = 0; i < store::ForecastDays; ++i) {
        // Counted from the day stored with the figures, so labels and values belong to the same
        // day. Position 0 is today and, as its long label says, takes in the overdue entries.
        const QDate d = f.today.addDays(i);
        forecast.labels << (i == 0 ? tr("Today") : dateText(d, "ddd d"));
        forecast.longLabels << (i == 0 ? tr("Today (with the overdue ones)") : dateText(d, "ddd d MMM yyyy"));
        forecast.series[0].values.push_back(double(f.forecast[size_t(i)]));
    }
    // Two different reasons for having no forecast: with a streak count it is the vocabulary's own
    // "Due Today", without one the basis itself is missing.
    if (!f.forecastable)
        forecast.note = f.hasStreak ? tr("This vocabulary has a \"Due Today\" of its own, whose "
                                                     "days ahead cannot be forecast.")
                                    : tr("This vocabulary keeps no count of right answers in a row, "
                                                     "which the forecast goes by.");
    chtForecast->setChart(forecast);

    // setChart sends no signal, although the figures are new and the current bar may have moved to
    // the last one left. The readouts are therefore set here by hand; a chart with no current bar
    // gets an empty one.
    for (ChartView* c : {chtDays, chtShare, chtStreaks, chtForecast}) {
        if (auto* title = findChild<QLabel*>(c->objectName() + QStringLiteral("Title")))
            title->setText(c->chart().title);
        if (auto* readout = findChild<QLabel*>(c->objectName() + QStringLiteral("Value")))
            readout->setText(c->barText(c->currentBar()));
    }

    lstTrouble->clear();
    for (const store::TroubleWord& t : f.trouble) {
        auto* item = new QTreeWidgetItem(lstTrouble, {t.headword, QString::number(t.right), QString::number(t.wrong),
                                                      t.lastWrongTyped});
        // The entry's id rides on the first column; lstTrouble_DblClick reads it back from the
        // same column and role.
        item->setData(0, Qt::UserRole, t.id);
        item->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
        item->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
    }
    // The first three columns fit their contents; the last one takes the rest of the width, as a
    // tree's header does by default.
    for (int c = 0; c < 3; ++c)
        lstTrouble->resizeColumnToContents(c);
    // Clearing the list left no current row. Choosing the first lets Enter open an entry as soon
    // as the list has the focus.
    if (lstTrouble->topLevelItemCount() > 0 && !lstTrouble->currentItem())
        lstTrouble->setCurrentItem(lstTrouble->topLevelItem(0));
    // The missing history is tested first: the list is empty then too, and "No wrong answers"
    // would be misleading.
    lblStatus->setText(!f.hasHistory ? noHistory
                       : f.trouble.empty() ? tr("No wrong answers in the last %1 days.").arg(f.spanDays)
                                           : tr("Enter or a double-click opens the entry."));
    // Has to come after the setChart calls, because summary takes its text from the charts.
    setAccessibleDescription(summary());
}

// The whole window as text: the four charts' descriptions and then the trouble words, with a blank
// line between sections. A chart that shows a note contributes the note.
QString frmProgress::summary() const
{
    QStringList parts;
    for (const ChartView* c : {chtDays, chtShare, chtStreaks, chtForecast})
        parts << c->description();
    QStringList trouble{tr("Trouble words.")};
    for (const store::TroubleWord& t : figures_.trouble)
        trouble << tr("%1: %2 right, %3 wrong, last wrong answer \"%4\"")
                       .arg(t.headword).arg(t.right).arg(t.wrong).arg(t.lastWrongTyped);
    parts << trouble.join(QLatin1Char('\n'));
    return parts.join(QStringLiteral("\n\n"));
}

void frmProgress::cboSpan_Click() { Refresh(); }

void frmProgress::lstTrouble_DblClick(QTreeWidgetItem* item)
{
    // The id was stored by showFigures. The entry opens in a window of the host's that is not
    // modal, so this list stays usable beside it.
    if (item)
        host_.showEntryWindow(qint32(item->data(0, Qt::UserRole).toLongLong()));
}

void frmProgress::copyChart(ChartView* chart)
{
    // The picture is the chart at its present size, without the hover mark or the focus frame.
    QApplication::clipboard()->setImage(chart->picture());
}

void frmProgress::saveChart(ChartView* chart)
{
    platform::CommonDialog dlg;
    dlg.DialogTitle = tr("Save Chart");
    dlg.Filter = tr("PNG pictures (*.png)|*.png");
    dlg.DefaultExt = QStringLiteral(".png");
    // Starts in the vocabulary's folder with a name made of both titles: Spanish.abc and "Answers
    // per day" suggest "Spanish - Answers per day.png". Only the last extension of the
    // vocabulary's name is dropped.
    dlg.InitDir = QFileInfo(path_).absolutePath();
    dlg.FileName = QFileInfo(path_).completeBaseName() + QStringLiteral(" - ") + chart->chart().title
        + QStringLiteral(".png");
    dlg.Flags = platform::cdlOFNOverwritePrompt | platform::cdlOFNPathMustExist;
    // A cancelled dialog ends here, with nothing drawn or written.
    if (!dlg.ShowSave(this))
        return;
    // The picture is made after the dialog has closed, so it shows the chart as it is at that
    // moment. A failed write is reported with the file's name.
    if (!chart->picture().save(dlg.FileName, "PNG"))
        platform::MsgBox(tr("Cannot write %1.").arg(dlg.FileName), platform::vbExclamation,
                         dlg.DialogTitle);
}

void frmProgress::keyPressEvent(QKeyEvent* e)
{
    // Plain Escape closes the window, also when a focused chart passed the key on. With a modifier
    // held it goes to the base class like other keys.
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(e);
}
