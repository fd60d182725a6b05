#pragma once
// The help service: WinHelp-style commands answered by our own help window.
//
// The help file is a UTF-8 text file of numbered topics (res/help/Quillon.hlp):
//
//   @title Quillon Help                 caption of the help window (before the first topic)
//   @topic 15 Startup Options           begins topic 15, titled "Startup Options"
//   @keywords start-up; startup form     index entries of the topic, separated by ';'
//   <p>Body in Qt rich text...</p>       every other line is the topic's body
//   <p>See <a href="topic:20">Key Mappings</a>.</p>   a link to another topic
//   @# a comment line                    ignored anywhere
//   @@text                               a body line that begins with a literal "@text"
//
// Topic 0, when present, is the contents page shown by HELP_FINDER. Numbers
// are the context numbers the program passes (topic 57, What's This 1100 ...);
// the first of two topics with the same number wins. Lines before the first
// @topic other than @title and comments are ignored. When the file is missing
// or has no such topic, the help window says which file and topic were asked for.
//
// Every call is recorded in Responder::helpCalls(), active or not.

#include <QList>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <QWidget>

class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QTabWidget;
class QTextBrowser;

namespace platform {

inline constexpr unsigned HELP_CONTEXT = 0x0001;      // one topic, by number
inline constexpr unsigned HELP_QUIT = 0x0002;         // close the help window
inline constexpr unsigned HELP_CONTENTS = 0x0003;     // the contents page
inline constexpr unsigned HELP_CONTEXTPOPUP = 0x0008; // one topic in a pop-up (What's This)
inline constexpr unsigned HELP_FINDER = 0x000B;       // Help Topics: contents and index

// The application's help file (App.HelpFile), set once when the main window loads.
void SetHelpFile(const QString& path);
QString HelpFile();

// Returns false for a command it does not know. The owner is the window that
// asks; pop-ups appear over it, at the mouse pointer.
bool WinHelp(QWidget* owner, const QString& helpFile, unsigned command, int data = 0);

// A What's This pop-up of one topic at a given screen place (used by the What's
// This mode, where the place is the click).
void ShowHelpPopup(QWidget* owner, const QString& helpFile, int topic, const QPoint& globalPos);

struct HelpTopic {
    int number = 0;
    QString title;
    QStringList keywords;
    QString body; // rich text
};

struct HelpDocument {
    bool loaded = false; // the file could be read
    QString path;
    QString title;
    QList<HelpTopic> topics; // in file order
    const HelpTopic* topic(int number) const;
};

HelpDocument ParseHelpText(const QString& text);
// Read through a cache that notices when the file changes.
HelpDocument LoadHelpFile(const QString& path);

// What's This help: a control's help number (VB's WhatsThisHelpID); 0 is none.
void SetWhatsThisHelpID(QWidget* control, int id);
int WhatsThisHelpID(const QWidget* control);
// The number of the control or, failing that, of the nearest container within
// its window that has one (a label in a frame shows the frame's topic).
int WhatsThisHelpIDAt(const QWidget* control);
// Gives the window the title bar's question-mark button and the keys: Shift+F1
// enters What's This mode, F1 shows the focused control's pop-up. Clicking a
// control in What's This mode shows its topic of HelpFile() as a pop-up.
void EnableWhatsThisHelp(QWidget* window);

// The help window (one for the program), shown by HELP_CONTEXT and HELP_FINDER.
class HelpWindow : public QWidget {
    Q_OBJECT
public:
    explicit HelpWindow(QWidget* parent = nullptr);
    void showTopic(const QString& helpFile, int topic);
    void showFinder(const QString& helpFile);
    QString currentText() const; // plain text of the page shown
    QString currentFile() const { return m_file; }
    int currentTopic() const { return m_topic; } // -1 on the contents page

private:
    void load(const QString& helpFile);
    void showNumber(int topic);
    void fillIndex(const QString& filter);
    void link(const QUrl& url);

    QString m_file;
    int m_topic = -1;
    HelpDocument m_doc;
    QTabWidget* m_tabs;
    QListWidget* m_contents;
    QLineEdit* m_indexFind;
    QListWidget* m_index;
    QTextBrowser* m_page;
};

// The help window if one has been opened and not quit, else null.
HelpWindow* CurrentHelpWindow();

} // namespace platform
