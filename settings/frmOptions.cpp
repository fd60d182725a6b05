#include "settings/frmOptions.h"

#include "platform/CheckBox.h"
#include "platform/CommonDialog.h"
#include "platform/FixedDialog.h"
#include "platform/Fonts.h"
#include "platform/Forms.h"
#include "platform/FramePlacement.h"
#include "platform/Help.h"
#include "platform/Placement.h"
#include "platform/Twips.h"
#include "platform/WhatsThis.h"
#include "settings/AppValues.h"
#include "settings/DialogFolder.h"
#include "settings/OptionsHost.h"
#include "settings/SettingKeys.h"
#include "settings/SettingsStore.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyleOptionTabWidgetFrame>
#include <QTabBar>
#include <QValidator>

#include <algorithm>
#include <utility>

using platform::CheckBox;

namespace {

// The designed window, in twips.
constexpr int ClientWidth = 6150;
constexpr int ClientHeight = 4680;
constexpr int StripLeft = 96, StripTop = 120, StripWidth = 5892, StripHeight = 4000;
constexpr int PageLeft = 210, PageTop = 444, PageWidth = 5748, PageHeight = 3650;
// Where a page that is not selected waits, out of sight.
constexpr int PageAway = -20000;

// The help topic of each page, in tab order.
constexpr int PageHelpContext[3] = {15, 20, 21};

// The page area of the tab strip: the tab strip draws its tabs, this draws
// the panel below them, and the selected page's frame lies on top of it.
class TabPanel : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        QStyleOptionTabWidgetFrame opt;
        opt.initFrom(this);
        opt.shape = QTabBar::RoundedNorth;
        opt.lineWidth = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
        style()->drawPrimitive(QStyle::PE_FrameTabWidget, &opt, &p, this);
    }
};

