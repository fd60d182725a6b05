#pragma once
// Quick find: a small modal window whose one text box moves the main window's
// Vocabulary source, and with it the data sheet, to the first headword that
// begins with the typed text, at every change of the text.
//
// A keystroke never waits for the keyset still being read in the background
// (seconds at ten million rows): the letter shows at once, and the sheet moves
// when the match can be placed. Texts typed meanwhile may be skipped; Enter,
// Esc or closing the window waits for the match of the whole text, so the
// sheet always ends on the row of what was typed.

#include "platform/Placement.h"

#include <QDialog>
#include <QPointer>
#include <QTimer>

class QLineEdit;

namespace store {
class DataSource;
class Recordset;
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

    // True while the match of the text typed last is not yet placed.
    bool isSeeking() const { return seeking_; }

public Q_SLOTS:
    void done(int result) override;   // every way the window closes ends here

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private Q_SLOTS:
    void txtWord_Change();

private:
    void txtWord_KeyPress(char16_t& KeyAscii);
    void SeekHeadword();
    // Places the match of the text now, waiting for the keys it needs.
    void FinishSeek();

    QPointer<QWidget> owner_;
    QPointer<store::DataSource> vocabulary_;
    platform::Placement placement_;
    // Asks again while the match is not yet placed: whenever keys, the
    // length or a place far down arrive, and on a timer besides.
    void watchKeys(store::Recordset* rs);
    QTimer retry_;
    QTimer soon_;
    QPointer<store::Recordset> watched_;
    QMetaObject::Connection keysWatch_;
    bool seeking_ = false;
};

// The Find command's window: a new quick find window over `owner`, moving
// `vocabulary`; returns once it is closed. With no vocabulary open it does
// nothing. (The main window does not ask for it while a cell of its data
// sheet is being edited.)
void ShowQuickFind(QWidget* owner, store::DataSource* vocabulary);
