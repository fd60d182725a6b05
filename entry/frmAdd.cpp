/*
 * Builds the entry window, fills it with an existing entry or leaves it blank for a new one, and
 * filters what is typed into its two boxes. The first show runs Form_Load, whose loadEntry notes
 * the original texts and the data sheet's row; isChanged compares with those texts, and
 * returnSheet goes back to that row. Key presses and input method commits enter through
 * eventFilter and pass handlers that can drop or replace a character before its box gets it. Once
 * constructed, the window reaches its host only after checking hostWidget_, because the host can
 * be destroyed first.
 */
#include "entry/frmAdd.h"

#include "entry/EntryHost.h"
#include "entry/CharacterLimit.h"
#include "entry/EntryRules.h"
#include "typing/KeyRemap.h"
#include "platform/Accessible.h"
#include "typing/LettersAtHand.h"
#include "platform/ErrorBox.h"
#include "platform/Fonts.h"
#include "platform/Forms.h"
#include "platform/Help.h"
#include "platform/Keys.h"
#include "platform/MsgBox.h"
#include "platform/Twips.h"
#include "settings/AppValues.h"
#include "settings/Speaking.h"
#include "store/Engine.h"
#include "store/FileFacts.h"
#include "store/LettersAtHand.h"
#include "store/modVocab.h"

#include <QFontMetrics>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextDocument>

using namespace EntryRules;

namespace {

// The designed window, in twips.
constexpr int ClientWidth = 4620;
constexpr int ClientHeight = 3615;
constexpr int EditLift = 270;   // the edit layout drops the labels and connectors

// The window has no system colour of active window borders; the button face
// is what that colour is on the desktops the window was designed on.
QColor activeBorderColour(const QPalette& pal) { return pal.color(QPalette::Active, QPalette::Button); }

} // namespace

