#pragma once
// The About box: the program's picture, its version, the home page link and a
// legal notice. Modeless; the opener keeps the one box and brings it forward
// when asked again.

#include <QDialog>
#include <QString>

class QLabel;
class QPushButton;

// The product's home page: the link's text and the address both clicks open.
QString HomePageAddress();

// "Version 2.0.25": each number in decimal without leading zeros.
QString VersionText(int major, int minor, int revision);
// The version text of this build (the project's version).
QString ProgramVersionText();

class frmAbout : public QDialog {
    Q_OBJECT
public:
    // Centred on `opener`, which also owns it.
    explicit frmAbout(QWidget* opener);
    ~frmAbout() override;

    // Controls, named as the window's design names them (objectName too).
    QLabel* picIcon = nullptr;
    QLabel* lblTitle = nullptr;
    QLabel* lblVersion = nullptr;
    QLabel* lblDescription = nullptr;
    QLabel* lblWebPage = nullptr;
    QLabel* lblDisclaimer = nullptr;
    QPushButton* cmdOK = nullptr;

    // The link's two colours.
    static QColor linkColor();
    static QColor hoverColor();

protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private Q_SLOTS:
    void cmdOK_Click();

private:
    void Form_Load();
    void Form_Activate();
    void Form_MouseMove();
    void lblWebPage_MouseMove();
    void lblWebPage_Click();
    void picIcon_Click();
    void setLinkColor(const QColor& c);
    void placeLabels();

    QWidget* pressedOn_ = nullptr; // a click is a press and a release on the same control
};
