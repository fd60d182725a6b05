#pragma once
// The help file: a UTF-8 text file of numbered topics (res/help/Quillon.hlp).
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
// @topic other than @title and comments are ignored. The window shows a
// topic's title itself, so a body does not repeat it as a heading. Topics
// numbered 1000 and up are What's This pop-ups: the contents leave them out and
// the index lists them by their keywords only.

#include <QList>
#include <QString>
#include <QStringList>

namespace platform {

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

// The page shown in place of a topic the file lacks, or of any topic when the
// file cannot be read: it names the file and the topic asked for. A topic of
// -1 stands for the contents.
QString MissingHelpText(const HelpDocument& doc, const QString& file, int topic);

// Plain text of a rich-text body, for searching and for recording what was shown.
QString HelpPlainText(const QString& richText);

} // namespace platform