// Only the controls and their connections are made here. The entry is not read until Form_Load,
// which leaves the caller time to set EntryID, and with it the mode, before the first show.
frmAdd::frmAdd(EntryHost& host, QWidget* parent)
    : QWidget(parent), host_(&host), hostWidget_(host.hostWidget())
{
    platform::SetAccessibleFrame(this);
    setObjectName(QStringLiteral("frmAdd"));
    platform::SetWindowHelpTopic(this, 3);
    // With this attribute close() defers the deletion to the event loop, so a handler that has
    // called close() can still touch members until it returns.
    setAttribute(Qt::WA_DeleteOnClose);
    // CustomizeWindowHint turns off the default title bar buttons, so only those listed appear;
    // there is no maximise button, as the layout is fixed.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setWindowTitle(tr("Add New Entry"));
    setFont(platform::VbFont(8.25));

    auto label = [this](const QString& name, const QString& text) {
        auto* l = new QLabel(text, this);
        l->setObjectName(name);
        l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        l->setLineWidth(1);
        l->setAlignment(Qt::AlignCenter);
        // Without this the label would not paint its Window colour. Every colour group gets the
        // active colours, so the label looks the same when the window loses activation.
        l->setAutoFillBackground(true);
        QPalette pal = l->palette();
        for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
            pal.setColor(g, QPalette::Window, activeBorderColour(pal));
            pal.setColor(g, QPalette::WindowText, pal.color(QPalette::Active, QPalette::WindowText));
        }
        l->setPalette(pal);
        return l;
    };
    auto button = [this](const QString& name, const QString& text) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(name);
        // Enter on a focused button presses it; no button is the window's default.
        b->setAutoDefault(true);
        return b;
    };

    Label1 = label(QStringLiteral("Label1"), tr("Headword"));
    txtHead = new QLineEdit(this);
    txtHead->setObjectName(QStringLiteral("txtHead"));
    SetMaxCharacters(txtHead, store::FileFacts::MaxHeadwordLength);
    txtHead->setFont(platform::VbFont(9.75));
    txtDef = new QPlainTextEdit(this);
    txtDef->setObjectName(QStringLiteral("txtDef"));
    txtDef->setFont(platform::VbFont(9.75));
    txtDef->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    txtDef->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Tab leaves the box instead of being typed into the definitions, so the buttons can be
    // reached from the keyboard.
    txtDef->setTabChangesFocus(true);
    txtDef->document()->setDocumentMargin(2);
    Label2 = label(QStringLiteral("Label2"), tr("Definitions"));
    // The captions name the boxes for a screen reader; they carry no access key.
    Label1->setBuddy(txtHead);
    Label2->setBuddy(txtDef);
    cmdAdd = button(QStringLiteral("cmdAdd"), tr("Add"));
    cmdClose = button(QStringLiteral("cmdClose"), tr("Close"));
    cmdDel = button(QStringLiteral("cmdDel"), tr("Delete"));
    cmdDel->hide();

    auto place = [this](QWidget* control, int left, int top, int width, int height) {
        placement_.place(control, left, top, width, height);
    };
    place(Label1, 45, 45, 825, 240);
    place(txtHead, 45, 315, 4525, 360);
    place(txtDef, 45, 720, 4525, 2400);
    place(Label2, 3744, 3156, 828, 240);
    place(cmdAdd, 45, 3195, 1095, 375);
    place(cmdClose, 1215, 3195, 1095, 375);
    // Shares the place of cmdClose. In add mode cmdDel is hidden; in edit mode loadEntry shows it
    // and moves cmdClose to its right.
    place(cmdDel, 1215, 3195, 1095, 375);
    platform::SetClientTwips(this, ClientWidth, ClientHeight);
    platform::FitCaption(Label1);
    platform::FitCaption(Label2);

    // Each group leads from a caption to its box. Line1 starts beside Label1, whose right edge is
    // placed at 45 + 825 = 870, and Line2 drops to y 495, inside txtHead, which begins at 315;
    // Shape1 spans y 255 to 360 and so straddles that edge. Line3, Line4 and Shape2 do the same
    // from Label2 up to the bottom edge of txtDef at 720 + 2400 = 3120.
    connectors_ = {
        {QStringLiteral("Line1"), QLine(876, 180, 1191, 180), {}},
        {QStringLiteral("Line2"), QLine(1191, 180, 1191, 495), {}},
        {QStringLiteral("Shape1"), {}, QRect(1140, 255, 105, 105)},
        {QStringLiteral("Line3"), QLine(3420, 3240, 3744, 3240), {}},
        {QStringLiteral("Line4"), QLine(3420, 3220, 3420, 2970), {}},
        {QStringLiteral("Shape2"), {}, QRect(3375, 3070, 105, 105)},
    };

    // Tabbing skips hidden controls, so in add mode the focus goes from cmdAdd straight to
    // cmdClose.
    setTabOrder(txtHead, txtDef);
    setTabOrder(txtDef, cmdAdd);
    setTabOrder(cmdAdd, cmdDel);
    setTabOrder(cmdDel, cmdClose);

    // Qt calls the filter installed last first, so this window's filters have to be installed
    // before the Attach calls below.
    txtHead->installEventFilter(this);
    txtDef->installEventFilter(this);
    // Installed after the window's own key filter, so the chords never reach
    // the remapping.
    typing::LettersAtHand::Attach(txtHead, [this] { return lettersAtHand(); });
    typing::LettersAtHand::Attach(txtDef, [this] { return lettersAtHand(); });
    connect(cmdAdd, &QPushButton::clicked, this, &frmAdd::cmdAdd_Click);
    connect(cmdClose, &QPushButton::clicked, this, &frmAdd::cmdClose_Click);
    connect(cmdDel, &QPushButton::clicked, this, &frmAdd::cmdDel_Click);

    // The callbacks look at the host and the boxes when they run. Once the host is gone they pass
    // a null source instead of following host_.
    settings::AddSpeakKeys(
        this,
        [this] { settings::SpeakHeadword(hostWidget_ ? host_->vocabularySource() : nullptr, txtHead->text()); },
        [this] {
            settings::SpeakDefinitions(hostWidget_ ? host_->vocabularySource() : nullptr, txtDef->toPlainText());
        });

    platform::RegisterForm(this);
}

frmAdd::~frmAdd() = default;

// ---------------------------------------------------------------- painting

void frmAdd::paintEvent(QPaintEvent* e)
{
    QWidget::paintEvent(e);
    // Drawn on the window itself, beneath the boxes, so each connector ends
    // under the edge of its box with half its circle showing.
    QPainter p(this);
    const QColor ink = palette().color(QPalette::WindowText);
    for (const Connector& c : connectors_) {
        if (!c.visible)
            continue;
        if (!c.circle.isEmpty()) {
            p.setRenderHint(QPainter::Antialiasing, true);
            p.setPen(QPen(ink, 1));
            p.setBrush(ink);
            // The ellipse is inset by half the pen's width to keep the outline inside the box: in
            // a box 7 pixels wide it is 6 wide, and the 1 pixel pen brings it back to 7.
            const QRectF box(platform::TwipsRect(c.circle.left(), c.circle.top(), c.circle.width(),
                                                 c.circle.height()));
            p.drawEllipse(box.adjusted(0.5, 0.5, -0.5, -0.5));
        } else {
            // The painter keeps its state between connectors, so the smoothing and brush set for a
            // circle must be undone before a line. A pen of width 0 is always one pixel wide.
            p.setRenderHint(QPainter::Antialiasing, false);
            p.setPen(QPen(ink, 0));
            p.setBrush(Qt::NoBrush);
            p.drawLine(platform::TwipsPoint(c.line.x1(), c.line.y1()), platform::TwipsPoint(c.line.x2(), c.line.y2()));
        }
    }
}

