/*
 * Drives a test run, one entry at a time, over the recordset of the host's test-words source. The
 * first show calls Form_Load, which starts the run for Mode, so Mode has to be set by then.
 * StartMode opens the recordset and resets the counters, ShowCurrentEntry displays the current
 * row, and MoveOn steps to the next one and shows the result at the end. run() gives every step
 * its recordset and returns null unless runOpen_ is set, so a failed run is treated like a
 * finished one. Closing saves whether the details panel was open.
 */
#include "drill/frmTest.h"

#include "platform/ErrorBox.h"
#include "platform/FixedDialog.h"
#include "platform/Fonts.h"
#include "platform/Forms.h"
#include "platform/Modal.h"
#include "platform/MsgBox.h"
#include "platform/Twips.h"
#include "platform/WhatsThis.h"
#include "settings/SettingKeys.h"
#include "settings/SettingsStore.h"
#include "settings/Speaking.h"
#include "store/Engine.h"
#include "store/modVocab.h"
#include "drill/TestHost.h"
#include "drill/TestRules.h"
#include "drill/frmResult.h"
#include "typing/LettersAtHand.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>

namespace {

constexpr int ClientWidth = 6375;
constexpr int ClientHeight = 4515;
// The details panel is the strip from y = 3648 down; closed, the window is
// this much shorter and the two frames lie below its visible area.
constexpr int DetailsHeight = 895;

// Help numbers of the window's controls.
constexpr int HelpGuess = 1100;
constexpr int HelpDef = 1101;
constexpr int HelpRestart = 1102;
constexpr int HelpOK = 1103;
constexpr int HelpSkip = 1104;
constexpr int HelpProgress = 1105;
constexpr int HelpMode = 1106;
constexpr int HelpEdit = 1107;
constexpr int HelpDetails = 1108;
constexpr int HelpFinish = 1109;
constexpr int HelpDetailsPanel = 1003;

// Property of cmdDetails that records the panel's state: "<" while it is open, ">" while it is
// closed. isDetailsOpen relies on it, not on the window's height.
const char* const TagProperty = "Tag";

} // namespace

// Builds the window at its full height but starts no run and reads no setting; Form_Load does both
// at the first show.
frmTest::frmTest(TestHost& host, QWidget* parent) : QDialog(parent), host_(host)
{
    setObjectName(QStringLiteral("frmTest"));
    setWindowTitle(tr("Test"));
    // A fixed dialog: no minimise or maximise button. A dialog is transient
    // for the application, so it gets no taskbar button of its own.
    setWindowFlags(platform::FixedDialogFlags() | Qt::WindowContextHelpButtonHint);
    setSizeGripEnabled(false);
    setFont(platform::VbFont(8.25));
    buildControls();
    setClientHeight(ClientHeight);
    platform::EnableWhatsThisHelp(this);
    platform::KeepFixedDialog(this);
    // Before an answer the headword would give it away: both keys say the
    // definitions.
    auto speakDefinitions = [this] { settings::SpeakDefinitions(host_.testWordsSource(), txtDef->toPlainText()); };
    settings::AddSpeakKeys(this, speakDefinitions, speakDefinitions);
    platform::RegisterForm(this);
}

frmTest::~frmTest() = default;

