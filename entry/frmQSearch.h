#pragma once
// Quick find: a small modal window whose one text box moves the main window's
// Vocabulary source, and with it the data sheet, to the first headword that
// begins with the typed text, at every change of the text.

#include <QDialog>
#include <QPointer>

class QLineEdit;
class VocabGrid;
class frmVocab;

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
};

// The Find command: unless a cell of the data sheet is being edited, shows a
// new quick find window over the main window and returns once it is closed.
// While a cell is being edited (or no vocabulary is open) it does nothing.
void ShowQuickFind(frmVocab* main);
void ShowQuickFind(QWidget* owner, store::DataSource* vocabulary, const VocabGrid* grid);
