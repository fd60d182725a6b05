#pragma once
// The splash window: the program's picture alone, without border or title bar,
// centred on the screen, shown while the main window loads.

#include <QWidget>

class QLabel;

class frmSplash : public QWidget {
    Q_OBJECT
public:
    explicit frmSplash(QWidget* parent = nullptr);
    ~frmSplash() override;

    // The splash window while it exists, else nullptr.
    static frmSplash* instance();

    QLabel* Picture1 = nullptr;

private:
    void Form_Load();
};
