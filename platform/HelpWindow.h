#pragma once
// The help window (one for the program): contents, index and the topic pages
// of one help file. Shown through WinHelp's HELP_CONTEXT and HELP_FINDER.

#include "platform/HelpDocument.h"

#include <QString>
#include <QWidget>

class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QTabWidget;
class QTextBrowser;
class QUrl;

namespace platform {

class HelpWindow : public QWidget {
    Q_OBJECT
public:
    explicit HelpWindow(QWidget* parent = nullptr);
    void showTopic(const QString& helpFile, int topic);
    void showFinder(const QString& helpFile);
    QString currentText() const; // plain text of the page shown
    QString currentFile() const { return file_; }
    int currentTopic() const { return topic_; } // -1 on the contents page

private:
    void load(const QString& helpFile);
    void showNumber(int topic);
    void fillIndex(const QString& filter);
    void link(const QUrl& url);

    QString file_;
    int topic_ = -1;
    HelpDocument doc_;
    QTabWidget* tabs_;
    QListWidget* contents_;
    QLineEdit* indexFind_;
    QListWidget* index_;
    QTextBrowser* page_;
};

// The help window, created on first use; it does not end the program and is
// deleted when the application goes.
HelpWindow* EnsureHelpWindow();
// The help window if one has been opened, else null.
HelpWindow* CurrentHelpWindow();

} // namespace platform
