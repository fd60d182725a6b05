#pragma once
// Quick find: a small modal window whose one text box moves the main window's
// Vocabulary source, and with it the data sheet, to the first headword that
// begins with the typed text, at every change of the text.

#include "platform/Placement.h"

#include <QDialog>
#include <QPointer>

class QLineEdit;

namespace store {
class DataSource;
}

class frmQSearch : public QDialog {
    Q_OBJECT
public:
    // `owner` is the main window it sits over; `vocabulary` the source it moves.
    frmQSearch(QWidget* owner, store::DataSource* vocabulary);
    ~frmQSearch() override;

    // Places the window over the owner's top-left corner: 50 twips right of
    // and 250 twips below the owner's outer top-left.
    void Form_Load();

    // The criterion searched for a typed text.
    static QString Criterion(const QString& text);

    QLineEdit* txtWord = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private Q_SLOTS:
    void txtWord_Change();

private:
    void txtWord_KeyPress(char16_t& KeyAscii);
    void SeekHeadword();

    QPointer<QWidget> owner_;
    QPointer<store::DataSource> vocabulary_;
    platform::Placement placement_;
};

// The Find command's window: a new quick find window over `owner`, moving
// `vocabulary`; returns once it is closed. With no vocabulary open it does
// nothing. (The main window does not ask for it while a cell of its data
// sheet is being edited.)
void ShowQuickFind(QWidget* owner, store::DataSource* vocabulary);