// ---------------------------------------------------------------- loading

QString frmAdd::definitionsText() const { return BoxTextToCrLf(txtDef->document()->toRawText()); }

// In add mode both originals are empty, so any text in either box counts as a change. In edit
// mode, text altered and then typed back to the original does not.
bool frmAdd::isChanged() const
{
    return txtHead->text() != OrigHeadword || definitionsText() != OrigDefinitions;
}

// host_ is a plain pointer that is never reset. hostWidget_ becomes null when the host's widget is
// destroyed, and that is what makes host_ off limits.
EntryHost* frmAdd::host() const { return hostWidget_ ? host_ : nullptr; }

EntryHost& frmAdd::liveHost() const
{
    if (EntryHost* h = host())
        return *h;
    throw store::EngineError(store::errNotOpen, tr("No vocabulary is open."));
}

namespace {

// A missing source and a source without a recordset give the same error, which lets the three
// accessors below return references that need no null check.
store::Recordset& openRecordset(store::DataSource* source)
{
    if (!source || !source->recordset())
        throw store::EngineError(store::errNotOpen, frmAdd::tr("No vocabulary is open."));
    return *source->recordset();
}

} // namespace

store::Recordset& frmAdd::rsVocabulary() const { return openRecordset(liveHost().vocabularySource()); }
store::Recordset& frmAdd::rsHeadwords() const { return openRecordset(liveHost().headwordsSource()); }
store::Recordset& frmAdd::rsDefinitions() const { return openRecordset(liveHost().definitionsSource()); }

void frmAdd::showEvent(QShowEvent* e)
{
    // A window can be shown more than once, and loading again would overwrite what the user has
    // typed.
    if (!loaded_)
        Form_Load();
    QWidget::showEvent(e);
}

void frmAdd::Form_Load()
{
    if (loaded_)
        return;
    // Set before loading, so a failed load is not repeated at the next show, and a show event
    // arriving while loadEntry has a message up does not start a second load.
    loaded_ = true;
    // This runs inside a show event, and Qt does not support exceptions leaving its event
    // handlers.
    try {
        loadEntry();
    } catch (const store::EngineError& e) {
        showStoreError(tr("Cannot load the entry."), e);
    }
    txtHead->setFocus();
}