void frmTest::buildControls()
{
    // Going through placement_ keeps each control's designed twips, which fitDetails reads back
    // later.
    auto place = [this](QWidget* control, int left, int top, int width, int height) {
        placement_.place(control, left, top, width, height);
    };
    auto button = [&](const char* name, const QString& caption, int left, int top) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(true);   // Enter presses the focused button, else OK
        place(b, left, top, 1095, 375);
        return b;
    };
    // Positions are relative to `parent`, so labels in a frame count from the frame's corner, not
    // the window's.
    auto label = [&](QWidget* parent, const char* name, const QString& text, int left, int top, int width,
                     Qt::Alignment align) {
        auto* l = new QLabel(text, parent);
        l->setObjectName(QString::fromLatin1(name));
        l->setAlignment(align | Qt::AlignVCenter);
        place(l, left, top, width > 0 ? width : 1500, 195);
        return l;
    };

    txtGuess = new QLineEdit(this);
    txtGuess->setObjectName(QStringLiteral("txtGuess"));
    txtGuess->setFont(platform::VbFont(9.75));
    place(txtGuess, 45, 60, 4525, 360);
    // Lets eventFilter pass each key press to txtGuess_KeyPress before the box itself acts on it.
    txtGuess->installEventFilter(this);
    typing::LettersAtHand::Attach(txtGuess, [this] { return lettersAtHand(); });

    txtDef = new QPlainTextEdit(this);
    txtDef->setObjectName(QStringLiteral("txtDef"));
    txtDef->setFont(platform::VbFont(9.75));
    txtDef->setReadOnly(true);
    txtDef->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtDef->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    txtDef->setTabChangesFocus(true);
    // The background of a box the learner reads but does not type into.
    QPalette defPalette = txtDef->palette();
    // The disabled group keeps its own colour, so the box still looks different once showEnded
    // disables it.
    for (auto group : {QPalette::Active, QPalette::Inactive})
        defPalette.setColor(group, QPalette::Base, defPalette.color(group, QPalette::Button));
    txtDef->setPalette(defPalette);
    place(txtDef, 45, 450, 4525, 3120);

    cmdOK = button("cmdOK", tr("OK"), 5220, 45);
    cmdOK->setDefault(true);
    // Shares its place with cmdOK. ShowCurrentEntry and showEnded show one and hide the other, so
    // the two never overlap on screen.
    cmdRestart = button("cmdRestart", tr("&Restart"), 5220, 45);
    cmdRestart->hide();
    cmdSkip = button("cmdSkip", tr("&Skip"), 5220, 495);
    cmdFinish = button("cmdFinish", tr("&Finish"), 5220, 945);

    Frame1 = new QGroupBox(tr("Entry / Mode"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    place(Frame1, 4725, 1575, 1590, 915);
    lblProgress = new QLabel(Frame1);
    lblProgress->setObjectName(QStringLiteral("lblProgress"));
    lblProgress->setAlignment(Qt::AlignCenter);
    lblProgress->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    place(lblProgress, 60, 240, 1476, 276);
    // QLabel has no double-click signal, so the restart by double-click is caught in eventFilter.
    lblProgress->installEventFilter(this);
    cmbMode = new QComboBox(Frame1);
    cmbMode->setObjectName(QStringLiteral("cmbMode"));
    cmbMode->setEditable(false);
    place(cmbMode, 60, 540, 1485, 315);

    cmdEdit = button("cmdEdit", tr("&Edit..."), 5235, 2745);
    cmdDetails = button("cmdDetails", tr("&Details >>"), 5220, 3195);
    cmdDetails->setProperty(TagProperty, QStringLiteral(">"));

    Frame2 = new QGroupBox(tr("Last Test"), this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    place(Frame2, 75, 3648, 3072, 825);
    lblLastWhat = label(Frame2, "lblLastWhat", tr("Last Tested On"), 132, 252, 1560, Qt::AlignLeft);
    lblLastTestedOn = label(Frame2, "lblLastTestedOn", QString(), 1728, 252, 1164, Qt::AlignRight);
    lblLastOKCaption = label(Frame2, "lblLastOKCaption", tr("Answered Correctly"), 132, 495, 1560,
                             Qt::AlignLeft);
    lblLastOK = label(Frame2, "lblLastOK", QString(), 1728, 495, 1164, Qt::AlignRight);

    Frame3 = new QGroupBox(tr("Overall"), this);
    Frame3->setObjectName(QStringLiteral("Frame3"));
    place(Frame3, 3180, 3648, 3132, 825);
    lblTestedCaption = label(Frame3, "lblTestedCaption", tr("Correct / All Answers"), 132, 252, 1800,
                             Qt::AlignLeft);
    lblTested = label(Frame3, "lblTested", QString(), 1980, 255, 975, Qt::AlignRight);
    lblPercentageCaption = label(Frame3, "lblPercentageCaption", tr("Correct Answers Ratio"), 132, 495,
                                 2040, Qt::AlignLeft);
    lblPercentage = label(Frame3, "lblPercentage", QString(), 2205, 495, 750, Qt::AlignRight);
    for (QLabel* caption : {lblLastWhat, lblLastOKCaption, lblTestedCaption, lblPercentageCaption})
        platform::FitCaption(caption);

    // The answer and definitions boxes have no caption of their own; their
    // What's This titles name them for a screen reader.
    txtGuess->setAccessibleName(tr("Your answer"));
    txtDef->setAccessibleName(tr("Definitions"));
    cmbMode->setAccessibleName(tr("Test mode"));

    // The designed tab order.
    QWidget* order[] = {txtGuess, txtDef, cmdOK, cmdRestart, cmdSkip, cmdFinish, cmbMode, cmdEdit, cmdDetails};
    // Links each control to the next, eight links for nine controls. The calls have to run in this
    // order, as each builds on the chain left by the one before. event() walks the same chain to
    // find the first focus.
    for (size_t i = 0; i + 1 < std::size(order); ++i)
        QWidget::setTabOrder(order[i], order[i + 1]);

    platform::SetWhatsThisHelpID(txtGuess, HelpGuess);
    platform::SetWhatsThisHelpID(txtDef, HelpDef);
    platform::SetWhatsThisHelpID(cmdRestart, HelpRestart);
    platform::SetWhatsThisHelpID(cmdOK, HelpOK);
    platform::SetWhatsThisHelpID(cmdSkip, HelpSkip);
    platform::SetWhatsThisHelpID(lblProgress, HelpProgress);
    platform::SetWhatsThisHelpID(cmbMode, HelpMode);
    platform::SetWhatsThisHelpID(cmdEdit, HelpEdit);
    platform::SetWhatsThisHelpID(cmdDetails, HelpDetails);
    platform::SetWhatsThisHelpID(cmdFinish, HelpFinish);
    platform::SetWhatsThisHelpID(Frame2, HelpDetailsPanel);
    platform::SetWhatsThisHelpID(Frame3, HelpDetailsPanel);

    // cmbMode is not connected here but in Form_Load, after its list is filled.
    connect(cmdOK, &QPushButton::clicked, this, &frmTest::cmdOK_Click);
    connect(cmdRestart, &QPushButton::clicked, this, &frmTest::cmdRestart_Click);
    connect(cmdSkip, &QPushButton::clicked, this, &frmTest::cmdSkip_Click);
    connect(cmdFinish, &QPushButton::clicked, this, &frmTest::cmdFinish_Click);
    connect(cmdEdit, &QPushButton::clicked, this, &frmTest::cmdEdit_Click);
    connect(cmdDetails, &QPushButton::clicked, this, &frmTest::cmdDetails_Click);
}

// Only the height varies, between the open and the closed details panel; the width stays as
// designed.
void frmTest::setClientHeight(int twips)
{
    setFixedSize(platform::TwipsSize(ClientWidth, twips));
}

bool frmTest::isDetailsOpen() const
{
    return cmdDetails->property(TagProperty).toString() == QLatin1String("<");
}

// Puts the middle of the framed window at the middle of the screen area left free by taskbars.
// While the frame is unknown the two rectangles are equal and only the inner size is centred,
// which is why event() repeats this at the first activation. Without any screen the window stays
// where it is.
void frmTest::centreOnScreen()
{
    const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
    if (!s)
        return;
    // A window's position is its frame's, so the outer size is centred.
    const QRect inner = geometry();
    const QRect outer = frameGeometry();
    const QSize outerSize(width() + (outer.width() - inner.width()), height() + (outer.height() - inner.height()));
    QRect r(QPoint(0, 0), outerSize);
    r.moveCenter(s->availableGeometry().center());
    move(r.topLeft());
}

void frmTest::Form_Load()
{
    if (loaded_)
        return;
    // Set before the work: StartMode can open message boxes, and a show event handled meanwhile
    // must not load a second time.
    loaded_ = true;

    // Filling the list selects its first item, which must not start a run:
    // the list is connected only once it shows Mode.
    {
        const QSignalBlocker block(cmbMode);
        const QStringList modes = host_.testModeNames();
        for (const QString& name : modes)
            cmbMode->addItem(name);
        const int current = int(modes.indexOf(Mode));
        if (current >= 0)
            cmbMode->setCurrentIndex(current);
    }
    connect(cmbMode, &QComboBox::currentIndexChanged, this, &frmTest::cmbMode_Click);

    // The constructor already gave the window its full height, so an open panel needs only its
    // property and caption.
    if (GetSetting(SettingKeys::Details, SettingKeys::DefaultDetails) == QLatin1String("Yes")) {
        cmdDetails->setProperty(TagProperty, QStringLiteral("<"));
        cmdDetails->setText(tr("<< &Details"));
    } else {
        // 4515 - 895 = 3620 twips, which ends below the definitions box (450 + 3120 = 3570) and
        // above the details frames at 3648.
        setClientHeight(ClientHeight - DetailsHeight);
    }

    StartMode(Mode);
    // event() clears this at the first activation, so the initial focus is chosen only once.
    FirstActivate = true;
}

// ------------------------------------------------------------------ the run

store::Recordset* frmTest::run() const
{
    if (!runOpen_)
        return nullptr;
    // Asked of the host at each call and never stored, so a source that has gone yields null
    // instead of a stale pointer.
    store::DataSource* source = host_.testWordsSource();
    return source ? source->recordset() : nullptr;
}

// A run that is not open counts as ended, so callers need no separate test for a failed start.
bool frmTest::atEnd() const
{
    const store::Recordset* rs = run();
    return !rs || rs->isEOF();
}

// Moves on from the current row until it finds one that still exists, or the end. If the next two
// rows were deleted, it steps over both and stops on the third. Moving can raise an engine error,
// so both callers have it inside their try block.
void frmTest::passDeletedRows()
{
    store::Recordset* rs = run();
    while (rs && !rs->isEOF() && !rs->rowExists(rs->AbsolutePosition()))
        rs->MoveNext();
}

// Starts `mode` from its first entry and discards the counters of the run before. A caller that
// breaks off a run therefore calls LeaveRunEarly first, or its result would be lost.
void frmTest::StartMode(const QString& mode)
{
    AnswerCount = 0;
    CorrectCount = 0;
    runOpen_ = false;
    streakColumn_ = -1;
    store::DataSource* source = host_.testWordsSource();
    try {
        // Thrown inside the try so that a missing source is reported by the same handler as a
        // failing query.
        if (!source)
            throw store::EngineError(store::errNotOpen, tr("No vocabulary is open."));
        source->setRecordSource(mode);
        source->Refresh();
        store::Recordset* rs = source->recordset();
        if (!rs)
            throw store::EngineError(store::errNotOpen, tr("No vocabulary is open."));
        rs->Requery();
        // Has to be set before passDeletedRows, which gets its recordset from run() and would
        // otherwise find none and skip nothing. An empty mode leaves it set too, but the recordset
        // is then at its end.
        runOpen_ = true;
        if (rs->isEOF()) {
            platform::MsgBox(tr("No records in mode '%1'").arg(mode), platform::vbOKOnly);
        } else {
            // The whole keyset now: the rows the run offers are those the
            // query returned at its start, however the answers move them.
            rs->MoveLast();
            rs->MoveFirst();
            passDeletedRows();
            txtGuess->setEnabled(true);
        }
    } catch (const store::EngineError& e) {
        runOpen_ = false;
        platform::ShowEngineError(tr("The test mode '%1' cannot be run.").arg(mode), e);
    }
    // Reached after success, an empty mode and an error alike, so the controls match the state of
    // the run in each case.
    ShowCurrentEntry();
}

// Puts the window in its state without an entry. The mode list, Finish and Details stay enabled,
// so another mode can still be picked. The labels are cleared before nameDetails and fitDetails,
// which work from their texts.
void frmTest::showEnded()
{
    cmdRestart->show();
    cmdOK->hide();
    cmdSkip->setEnabled(false);
    cmdEdit->setEnabled(false);
    txtGuess->setEnabled(false);
    txtDef->setEnabled(false);
    lblProgress->setText(tr("No more entries"));
    txtDef->clear();
    lblLastTestedOn->clear();
    lblLastOK->clear();
    lblTested->clear();
    lblPercentage->clear();
    nameDetails();
    fitDetails();
}

void frmTest::nameDetails()
{
    // A screen reader reads a label by itself; a number read without its
    // caption says nothing.
    const std::pair<QLabel*, QLabel*> pairs[] = {{lblLastWhat, lblLastTestedOn},
                                                 {lblLastOKCaption, lblLastOK},
                                                 {lblTestedCaption, lblTested},
                                                 {lblPercentageCaption, lblPercentage}};
    // An empty value is named by its caption alone; otherwise the two are joined, as in "Correct /
    // All Answers: 3 / 4".
    for (const auto& [caption, value] : pairs)
        value->setAccessibleName(value->text().isEmpty() ? caption->text()
                                                         : tr("%1: %2").arg(caption->text(), value->text()));
}

void frmTest::fitDetails()
{
    // A value as wide as its text ("32767 / 32767", a date with a time).
    const std::pair<QLabel*, QLabel*> pairs[] = {{lblLastWhat, lblLastTestedOn},
                                                 {lblLastOKCaption, lblLastOK},
                                                 {lblTestedCaption, lblTested},
                                                 {lblPercentageCaption, lblPercentage}};
    // The designed place, not the current one, is the starting point, so fitting entry after entry
    // does not add up.
    auto designed = [this](const QWidget* w) {
        const QRect t = placement_.twipsGeometry(w);
        return platform::TwipsRect(t.x(), t.y(), t.width(), t.height());
    };
    for (const auto& [caption, value] : pairs)
        platform::FitValueBeside(value, designed(value), caption, designed(caption), caption->parentWidget()->font());
}

// Shows the current row, or the ended state when there is none. The controls are enabled before
// any field is read, so after a read error the learner can still skip the entry.
void frmTest::ShowCurrentEntry()
{
    store::Recordset* rs = run();
    if (!rs || rs->isEOF()) {
        showEnded();
        return;
    }
    cmdOK->show();
    cmdRestart->hide();
    cmdSkip->setEnabled(true);
    cmdEdit->setEnabled(true);
    txtGuess->setEnabled(true);
    txtDef->setEnabled(true);
    // AbsolutePosition counts from 0, so the first of 20 rows is passed on as 1 and 20. The sum is
    // made in 64 bits and cannot overflow.
    lblProgress->setText(TestRules::ProgressText(qint64(rs->AbsolutePosition()) + 1, rs->RecordCount()));
    try {
        // All fields are read before the first detail label is changed, so a failing read cannot
        // mix the details of two entries.
        const qint32 id = rs->field(QStringLiteral("ID")).toInt();
        const int lastOK = rs->field(QStringLiteral("LastOK")).toInt();
        const int tested = rs->field(QStringLiteral("Tested")).toInt();
        const int correct = rs->field(QStringLiteral("Correct")).toInt();
        const QString lastTestedOn = rs->field(QStringLiteral("LastTestedOn")).toString();
        QString definitions;
        if (store::DataSource* defs = host_.definitionsSource(); defs && defs->recordset()) {
            // No value means that the entry's definitions were not found: the message appears and
            // the box is left empty. Without a definitions source the box is empty too, but no
            // message is shown.
            const std::optional<QString> text = modVocab::GetDefinitions(*defs->recordset(), id);
            if (text)
                definitions = *text;
            else
                platform::ShowInconsistencyMessage();
        }
        // One definition a line; the box breaks lines at LF alone.
        txtDef->setPlainText(QString(definitions).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
        lblLastWhat->setText(TestRules::LastWhatText(lastOK));
        lblLastTestedOn->setText(TestRules::DateText(lastTestedOn));
        lblLastOK->setText(TestRules::LastOKText(lastOK));
        lblTested->setText(TestRules::RatioText(correct, tested));
        lblPercentage->setText(TestRules::PercentageText(correct, tested));
        // Called after all the texts are set, since the names are made from them; the caption
        // lblLastWhat also varies with lastOK.
        nameDetails();
    fitDetails();
    } catch (const store::EngineError& e) {
        platform::ShowEngineError(tr("Cannot show the entry."), e);
    }
}

// Call it after ShowCurrentEntry has set the controls: a disabled answer box would not take the
// focus.
void frmTest::FocusNext()
{
    if (atEnd())
        cmdFinish->setFocus();
    else
        txtGuess->setFocus();
}

// Leaves the current entry. The result is shown before ShowCurrentEntry, so the last entry is
// still displayed behind the result window. After an engine error the run counts as ended, so
// answers given so far still get their result.
void frmTest::MoveOn()
{
    try {
        if (store::Recordset* rs = run(); rs && !rs->isEOF()) {
            rs->MoveNext();
            passDeletedRows();
        }
    } catch (const store::EngineError& e) {
        runOpen_ = false;
        platform::ShowEngineError(tr("Cannot move to the next entry."), e);
    }
    CheckTestEnd();
    ShowCurrentEntry();
    FocusNext();
}

void frmTest::CheckTestEnd()
{
    if (atEnd())
        ShowTestResult();
}

void frmTest::ShowTestResult()
{
    // With no answers there is nothing to show, and frmResult needs at least one tested entry.
    if (AnswerCount <= 0)
        return;
    frmResult result(this, Mode);
    // Both counters have to be in place before Form_Load, which reads them for the labels and the
    // pie.
    result.Correct = CorrectCount;
    result.Tested = AnswerCount;
    result.Form_Load();
    platform::ShowModal(&result);
}

// Shows the result of a run broken off before its end. At the end MoveOn has already shown it, and
// the test of atEnd keeps it from appearing twice. Finish after 3 of 10 entries shows a result for
// 3; Finish after the last entry just closes.
void frmTest::LeaveRunEarly()
{
    if (AnswerCount != 0 && !atEnd())
        ShowTestResult();
}

// ------------------------------------------------------------------ commands

void frmTest::cmdSkip_Click()
{
    if (atEnd())
        return;
    // Neither counter is touched, so a skipped entry does not weigh on the result.
    MoveOn();
}

void frmTest::cmdEdit_Click()
{
    store::Recordset* rs = run();
    if (!rs || rs->isEOF())
        return;
    // The ID is read before the edit window opens, because editing may change or remove the row.
    qint32 id = 0;
    try {
        id = rs->field(QStringLiteral("ID")).toInt();
    } catch (const store::EngineError& e) {
        platform::ShowEngineError(tr("Cannot open the entry."), e);
        return;
    }
    // Once the edit window closes, the run moves on whether or not anything was changed, and the
    // entry is not counted. MoveOn asks for the recordset again, so `rs` is not used after the
    // edit.
    host_.editEntryModally(id);
    MoveOn();
}

// The button is visible only in the ended state, so no unfinished run can be lost here and
// LeaveRunEarly is not needed.
void frmTest::cmdRestart_Click()
{
    StartMode(Mode);
    FocusNext();
}

void frmTest::lblProgress_DblClick()
{
    // This can happen in the middle of a run, so its result is shown before StartMode resets the
    // counters.
    LeaveRunEarly();
    StartMode(Mode);
    FocusNext();
}

void frmTest::cmbMode_Click()
{
    const QString picked = cmbMode->currentText();
    // Picking the mode already running must not restart it and throw its answers away.
    if (picked == Mode)
        return;
    LeaveRunEarly();
    // Changed only after LeaveRunEarly, because the result window is given Mode and has to name
    // the mode that was left.
    Mode = picked;
    StartMode(Mode);
    FocusNext();
}

// The result comes before close(), as closing the window does not show one.
void frmTest::cmdFinish_Click()
{
    LeaveRunEarly();
    close();
}

void frmTest::cmdDetails_Click()
{
    // Height, caption and property change together. The property decides what the next click does
    // and what Form_Unload saves.
    if (!isDetailsOpen()) {
        setClientHeight(ClientHeight);
        cmdDetails->setText(tr("<< &Details"));
        cmdDetails->setProperty(TagProperty, QStringLiteral("<"));
    } else {
        setClientHeight(ClientHeight - DetailsHeight);
        cmdDetails->setText(tr("&Details >>"));
        cmdDetails->setProperty(TagProperty, QStringLiteral(">"));
    }
}

void frmTest::Form_Unload()
{
    // A window can be closed more than once; only the first close writes the setting.
    if (unloaded_)
        return;
    unloaded_ = true;
    // The same words that Form_Load compares with at the next start.
    SaveSetting(SettingKeys::Details, isDetailsOpen() ? QStringLiteral("Yes") : QStringLiteral("No"));
}

// ------------------------------------------------------------------ events

void frmTest::showEvent(QShowEvent* e)
{
    // Loading comes before the window is centred, because the saved details setting decides its
    // height.
    if (!loaded_)
        Form_Load();
    QDialog::showEvent(e);
    // A window restored by the window system stays where the user had moved it.
    if (!e->spontaneous())
        centreOnScreen();
}

bool frmTest::event(QEvent* e)
{
    const bool result = QDialog::event(e);
    if (e->type() == QEvent::WindowActivate && FirstActivate) {
        FirstActivate = false;
        // Under a window manager the frame is known only now.
        centreOnScreen();
        // The first control in the tab order that can take the focus: the
        // answer box while an entry is shown.
        QWidget* w = txtGuess;
        // The focus chain is a ring, so without a limit the search would never end if no control
        // qualified.
        for (int i = 0; w && i < 32; ++i, w = w->nextInFocusChain()) {
            // With an empty mode the answer and definitions boxes are disabled and OK is hidden,
            // so the focus goes to Restart.
            if (w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) && w->window() == this) {
                w->setFocus(Qt::ActiveWindowFocusReason);
                break;
            }
        }
    }
    return result;
}

void frmTest::closeEvent(QCloseEvent* e)
{
    // Saved here because Finish and the close box both come through this event.
    Form_Unload();
    // Accepted here rather than through QDialog, whose close rejects: the
    // window closes by Finish or its close box, and no result is shown.
    e->accept();
}

void frmTest::reject()
{
    // Esc is no way out of a test: a stray key would lose the run's result.
}

// Returning true stops the event before the watched control sees it; everything not handled here
// goes to QDialog.
bool frmTest::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == lblProgress && e->type() == QEvent::MouseButtonDblClick) {
        lblProgress_DblClick();
        return true;
    }
    if (watched == txtGuess && e->type() == QEvent::KeyPress) {
        // txtGuess_KeyPress sets this through its reference. Left false, the key goes on to the
        // answer box and is typed as usual.
        bool handled = false;
        txtGuess_KeyPress(static_cast<QKeyEvent*>(e), handled);
        return handled;
    }
    return QDialog::eventFilter(watched, e);
}
