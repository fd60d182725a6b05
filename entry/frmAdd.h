#pragma once
// The entry window: one entry typed in, new ("Add New Entry") or existing
// ("<headword> - Edit Entry"). Asked for only through modVocab::ShowEntryForm,
// which hands it the host whose vocabulary it works on.
// Its code is split by concern:
//   frmAdd.cpp        controls and layout, loading, closing, the keys of the two boxes
//   frmAdd_store.cpp  Add/OK and Delete: validating, storing and deleting entries

#include "platform/Placement.h"

#include <QLine>
#include <QPointer>
#include <QRect>
#include <QStringList>
#include <QVariant>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class EntryHost;

namespace store {
class DataSource;
class Recordset;
struct EngineError;
}

class frmAdd : public QWidget {
    Q_OBJECT
public:
    explicit frmAdd(EntryHost& host, QWidget* parent = nullptr);
    ~frmAdd() override;

    // The edited entry's ID, or a null QVariant for a new entry. Set before
    // the window loads and never changed afterwards.
    QVariant EntryID;
    // The vocabulary the window was loaded from: an entry ID means nothing in
    // another file, so the window writes only while that file is open.
    QString VocabularyPath;
    bool isOnItsVocabulary() const;

    // Lays the window out for its mode and loads the entry. Runs once; a
    // window shown without it loads on its first show.
    void Form_Load();

    bool isEditMode() const { return !EntryID.isNull() && EntryID.isValid(); }

    // The definitions box's text with its lines joined by CR LF.
    QString definitionsText() const;

    // Controls, named as the design names them (objectName too).
    QLabel* Label1 = nullptr;
    QLineEdit* txtHead = nullptr;
    QPlainTextEdit* txtDef = nullptr;
    QLabel* Label2 = nullptr;
    QPushButton* cmdAdd = nullptr;
    QPushButton* cmdClose = nullptr;
    QPushButton* cmdDel = nullptr;

    // A control's place and size in twips as the window last laid it out.
    QRect twipsGeometry(const QWidget* control) const { return placement_.twipsGeometry(control); }
    // The connector lines and circles: Line1..Line4, Shape1, Shape2.
    struct Connector {
        QString name;
        QLine line;         // a line's ends, in twips
        QRect circle;       // a filled circle's box, in twips (empty for a line)
        bool visible = true;
    };
    const std::vector<Connector>& connectors() const { return connectors_; }

protected:
    void paintEvent(QPaintEvent* e) override;
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private Q_SLOTS:
    void cmdAdd_Click();
    void cmdClose_Click();
    void cmdDel_Click();

private:
    // frmAdd.cpp
    bool isChanged() const;
    void loadEntry();
    void returnSheet();
    void focusHeadword();
    bool filterKey(QObject* box, class QKeyEvent* e);
    bool filterInputMethod(QObject* box, class QInputMethodEvent* e);
    // The vocabulary's letters outside ASCII, most frequent first; none once
    // another file is open.
    QStringList lettersAtHand() const;
    void txtHead_KeyDown(qint16& KeyCode, qint16 Shift);
    void txtHead_KeyPress(char16_t& KeyAscii);
    void txtDef_KeyDown(qint16& KeyCode, qint16 Shift);
    void txtDef_KeyPress(char16_t& KeyAscii);

    // frmAdd_store.cpp
    void addModeClick();
    void editModeClick();
    // Validates, asks, and stores the entry in one transaction, in which
    // `alsoInTransaction` (given the new ID) runs too. The new ID, or nullopt
    // when nothing was stored.
    std::optional<qint32> StoreEntry(bool SameHeadword,
                                     const std::function<void(qint32 newId)>& alsoInTransaction = {});
    void DeleteEntry();
    void showStoreError(const QString& what, const store::EngineError& e);
    bool refuseOtherVocabulary();
    void resyncTables();

    // The host, or nullptr once it is gone.
    EntryHost* host() const;
    // The host; an engine error when it is gone, so a handler reports it.
    EntryHost& liveHost() const;
    // The host's sources' recordsets; an engine error when there is no host
    // or no vocabulary is open, so a handler reports it.
    store::Recordset& rsVocabulary() const;
    store::Recordset& rsHeadwords() const;
    store::Recordset& rsDefinitions() const;

    EntryHost* host_;
    QPointer<QWidget> hostWidget_;   // tells whether host_ still lives
    platform::Placement placement_;
    std::vector<Connector> connectors_;
    bool loaded_ = false;
    bool forwarding_ = false;   // a remapped key being delivered to its box

    // Window state.
    QString OrigHeadword;
    QString OrigDefinitions;
    bool EntryAdded = false;
    char16_t LastDefKey = 0;
    // The statistics of the edited entry; a new entry's defaults until read.
    QVariant SavedLastTestedOn;
    qint16 SavedTested = 0;
    qint16 SavedCorrect = 0;
    qint16 SavedLastOK = -1;
    QVariant SavedStreak;           // null where the file keeps no streak
    qint32 SheetPosition = -1;
};