void frmAdd::loadEntry()
{
    EntryAdded = false;
    // A negative position means there is no row to go back to, and returnSheet then does nothing.
    SheetPosition = -1;
    if (EntryHost* h = host()) {
        VocabularyPath = h->vocabularyPath();
        if (h->vocabularySource() && h->vocabularySource()->recordset())
            SheetPosition = qint32(h->vocabularySource()->recordset()->AbsolutePosition());
    }

    if (!isEditMode()) {
        OrigHeadword.clear();
        OrigDefinitions.clear();
        return;
    }

    Label1->hide();
    Label2->hide();
    for (Connector& c : connectors_)
        c.visible = false;
    // The connectors are painted rather than being widgets, so clearing their flags shows only
    // after a repaint.
    update();
    for (QWidget* w : {static_cast<QWidget*>(txtHead), static_cast<QWidget*>(txtDef),
                       static_cast<QWidget*>(cmdAdd), static_cast<QWidget*>(cmdDel),
                       static_cast<QWidget*>(cmdClose)})
        placement_.moveUp(w, EditLift);
    // The height shrinks by as much as the controls moved up, 3615 - 270 = 3345. The buttons'
    // lower edge goes from 3570 to 3300, which keeps the margin of 45 beneath them.
    platform::SetClientTwips(this, ClientWidth, ClientHeight - EditLift);

    const qint32 id = EntryID.toInt();
    const std::optional<QString> definitions = modVocab::GetDefinitions(rsDefinitions(), id);
    // Missing definitions are reported but do not end the load: the box stays empty and the
    // headword is still looked up.
    if (!definitions)
        platform::ShowInconsistencyMessage();
    txtDef->setPlainText(definitions.value_or(QString()));

    cmdAdd->setText(tr("OK"));
    cmdClose->setText(tr("Cancel"));
    cmdDel->show();
    const QRect a = placement_.twipsGeometry(cmdAdd);
    const QRect d = placement_.twipsGeometry(cmdDel);
    const QRect c = placement_.twipsGeometry(cmdClose);
    // Puts cmdClose as far from cmdDel as cmdDel is from cmdAdd. The gap is 1215 - 45 - 1095 = 75,
    // so the new left edge is 1215 + 1095 + 75 = 2385.
    placement_.place(cmdClose, d.left() + d.width() + (d.left() - a.left() - a.width()), c.top(), c.width(), c.height());

    store::Recordset& heads = rsHeadwords();
    heads.FindFirst(IdCriterion(id));
    // Returning here leaves the originals empty and the Saved fields at their initial values; the
    // null ones tell editModeClick not to write LastTestedOn or Streak.
    if (heads.NoMatch()) {
        platform::ShowInconsistencyMessage();
        return;
    }
    const QString headword = heads.field(tr("Headword")).toString();
    setWindowTitle(EditCaption(headword));
    txtHead->setText(headword);

    // Read back from the boxes, so "changed" compares like with like.
    OrigHeadword = txtHead->text();
    OrigDefinitions = definitionsText();

    // An edit is stored as a new entry and the old one is deleted, so the statistics are kept here
    // for editModeClick to write into the new row.
    SavedLastTestedOn = heads.field(QStringLiteral("LastTestedOn"));
    SavedTested = qint16(heads.field(QStringLiteral("Tested")).toInt());
    SavedCorrect = qint16(heads.field(QStringLiteral("Correct")).toInt());
    SavedLastOK = qint16(heads.field(QStringLiteral("LastOK")).toInt());
    // Files made before the streak was kept have no such column.
    if (store::FileFacts::Probe(heads.connection()).streak)
        SavedStreak = heads.field(QStringLiteral("Streak"));
}

void frmAdd::focusHeadword()
{
    // A question may have brought the main window to the front; the caret
    // goes back to this window's headword box, as after every save.
    if (isVisible())
        activateWindow();
    txtHead->setFocus();
}

// ---------------------------------------------------------------- closing

void frmAdd::returnSheet()
{
    // After an add the sheet has been sent to the new entry and should stay there. The position is
    // also meaningless in any file but the one it was taken from.
    if (EntryAdded || SheetPosition < 0 || !isOnItsVocabulary())
        return;
    try {
        rsVocabulary().setAbsolutePosition(SheetPosition);
    } catch (const store::EngineError&) {
        // The row is gone (rows were deleted meanwhile): the sheet stays where it is.
    }
}

QStringList frmAdd::lettersAtHand() const
{
    const EntryHost* h = host();
    if (!h || !isOnItsVocabulary() || !h->headwordsSource()->connection())
        return {};
    try {
        return store::LettersAtHand(h->headwordsSource()->connection());
    } catch (const store::EngineError&) {
        // A file that cannot be read now has no letters to offer; the boxes
        // still take every key typed.
        return {};
    }
}

// VocabularyPath stays empty until loadEntry has found a host, and an empty path never matches;
// otherwise two empty paths would pass for the same vocabulary.
bool frmAdd::isOnItsVocabulary() const
{
    const EntryHost* h = host();
    return h && !VocabularyPath.isEmpty() && h->vocabularyPath() == VocabularyPath;
}

// The question is asked here and not in close(), so that editModeClick and cmdDel_Click can close
// the window without it. Any answer but Yes keeps the window and its text.
void frmAdd::cmdClose_Click()
{
    if (isChanged()) {
        const QString title = isEditMode() ? tr("Cancel Edit Confirmation") : tr("Cancel Add Confirmation");
        if (platform::MsgBox(tr("Discard changes?"), platform::vbYesNo, title) != platform::vbYes) {
            focusHeadword();
            return;
        }
    }
    returnSheet();
    close();
}

// ---------------------------------------------------------------- keys

bool frmAdd::eventFilter(QObject* watched, QEvent* e)
{
    // A key being forwarded comes through this filter again. It must pass untouched, or it would
    // be remapped a second time.
    if ((watched == txtHead || watched == txtDef) && !forwarding_) {
        if (e->type() == QEvent::KeyPress)
            return filterKey(watched, static_cast<QKeyEvent*>(e));
        if (e->type() == QEvent::InputMethod)
            return filterInputMethod(watched, static_cast<QInputMethodEvent*>(e));
    }
    return QWidget::eventFilter(watched, e);
}

