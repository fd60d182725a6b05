#pragma once
// The help window (one for the program): the contents, the index and a
// full-text search of one help file beside the page of the topic shown.
// Shown through WinHelp's HELP_CONTEXT and HELP_FINDER.

#include "platform/HelpDocument.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

class QLabel;
class QPushButton;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QTabWidget;
class QTextBrowser;
class QUrl;

namespace platform {

// The index of a help file: every keyword once (letter case aside), sorted
// without regard to case, each with the topics that list it in file order.
// What's This topics (numbers from 1000 up) take part through their keywords
// only; other topics also through their titles.
struct HelpIndexEntry {
    QString word;
    QList<int> topics;
};
QList<HelpIndexEntry> BuildHelpIndex(const HelpDocument& doc);

// The topics whose title, keywords and text hold every word of the query
// (letter case aside), in file order. An empty query finds nothing.
QList<int> SearchHelp(const HelpDocument& doc, const QString& query);

class HelpWindow : public QWidget {
    Q_OBJECT
public:
    explicit HelpWindow(QWidget* parent = nullptr);
    void showTopic(const QString& helpFile, int topic);
    void showFinder(const QString& helpFile);
    QString currentText() const; // plain text of the page shown
    QString currentFile() const { return file_; }
    int currentTopic() const { return topic_; } // -1 on the contents or a list of topics

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void load(const QString& helpFile);
    void showNumber(int topic);
    void showContentsPage();
    // A page the reader chose: the one shown before it is kept for Back.
    void navigate(int topic);
    void goBack();
    void showTopicList(const QString& heading, const QList<int>& topics);
    void fillIndex(const QString& filter);
    void runSearch(const QString& query);
    void openItem(QListWidgetItem* item);
    void link(const QUrl& url);

    QString file_;
    int topic_ = -1;
    HelpDocument doc_;
    QList<HelpIndexEntry> indexEntries_;
    QStringList searchWords_; // the words of the search that opened the page, to mark
    QList<int> history_;      // pages before the one shown; -1 is the contents page
    bool placed_ = false;
    QTabWidget* tabs_;
    QListWidget* contents_;
    QLineEdit* indexFind_;
    QListWidget* index_;
    QLineEdit* searchFind_;
    QLabel* searchCount_;
    QListWidget* searchResults_;
    QPushButton* back_;
    QPushButton* home_;
    QTextBrowser* page_;
};

// The help window, created on first use; it does not end the program and is
// deleted when the application goes.
HelpWindow* EnsureHelpWindow();
// The help window if one has been opened, else null.
HelpWindow* CurrentHelpWindow();

} // namespace platform
