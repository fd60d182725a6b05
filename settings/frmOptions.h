#pragma once
// The Options dialog: every preference the program does not manage by
// itself, on three pages (start-up, key mappings, entry form). It shows the
// program-wide values when it opens and, on OK, stores all of them in one
// commit of the settings file and replaces the program-wide values, so the
// keystroke remapping and the entry windows follow at their next key press.
// Cancel, Esc and the close box store nothing.
//
// Modeless and one of a kind: ShowOptions brings an open dialog forward as
// the user left it. OK, Cancel and closing destroy it, so every opening
// starts from the values of that moment.

#include "platform/Placement.h"

#include <QDialog>
#include <array>

class OptionsHost;
class QFrame;
class QKeyEvent;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabBar;

namespace platform {
class CheckBox;
class CommonDialog;
}

class frmOptions : public QDialog {
    Q_OBJECT
public:
    // `host` answers "Use Current Vocabulary" and must outlive the dialog.
    frmOptions(QWidget* owner, OptionsHost* host);
    ~frmOptions() override;

    // Fills the controls from the program-wide values and centres the window.
    void Form_Load();

    // Where a control was placed, in twips, as designed.
    QRect twipsGeometry(const QWidget* control) const { return placement_.twipsGeometry(control); }

    // Controls, named as the window's design names them (objectName too).
    QTabBar* tbsOptions = nullptr;       // tabs count from 0 here: 0 Startup, 1 Key Mappings, 2 Entry Form
    std::array<QFrame*, 3> fraOptions{};
    QGroupBox* Frame1 = nullptr;
    QRadioButton* optSDBlank = nullptr;
    QRadioButton* optSDLast = nullptr;
    QRadioButton* optSDThis = nullptr;
    QLineEdit* txtStartupDB = nullptr;
    QPushButton* cmdMakeCurrentDefault = nullptr;
    QPushButton* cmdBrowse = nullptr;
    QGroupBox* Frame3 = nullptr;
    QRadioButton* optSFData = nullptr;
    QRadioButton* optSFAdd = nullptr;
    QRadioButton* optSFTest = nullptr;
    QGroupBox* Frame2 = nullptr;
    platform::CheckBox* chkSHE = nullptr;
    platform::CheckBox* chkSHD = nullptr;
    platform::CheckBox* chkSHT = nullptr;
    platform::CheckBox* chkSDE = nullptr;
    platform::CheckBox* chkSDD = nullptr;
    QGroupBox* Frame4 = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* txtTildeAlt = nullptr;
    QLabel* Label3 = nullptr;
    platform::CheckBox* chkTE = nullptr;
    platform::CheckBox* chkTD = nullptr;
    QGroupBox* Frame5 = nullptr;
    platform::CheckBox* chkEFMove = nullptr;
    platform::CheckBox* chkEF2Enter = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdHelp = nullptr;
    platform::CommonDialog* cDlg = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private Q_SLOTS:
    void tbsOptions_Click();
    void cmdBrowse_Click();
    void cmdMakeCurrentDefault_Click();
    void txtTildeAlt_Change();
    void cmdOK_Click();
    void cmdCancel_Click();
    void cmdHelp_Click();

private:
    void buildStartupPage(QFrame* page);
    void buildKeyMappingsPage(QFrame* page);
    void buildEntryFormPage(QFrame* page);
    void setTabOrder();
    // True when the key was the dialog's own (Ctrl+Tab and its mirror).
    bool Form_KeyDown(const QKeyEvent* key);
    void txtStartupDB_GotFocus();

    platform::Placement placement_;
    OptionsHost* host_;
    QString browsedFolder_;   // the folder of a file chosen with Browse, for OK
};

// The Options command: shows the dialog without waiting, or brings the open
// one forward as the user left it.
frmOptions* ShowOptions(QWidget* owner, OptionsHost* host);