bool HasAsciiLetter(const QString& text)
{
    for (QChar c : text)
        if ((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'))
            return true;
    return false;
}

// True when `now` is `before` with one stretch of it taken out.
bool IsDeletionOf(const QString& now, const QString& before)
{
    if (now.size() >= before.size())
        return false;
    qsizetype common = 0;
    while (common < now.size() && now[common] == before[common])
        ++common;
    return before.endsWith(QStringView(now).mid(common));
}

// The tilde box holds one character and never an ASCII letter: a letter
// there would turn into a tilde in every word that contains it. A character
// is a code point, as the settings count it, not a UTF-16 unit, so a
// character outside the BMP fits. A longer value read from a hand-edited
// settings file is shown as stored and may still be shortened.
class TildeValidator : public QValidator {
public:
    explicit TildeValidator(QLineEdit* box)
        : QValidator(box), box_(box)
    {
    }

    State validate(QString& input, int&) const override
    {
        if (input.toUcs4().size() <= 1 && !HasAsciiLetter(input))
            return Acceptable;
        return IsDeletionOf(input, box_->text()) ? Acceptable : Invalid;
    }

private:
    QLineEdit* box_;
};

QRadioButton* optionButton(platform::Placement& pl, QWidget* parent, const char* name, const char* caption,
                           QRect place, int helpId)
{
    auto* b = new QRadioButton(QCoreApplication::translate("frmOptions", caption), parent);
    b->setObjectName(QString::fromLatin1(name));
    pl.place(b, place);
    platform::SetWhatsThisHelpID(b, helpId);
    return b;
}

CheckBox* checkBox(platform::Placement& pl, QWidget* parent, const char* name, const char* caption, QRect place,
                   int helpId)
{
    auto* b = new CheckBox(QCoreApplication::translate("frmOptions", caption), parent);
    b->setObjectName(QString::fromLatin1(name));
    pl.place(b, place);
    platform::SetWhatsThisHelpID(b, helpId);
    return b;
}

QGroupBox* frame(platform::Placement& pl, QWidget* parent, const char* name, const char* caption, QRect place)
{
    auto* f = new QGroupBox(QCoreApplication::translate("frmOptions", caption), parent);
    f->setObjectName(QString::fromLatin1(name));
    pl.place(f, place);
    platform::SetWhatsThisHelpID(f, 1002);
    return f;
}

QPushButton* button(platform::Placement& pl, QWidget* parent, const char* name, const char* caption, QRect place)
{
    auto* b = new QPushButton(QCoreApplication::translate("frmOptions", caption), parent);
    b->setObjectName(QString::fromLatin1(name));
    pl.place(b, place);
    // No default button: Enter in a box must not confirm the dialog.
    b->setAutoDefault(false);
    b->setDefault(false);
    return b;
}

// A caption still wider than its written width takes the room it needs, up
// to its frame's edge, rather than being cut off.
void fitCaption(QAbstractButton* b)
{
    const int wanted = b->sizeHint().width();
    const int room = b->parentWidget()->width() - b->x() - 2;
    if (wanted > b->width())
        b->resize(std::min(wanted, std::max(room, b->width())), b->height());
}

QString number(qint16 n) { return QString::number(n); }

} // namespace

frmOptions::frmOptions(QWidget* owner, OptionsHost* host)
    : QDialog(owner), host_(host)
{
    setObjectName(QStringLiteral("frmOptions"));
    setWindowTitle(tr("Options"));
    // A fixed dialog border without minimise or maximise; owned by the main
    // window, so no taskbar button of its own.
    setWindowFlags(platform::FixedDialogFlags());
    platform::SetClientTwips(this, ClientWidth, ClientHeight);
    setSizeGripEnabled(false);
    // The captions were measured for a narrow face; the sans-serif face
    // fontconfig picks for it needs its condensed width to fit them.
    QFont face = platform::VbFont(8.25);
    face.setStretch(QFont::SemiCondensed);
    setFont(face);

    // The panel first, so the tabs and the pages lie over it.
    auto* panel = new TabPanel(this);
    tbsOptions = new QTabBar(this);
    tbsOptions->setObjectName(QStringLiteral("tbsOptions"));
    tbsOptions->setDrawBase(false);
    tbsOptions->setExpanding(false);
    const std::pair<const char*, std::pair<const char*, const char*>> tabs[] = {
        {QT_TRANSLATE_NOOP("frmOptions", "Startup"),
         {"startup", QT_TRANSLATE_NOOP("frmOptions", "Customize Startup Options")}},
        {QT_TRANSLATE_NOOP("frmOptions", "Key Mappings"),
         {"keymap", QT_TRANSLATE_NOOP("frmOptions", "Customize Key Mappings")}},
        {QT_TRANSLATE_NOOP("frmOptions", "Entry Form"),
         {"entryform", QT_TRANSLATE_NOOP("frmOptions", "Customize Entry Form Behavior")}},
    };
    for (const auto& [caption, keyTip] : tabs) {
        const int i = tbsOptions->addTab(tr(caption));
        tbsOptions->setTabData(i, QString::fromLatin1(keyTip.first));
        tbsOptions->setTabToolTip(i, tr(keyTip.second));
    }
    const QRect strip = platform::TwipsRect(StripLeft, StripTop, StripWidth, StripHeight);
    const int barHeight = tbsOptions->sizeHint().height();
    tbsOptions->setGeometry(strip.left(), strip.top(), strip.width(), barHeight);
    const int overlap = style()->pixelMetric(QStyle::PM_TabBarBaseOverlap, nullptr, tbsOptions);
    panel->setGeometry(strip.adjusted(0, barHeight - overlap, 0, 0));
    tbsOptions->raise();

    for (int i = 0; i < int(fraOptions.size()); ++i) {
        auto* f = new QFrame(this);
        f->setObjectName(QStringLiteral("fraOptions%1").arg(i));
        f->setFrameShape(QFrame::NoFrame);
        placement_.place(f, PageLeft, PageTop, PageWidth, PageHeight);
        fraOptions[size_t(i)] = f;
    }
    buildStartupPage(fraOptions[0]);
    buildKeyMappingsPage(fraOptions[1]);
    buildEntryFormPage(fraOptions[2]);
    for (QFrame* page : fraOptions)
        for (auto* b : page->findChildren<QAbstractButton*>())
            fitCaption(b);

    cmdOK = button(placement_, this, "cmdOK", QT_TRANSLATE_NOOP("frmOptions", "OK"), QRect(2424, 4212, 1095, 375));
    cmdCancel = button(placement_, this, "cmdCancel", QT_TRANSLATE_NOOP("frmOptions", "Cancel"), QRect(3660, 4212, 1095, 375));
    cmdHelp = button(placement_, this, "cmdHelp", QT_TRANSLATE_NOOP("frmOptions", "Help"), QRect(4896, 4212, 1095, 375));

    cDlg = new platform::CommonDialog;
    cDlg->DefaultExt = QStringLiteral(".mdb");
    cDlg->DialogTitle = tr("Select Startup Database");
    cDlg->Filter = tr("Microsoft Access Databases (*.mdb)|*.mdb");

    setTabOrder();

    connect(tbsOptions, &QTabBar::currentChanged, this, &frmOptions::tbsOptions_Click);
    connect(cmdBrowse, &QPushButton::clicked, this, &frmOptions::cmdBrowse_Click);
    connect(cmdMakeCurrentDefault, &QPushButton::clicked, this, &frmOptions::cmdMakeCurrentDefault_Click);
    connect(txtTildeAlt, &QLineEdit::textChanged, this, &frmOptions::txtTildeAlt_Change);
    connect(cmdOK, &QPushButton::clicked, this, &frmOptions::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmOptions::cmdCancel_Click);
    connect(cmdHelp, &QPushButton::clicked, this, &frmOptions::cmdHelp_Click);

    // The dialog sees every key before the control that has the focus.
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
    installEventFilter(this);

    platform::EnableWhatsThisHelp(this);
    platform::RegisterForm(this);
    // Centred on its screen by its outer frame; until that is known it has
    // the kind of frame its owner has.
    platform::PlaceByFrame(this, [this](const QSize& outer) {
        const QScreen* s = screen();
        if (!s)
            return pos();
        const QRect area = s->geometry();
        return QPoint(area.left() + (area.width() - outer.width()) / 2,
                      area.top() + (area.height() - outer.height()) / 2);
    }, parentWidget() ? parentWidget()->window() : nullptr);
}

frmOptions::~frmOptions()
{
    delete cDlg;
}

void frmOptions::buildStartupPage(QFrame* page)
{
    Frame1 = frame(placement_, page, "Frame1", QT_TRANSLATE_NOOP("frmOptions", "Vocabulary"), QRect(48, 148, 5568, 1848));
    optSDBlank = optionButton(placement_, Frame1, "optSDBlank", QT_TRANSLATE_NOOP("frmOptions", "&None"), QRect(132, 324, 840, 192), 1006);
    optSDLast = optionButton(placement_, Frame1, "optSDLast", QT_TRANSLATE_NOOP("frmOptions", "&Last Open"), QRect(132, 594, 1068, 192), 1007);
    optSDThis = optionButton(placement_, Frame1, "optSDThis", QT_TRANSLATE_NOOP("frmOptions", "This &Vocabulary:"), QRect(132, 885, 1550, 192), 1008);
    txtStartupDB = new QLineEdit(Frame1);
    txtStartupDB->setObjectName(QStringLiteral("txtStartupDB"));
    placement_.place(txtStartupDB, 1715, 845, 3636, 324);
    platform::SetWhatsThisHelpID(txtStartupDB, 1012);
    cmdMakeCurrentDefault = button(placement_, Frame1, "cmdMakeCurrentDefault", QT_TRANSLATE_NOOP("frmOptions", "&Use Current Vocabulary"),
                                   QRect(1715, 1266, 2356, 375));
    platform::SetWhatsThisHelpID(cmdMakeCurrentDefault, 1010);
    cmdBrowse = button(placement_, Frame1, "cmdBrowse", QT_TRANSLATE_NOOP("frmOptions", "&Browse..."), QRect(4206, 1266, 1145, 375));
    platform::SetWhatsThisHelpID(cmdBrowse, 1011);

    Frame3 = frame(placement_, page, "Frame3", QT_TRANSLATE_NOOP("frmOptions", "Start With"), QRect(48, 2172, 5568, 1272));
    optSFData = optionButton(placement_, Frame3, "optSFData", QT_TRANSLATE_NOOP("frmOptions", "&Data Sheet"), QRect(132, 324, 1200, 204), 1020);
    optSFAdd = optionButton(placement_, Frame3, "optSFAdd", QT_TRANSLATE_NOOP("frmOptions", "&Entry Form"), QRect(132, 594, 1620, 204), 1021);
    optSFTest = optionButton(placement_, Frame3, "optSFTest", QT_TRANSLATE_NOOP("frmOptions", "&Test Form"), QRect(132, 864, 1320, 204), 1022);
}

void frmOptions::buildKeyMappingsPage(QFrame* page)
{
    Frame2 = frame(placement_, page, "Frame2", QT_TRANSLATE_NOOP("frmOptions", "Swap Y <-> Z When Typing"), QRect(45, 148, 5532, 1332));
    chkSHE = checkBox(placement_, Frame2, "chkSHE", QT_TRANSLATE_NOOP("frmOptions", "Headword in the &Entry Form"), QRect(144, 324, 2430, 264), 1030);
    chkSHD = checkBox(placement_, Frame2, "chkSHD", QT_TRANSLATE_NOOP("frmOptions", "Headword in the &Data Sheet"), QRect(144, 588, 2388, 264), 1031);
    chkSHT = checkBox(placement_, Frame2, "chkSHT", QT_TRANSLATE_NOOP("frmOptions", "Headword in the &Test Form"), QRect(144, 852, 2388, 264), 1032);
    chkSDE = checkBox(placement_, Frame2, "chkSDE", QT_TRANSLATE_NOOP("frmOptions", "Definition in the Entry &Form"), QRect(2868, 324, 2412, 264), 1035);
    chkSDD = checkBox(placement_, Frame2, "chkSDD", QT_TRANSLATE_NOOP("frmOptions", "Definition in the Data &Sheet"), QRect(2868, 588, 2388, 264), 1036);

    Frame4 = frame(placement_, page, "Frame4", QT_TRANSLATE_NOOP("frmOptions", "Tilde (~) Alternative Character"), QRect(36, 1656, 5532, 1476));
    Label2 = new QLabel(tr("Replace"), Frame4);
    Label2->setObjectName(QStringLiteral("Label2"));
    placement_.place(Label2, 144, 336, 660, 240);
    txtTildeAlt = new QLineEdit(Frame4);
    txtTildeAlt->setObjectName(QStringLiteral("txtTildeAlt"));
    placement_.place(txtTildeAlt, 864, 270, 276, 324);
    txtTildeAlt->setValidator(new TildeValidator(txtTildeAlt));
    txtTildeAlt->setAlignment(Qt::AlignCenter);
    platform::SetWhatsThisHelpID(txtTildeAlt, 1040);
    Label3 = new QLabel(tr("by tilde (~) when typing"), Frame4);
    Label3->setObjectName(QStringLiteral("Label3"));
    placement_.place(Label3, 1260, 336, 1992, 204);
    chkTE = checkBox(placement_, Frame4, "chkTE", QT_TRANSLATE_NOOP("frmOptions", "Definition in the E&ntry Form"), QRect(144, 768, 2244, 192), 1041);
    chkTD = checkBox(placement_, Frame4, "chkTD", QT_TRANSLATE_NOOP("frmOptions", "Definition in the Data S&heet"), QRect(144, 1044, 2256, 192), 1042);
}

void frmOptions::buildEntryFormPage(QFrame* page)
{
    Frame5 = frame(placement_, page, "Frame5", QT_TRANSLATE_NOOP("frmOptions", "Entry Form Behavior"), QRect(45, 145, 5532, 1140));
    chkEFMove = checkBox(placement_, Frame5, "chkEFMove", QT_TRANSLATE_NOOP("frmOptions", "&Cursor keys and Enter move between form fields"),
                         QRect(144, 324, 3975, 195), 1045);
    chkEF2Enter = checkBox(placement_, Frame5, "chkEF2Enter", QT_TRANSLATE_NOOP("frmOptions", "&Pressing Enter twice in the definition field submits the entry"),
                           QRect(144, 660, 5280, 195), 1046);
}

void frmOptions::setTabOrder()
{
    const QWidget* order[] = {
        optSDBlank, optSDLast, optSDThis, txtStartupDB, cmdMakeCurrentDefault, cmdBrowse,
        optSFData, optSFAdd, optSFTest,
        chkSHE, chkSHD, chkSHT, chkSDE, chkSDD, txtTildeAlt, chkTE, chkTD,
        chkEFMove, chkEF2Enter,
        cmdOK, cmdCancel, cmdHelp, tbsOptions,
    };
    for (size_t i = 0; i + 1 < std::size(order); ++i)
        QWidget::setTabOrder(const_cast<QWidget*>(order[i]), const_cast<QWidget*>(order[i + 1]));
}

void frmOptions::Form_Load()
{
    const AppValues& app = App();

    // Any other value selects none; OK then stores it as 2.
    switch (app.StartUpOpen) {
    case 0: optSDBlank->setChecked(true); break;
    case 1: optSDLast->setChecked(true); break;
    case 2:
        optSDThis->setChecked(true);
        txtStartupDB->setText(GetSetting(SettingKeys::StartupDB, QString()));
        break;
    default: break;
    }

    switch (app.StartupForm) {
    case 0: optSFData->setChecked(true); break;
    case 1: optSFAdd->setChecked(true); break;
    case 2: optSFTest->setChecked(true); break;
    default: break;
    }

    chkSDD->setValue((app.SwapYZ & 2) ? 1 : 0);
    chkSDE->setValue((app.SwapYZ & 8) ? 1 : 0);
    chkSHD->setValue((app.SwapYZ & 1) ? 1 : 0);
    chkSHE->setValue((app.SwapYZ & 4) ? 1 : 0);
    chkSHT->setValue((app.SwapYZ & 16) ? 1 : 0);

    // Setting the text runs txtTildeAlt_Change; an empty value changes
    // nothing, so the tilde boxes are set here as well.
    txtTildeAlt->setText(app.TildeSubstChar);
    txtTildeAlt_Change();

    chkEFMove->setValue((app.EntryForm & 1) ? 1 : 0);
    chkEF2Enter->setValue((app.EntryForm & 2) ? 1 : 0);

    tbsOptions->setCurrentIndex(0);
    tbsOptions_Click();
}

void frmOptions::tbsOptions_Click()
{
    const int selected = tbsOptions->currentIndex();
    for (int i = 0; i < int(fraOptions.size()); ++i) {
        QFrame* f = fraOptions[size_t(i)];
        if (i == selected) {
            f->raise();
            placement_.place(f, PageLeft, PageTop, PageWidth, PageHeight);
            f->setEnabled(true);
        } else {
            // Disabled, so none of its controls can take the focus or answer
            // its access key while another page is shown.
            f->lower();
            placement_.place(f, PageAway, PageTop, PageWidth, PageHeight);
            f->setEnabled(false);
        }
    }
}

bool frmOptions::Form_KeyDown(const QKeyEvent* key)
{
    const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
    if (key->key() == Qt::Key_Tab && mods == Qt::ControlModifier) {
        const int next = tbsOptions->currentIndex() + 1;
        tbsOptions->setCurrentIndex(next < tbsOptions->count() ? next : 0);
        return true;
    }
    // Ctrl+Shift+Tab and the like do nothing: the pages only step forward.
    if ((key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) && (mods & Qt::ControlModifier))
        return true;
    return false;
}

bool frmOptions::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(e);
        if (Form_KeyDown(key))
            return true;
        // Without a default button Enter would do nothing on a button that
        // has the focus; it presses that button, as on any desktop.
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && key->modifiers() == Qt::NoModifier) {
            if (auto* b = qobject_cast<QPushButton*>(watched); b && b->hasFocus()) {
                b->click();
                return true;
            }
        }
    } else if (e->type() == QEvent::FocusIn && watched == txtStartupDB) {
        txtStartupDB_GotFocus();
    }
    return QDialog::eventFilter(watched, e);
}