// A key passes two stages: the KeyDown handler gets its key code, then the KeyPress handler gets
// its character, if it has one. Either handler stops the key by zeroing its argument, and true is
// returned to keep the key from the box. For example, Down in txtHead is zeroed by txtHead_KeyDown
// and never reaches the second stage.
bool frmAdd::filterKey(QObject* box, QKeyEvent* e)
{
    const bool head = box == txtHead;
    // Only a zero is acted on afterwards; any other change a handler made to the code would have
    // no effect.
    if (qint16 code = platform::VbKeyCode(e->key())) {
        const qint16 shift = platform::VbShift(e->modifiers());
        head ? txtHead_KeyDown(code, shift) : txtDef_KeyDown(code, shift);
        if (code == 0)
            return true;
    }
    const std::optional<char16_t> typed = platform::KeyAsciiOf(*e);
    if (!typed)
        return false;
    char16_t c = *typed;
    head ? txtHead_KeyPress(c) : txtDef_KeyPress(c);
    if (c == 0)
        return true;
    // An unchanged character travels on in its original event; only a replaced one has to be sent
    // as a new key.
    if (c == *typed)
        return false;
    // The box takes the character as the handler left it, before the next
    // typed key arrives.
    forwarding_ = true;
    platform::SendKey(box, *platform::ReplacedKey(*e, QString(QChar(c))));
    forwarding_ = false;
    return true;
}

bool frmAdd::filterInputMethod(QObject* box, QInputMethodEvent* e)
{
    // Text committed by an input method is typed too: each character passes
    // the same handler as a key press would.
    const QString typed = e->commitString();
    if (typed.isEmpty())
        return false;
    QString kept;
    for (QChar ch : typed) {
        char16_t c = ch.unicode();
        if (c == platform::KeyAsciiReturn)   // never submits or moves from here
            continue;
        box == txtHead ? txtHead_KeyPress(c) : txtDef_KeyPress(c);
        if (c)
            kept += QChar(c);
    }
    // The event is altered in place and still handed on, so the box commits only the characters
    // kept, over the same replacement range. If one of three characters is zeroed, two are
    // committed.
    if (kept != typed)
        e->setCommitString(kept, e->replacementStart(), e->replacementLength());
    return false;
}

void frmAdd::txtHead_KeyDown(qint16& KeyCode, qint16)
{
    // With the EntryFormMoveKeys bit off, the code is left alone and the box handles the key
    // itself.
    if (KeyCode == platform::vbKeyDown && (App().EntryForm & EntryFormMoveKeys)) {
        KeyCode = 0;
        txtDef->setFocus();
    }
}

void frmAdd::txtHead_KeyPress(char16_t& KeyAscii)
{
    if (KeyAscii == platform::KeyAsciiReturn && (App().EntryForm & EntryFormMoveKeys)) {
        KeyAscii = 0;
        txtDef->setFocus();
        return;
    }
    modVocab::KeyRemap(modVocab::PlaceFormHeadword, KeyAscii);
}

void frmAdd::txtDef_KeyDown(qint16& KeyCode, qint16)
{
    if (KeyCode != platform::vbKeyUp || !(App().EntryForm & EntryFormMoveKeys))
        return;
    const QString raw = txtDef->document()->toRawText();
    // The document counts a line break as one character, the CR LF text as two. In "ab", a break
    // and "c", the place before "c" is 3 in the document but 4 in the converted text. With a
    // selection, its start decides.
    const int caret = CrLfCaret(raw, txtDef->textCursor().selectionStart());
    if (CaretInFirstLine(BoxTextToCrLf(raw), caret)) {
        KeyCode = 0;
        txtHead->setFocus();
    }
}

void frmAdd::txtDef_KeyPress(char16_t& KeyAscii)
{
    // The first Enter finds another value in LastDefKey, is remembered there and goes on to the
    // box. A second Enter directly after it matches and submits the entry; a different character
    // typed between the two breaks the pair.
    if (KeyAscii == platform::KeyAsciiReturn && LastDefKey == platform::KeyAsciiReturn && (App().EntryForm & EntryFormEnterTwice)) {
        cmdAdd_Click();   // may close the window (edit mode); it is deleted later, not now
        // Cleared so that a third Enter starts a new pair instead of submitting again.
        LastDefKey = 0;
        KeyAscii = 0;
        return;
    }
    // Remembered before the remapping, so the character as typed decides whether the next Enter is
    // the second in a row.
    LastDefKey = KeyAscii;
    modVocab::KeyRemap(modVocab::PlaceFormDefinition, KeyAscii);
}
