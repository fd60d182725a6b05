/*
 * Lists test modes with their entry counts in a window that does not block its owner. ShowStats
 * creates the window, has Form_Load count each mode through the caller's source, and shows it only
 * then, already filled. The counts are kept as row text and the source is not stored, so nothing
 * is read from it later. FitColumns runs last, because it measures the finished rows.
 */
#include "drill/frmStats.h"

#include "platform/FixedDialog.h"
#include "platform/Fonts.h"
#include "platform/Forms.h"
#include "platform/Help.h"
#include "platform/Twips.h"
#include "store/Engine.h"
#include "store/Modes.h"
#include "store/modVocab.h"

#include <QHeaderView>
#include <QPushButton>
#include <QScrollBar>
#include <QTreeWidget>

#include <algorithm>

namespace {

constexpr int ClientWidth = 2145;
constexpr int ClientHeight = 2040;
constexpr int ModeColumnWidth = 980;
constexpr int RecordsColumnWidth = 500;

enum Column { ModeColumn = 0, RecordsColumn = 1 };

} // namespace

frmStats::frmStats(QWidget* owner)
    : QDialog(owner)
{
    setObjectName(QStringLiteral("frmStats"));
    platform::SetWindowHelpTopic(this, 30);
    setWindowTitle(tr("Vocabulary Statistics"));
    // A fixed dialog border, no minimise or maximise button; owned by the
    // main window, so no taskbar button of its own.
    setWindowFlags(platform::FixedDialogFlags());
    platform::SetClientTwips(this, ClientWidth, ClientHeight);
    setSizeGripEnabled(false);
    setFont(platform::VbFont(8.25));

    TestModes = new QTreeWidget(this);
    TestModes->setObjectName(QStringLiteral("TestModes"));
    TestModes->setAccessibleName(tr("Test modes"));
    TestModes->setRootIsDecorated(false);
    TestModes->setItemsExpandable(false);
    TestModes->setUniformRowHeights(true);
    TestModes->setAllColumnsShowFocus(true);
    TestModes->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Form_Load's header labels create the two columns; until then the list has none.
    TestModes->setColumnCount(0);
    placement_.place(TestModes, 0, 0, 2130, 1590);

    cmdOK = new QPushButton(tr("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    placement_.place(cmdOK, 1035, 1620, 1095, 375);
    connect(cmdOK, &QPushButton::clicked, this, &frmStats::cmdOK_Click);

    platform::RegisterForm(this);
}

frmStats::~frmStats() = default;

// A dash rather than 0, because 0 is a real count for a mode without entries.
QString frmStats::NoCount()
{
    return QStringLiteral("\u2014");
}

void frmStats::Form_Load(const QString& vocabularyPath, const QStringList& modes, store::DataSource& source)
{
    setWindowTitle(modVocab::FileTitle(vocabularyPath) + QStringLiteral(" Stats"));
    // Offset from the corner of the owner's frame, 50 twips right and 250 down, which leaves the
    // owner's title bar corner in view.
    if (QWidget* owner = parentWidget())
        move(owner->frameGeometry().topLeft() + platform::TwipsPoint(50, 250));

    TestModes->setHeaderLabels({tr("Mode"), tr("Records")});
    TestModes->headerItem()->setTextAlignment(RecordsColumn, Qt::AlignRight | Qt::AlignVCenter);
    TestModes->header()->setStretchLastSection(false);
    TestModes->setColumnWidth(ModeColumn, platform::TwipsToPx(ModeColumnWidth));
    TestModes->setColumnWidth(RecordsColumn, platform::TwipsToPx(RecordsColumnWidth));

    for (const QString& mode : modes) {
        auto* row = new QTreeWidgetItem(TestModes);
        row->setText(ModeColumn, mode);
        row->setTextAlignment(RecordsColumn, Qt::AlignRight | Qt::AlignVCenter);
        // The row exists before its count is tried, so a failing mode keeps its place in the
        // order.
        try {
            row->setText(RecordsColumn, QString::number(store::ModeRowCount(source, mode)));
        } catch (const store::EngineError& e) {
            row->setText(RecordsColumn, NoCount());
            row->setToolTip(ModeColumn, e.description);
            row->setToolTip(RecordsColumn, e.description);
        }
    }
    FitColumns();
}

void frmStats::FitColumns()
{
    // The written widths were measured for short mode names in a narrow
    // face; a mode name or the "Records" heading that does not fit widens its
    // column, and the window widens with the list rather than cut them off.
    QHeaderView* header = TestModes->header();
    const QAbstractItemView* view = TestModes;   // QTreeView hides sizeHintForColumn
    int columns = 0;
    for (int c : {ModeColumn, RecordsColumn}) {
        const int written = platform::TwipsToPx(c == ModeColumn ? ModeColumnWidth : RecordsColumnWidth);
        // The largest of three widths wins: with 65 written, 50 for the heading and 90 for the
        // longest name, the column gets 90.
        const int wanted = std::max({written, header->sectionSizeHint(c), view->sizeHintForColumn(c)});
        TestModes->setColumnWidth(c, wanted);
        columns += wanted;
    }
    const QRect list = TestModes->geometry();
    // Room for the scroll bar is added only when the rows and header are taller than the list. One
    // row's height serves for all because row heights are uniform, and an empty list multiplies it
    // by 0.
    const int scrollBar = TestModes->topLevelItemCount() * TestModes->sizeHintForRow(0) + header->height()
                                  > list.height()
                              ? TestModes->verticalScrollBar()->sizeHint().width()
                              : 0;
    // Columns of 130, a frame of 1 on each side and a scroll bar of 17 in a list of 142 give 7.
    // The clamp at 0 means the window is never narrowed.
    const int grow = std::max(0, columns + 2 * TestModes->frameWidth() + scrollBar - list.width());
    if (grow == 0)
        return;
    // List, button and window take the same increase, so the margins at the right stay as they
    // were.
    TestModes->resize(list.width() + grow, list.height());
    cmdOK->move(cmdOK->x() + grow, cmdOK->y());
    setFixedSize(width() + grow, height());
}

void frmStats::cmdOK_Click()
{
    close();
}

frmStats* ShowStats(QWidget* owner, const QString& vocabularyPath, const QStringList& modes,
                    store::DataSource& source)
{
    auto* w = new frmStats(owner);
    // The window destroys itself when closed, by OK or its close box, so a caller must not use the
    // returned pointer after that.
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->Form_Load(vocabularyPath, modes, source);
    w->show();
    return w;
}