void frmOptions::txtStartupDB_GotFocus()
{
    optSDThis->setChecked(true);
}

void frmOptions::cmdBrowse_Click()
{
    // The file chosen need not exist: a vocabulary made later may be named now.
    cDlg->Flags = platform::cdlOFNHideReadOnly;
    // Start beside the path being edited, when it names a folder that exists.
    const QFileInfo typed(txtStartupDB->text());
    const bool inPlace = typed.isAbsolute() && typed.absoluteDir().exists();
    cDlg->InitDir = inPlace ? typed.absolutePath() : DialogStartFolder(host_ ? host_->vocabularyPath() : QString());
    cDlg->FileName = inPlace ? typed.absoluteFilePath() : QString();
    if (!cDlg->ShowOpen(this))
        return;
    // Remembered with the rest on OK: Cancel writes nothing.
    browsedFolder_ = QFileInfo(cDlg->FileName).absolutePath();
    txtStartupDB->setText(cDlg->FileName);
    if (!txtStartupDB->text().isEmpty())
        optSDThis->setChecked(true);
}

void frmOptions::cmdMakeCurrentDefault_Click()
{
    const QString path = host_ ? host_->vocabularyPath() : QString();
    txtStartupDB->setText(path);
    if (!path.isEmpty())
        optSDThis->setChecked(true);
}

