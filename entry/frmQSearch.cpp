#include "entry/frmQSearch.h"

#include "platform/ErrorBox.h"
#include "platform/FixedDialog.h"
#include "platform/Fonts.h"
#include "platform/Forms.h"
#include "platform/Help.h"
#include "platform/Keys.h"
#include "platform/Modal.h"
#include "platform/MsgBox.h"
#include "platform/Placement.h"
#include "platform/Twips.h"
#include "store/Engine.h"
#include "store/modVocab.h"

#include <QKeyEvent>
#include <QLineEdit>

frmQSearch::frmQSearch(QWidget* owner, store::DataSource* vocabulary)
    : QDialog(owner), owner_(owner), vocabulary_(vocabulary)
{
    setObjectName(QStringLiteral("frmQSearch"));
    platform::SetWindowHelpTopic(this, 2);
    setWindowTitle(tr("Quick Find"));
    // The window keeps its designed size, too narrow for its title beside the
    // window manager's buttons; a screen reader still says what it is.
    setAccessibleName(windowTitle());
    // A fixed dialog border, no minimise or maximise button; owned by the
    // main window, so no taskbar button of its own.
    setWindowFlags(platform::FixedDialogFlags());
    platform::SetClientTwips(this, 1830, 315);
    setSizeGripEnabled(false);

    txtWord = new QLineEdit(this);
    txtWord->setObjectName(QStringLiteral("txtWord"));
    placement_.place(txtWord, 0, 0, 1824, 324);
    txtWord->setFont(platform::VbFont(9.75));
    txtWord->setAccessibleName(tr("Headword"));
    txtWord->setAccessibleDescription(tr("Type the beginning of a headword to go to it in the data sheet"));
    txtWord->installEventFilter(this);
    connect(txtWord, &QLineEdit::textChanged, this, &frmQSearch::txtWord_Change);
    // A few frames: the background read hands over keys in pieces.
    retry_.setInterval(10);
    connect(&retry_, &QTimer::timeout, this, &frmQSearch::SeekHeadword);
    soon_.setSingleShot(true);
    soon_.setInterval(0);
    connect(&soon_, &QTimer::timeout, this, &frmQSearch::SeekHeadword);

    platform::RegisterForm(this);
}

frmQSearch::~frmQSearch() = default;

void frmQSearch::Form_Load()
{
    if (owner_) {
        // Both are outer positions: move() places a window's frame.
        move(owner_->frameGeometry().topLeft() + platform::TwipsPoint(50, 250));
    }
}

QString frmQSearch::Criterion(const QString& text)
{
    return QStringLiteral("Headword LIKE \"") + modVocab::DoubleQuotes(text) + QStringLiteral("*\"");
}

void frmQSearch::txtWord_Change()
{
    SeekHeadword();
}

void frmQSearch::SeekHeadword()
{
    soon_.stop();
    store::Recordset* rs = vocabulary_ ? vocabulary_->recordset() : nullptr;
    seeking_ = false;
    if (!rs) {
        retry_.stop();
        watchKeys(nullptr);
        return;
    }
    try {
        // No match leaves the current row alone and says nothing.
        seeking_ = rs->tryFindFirst(Criterion(txtWord->text())) == store::Recordset::Find::Pending;
    } catch (const store::EngineError& e) {
        retry_.stop();
        watchKeys(nullptr);
        platform::ShowEngineError(tr("Cannot search the vocabulary."), e);
        return;
    }
    watchKeys(seeking_ ? rs : nullptr);
    if (seeking_ && !retry_.isActive())
        retry_.start();
    else if (!seeking_)
        retry_.stop();
}

void frmQSearch::watchKeys(store::Recordset* rs)
{
    if (rs && watched_ == rs && keysWatch_)
        return;
    disconnect(keysWatch_);
    keysWatch_ = {};
    watched_ = rs;
    // The count and the places read from the end come as keysFetched too: a
    // far match is placed on the next pass after its place is known. Once a
    // pass: keys handed over several times in one are asked about once.
    if (rs)
        keysWatch_ = connect(rs, &store::Recordset::keysFetched, this, [this] {
            if (seeking_ && !soon_.isActive())
                soon_.start();
        });
}

void frmQSearch::FinishSeek()
{
    if (!seeking_)
        return;
    retry_.stop();
    soon_.stop();
    watchKeys(nullptr);
    seeking_ = false;
    store::Recordset* rs = vocabulary_ ? vocabulary_->recordset() : nullptr;
    if (!rs)
        return;
    try {
        rs->FindFirst(Criterion(txtWord->text()));
    } catch (const store::EngineError& e) {
        platform::ShowEngineError(tr("Cannot search the vocabulary."), e);
    }
}

void frmQSearch::done(int result)
{
    FinishSeek();
    QDialog::done(result);
}

void frmQSearch::txtWord_KeyPress(char16_t& KeyAscii)
{
    if (KeyAscii == platform::KeyAsciiReturn || KeyAscii == platform::KeyAsciiEscape) {
        KeyAscii = 0;
        FinishSeek();
        close();
    }
}

bool frmQSearch::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == txtWord && e->type() == QEvent::KeyPress) {
        // Only the two keys the handler acts on pass through it; the box
        // handles every other key itself.
        const auto* key = static_cast<QKeyEvent*>(e);
        const qint16 down = platform::VbKeyCode(key->key());
        if (down == platform::vbKeyReturn || down == platform::vbKeyEscape) {
            char16_t code = char16_t(down);   // what those two keys type
            txtWord_KeyPress(code);
            if (code == 0)
                return true;
        }
    }
    return QDialog::eventFilter(watched, e);
}

void ShowQuickFind(QWidget* owner, store::DataSource* vocabulary)
{
    if (!vocabulary || !vocabulary->recordset())
        return;
    auto* form = new frmQSearch(owner, vocabulary);
    form->setAttribute(Qt::WA_DeleteOnClose);
    form->Form_Load();
    platform::ShowModal(form);
}