void frmOptions::txtTildeAlt_Change()
{
    // From the confirmed value, not from the boxes: typing the character
    // again gives them back what OK last stored.
    if (txtTildeAlt->text().isEmpty()) {
        chkTD->setValue(CheckBox::vbGrayed);
        chkTE->setValue(CheckBox::vbGrayed);
    } else {
        chkTD->setValue((App().TildeSubst & 2) ? 1 : 0);
        chkTE->setValue((App().TildeSubst & 8) ? 1 : 0);
    }
}

void frmOptions::cmdOK_Click()
{
    using namespace SettingKeys;
    AppValues v = App();
    SettingValues keys;

    v.StartUpOpen = optSDBlank->isChecked() ? 0 : optSDLast->isChecked() ? 1 : 2;
    keys.append({StartUpOpen, number(v.StartUpOpen)});
    // As typed and without any test: start-up reports a path that names nothing.
    if (v.StartUpOpen == 2)
        keys.append({StartupDB, txtStartupDB->text()});

    v.StartupForm = optSFData->isChecked() ? 0 : optSFAdd->isChecked() ? 1 : 2;
    keys.append({StartUpFormWritten, number(v.StartupForm)});

    v.SwapYZ = qint16(chkSHD->CheckedBit() + 2 * chkSDD->CheckedBit() + 4 * chkSHE->CheckedBit()
                      + 8 * chkSDE->CheckedBit() + 16 * chkSHT->CheckedBit());
    keys.append({SwapYZ, number(v.SwapYZ)});

    v.TildeSubstChar = txtTildeAlt->text();
    keys.append({TildeSubstChar, v.TildeSubstChar});

    v.TildeSubst = v.TildeSubstChar.isEmpty() ? 0 : qint16(8 * chkTE->CheckedBit() + 2 * chkTD->CheckedBit());
    keys.append({TildeSubst, number(v.TildeSubst)});

    v.EntryForm = qint16(chkEFMove->CheckedBit() + 2 * chkEF2Enter->CheckedBit());
    keys.append({EntryForm, number(v.EntryForm)});

    if (!browsedFolder_.isEmpty())
        keys.append({LastFolder, browsedFolder_});

    // One commit: a crash leaves the old preferences or the new, never a mix.
    SaveSettings(keys);
    App() = v;
    accept();
}

void frmOptions::cmdCancel_Click()
{
    reject();
}

void frmOptions::cmdHelp_Click()
{
    const int tab = tbsOptions->currentIndex();
    if (tab >= 0 && tab < int(std::size(PageHelpContext)))
        platform::WinHelp(this, platform::HelpFile(), platform::HELP_CONTEXT, PageHelpContext[tab]);
}

frmOptions* ShowOptions(QWidget* owner, OptionsHost* host)
{
    const QList<frmOptions*> open = platform::FormsOf<frmOptions>();
    if (!open.isEmpty()) {
        frmOptions* f = open.first();
        f->show();
        f->raise();
        f->activateWindow();
        return f;
    }
    auto* f = new frmOptions(owner, host);
    f->setAttribute(Qt::WA_DeleteOnClose);
    f->Form_Load();
    f->show();
    return f;
}
