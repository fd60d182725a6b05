/*
 * Parses help text into numbered topics and keeps the parsed files in a cache for the life of the
 * program. LoadHelpFile reads the file and passes its text to ParseHelpText, which sets `loaded`.
 * A file that is absent or cannot be opened yields a document with `loaded` false, and
 * MissingHelpText uses that flag to choose its wording.
 */
#include "platform/HelpDocument.h"

#include <QCoreApplication>

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QTextDocument>

#include <algorithm>

namespace platform {

namespace {

struct CacheEntry {
    QDateTime modified;
    qint64 size = -1;
    HelpDocument doc;
};

} // namespace

// The pointer leads into `topics`, so it holds only while this document lives and its list is
// unchanged. Null means no topic has the number.
const HelpTopic* HelpDocument::topic(int number) const
{
    for (const HelpTopic& t : topics)
        if (t.number == number)
            return &t;
    return nullptr;
}

HelpDocument ParseHelpText(const QString& text)
{
    HelpDocument doc;
    doc.loaded = true;
    // Points into doc.topics, where an append may move the elements. So finish() stores the
    // collected body before a new topic is appended, and the pointer is taken afresh right after.
    HelpTopic* current = nullptr;
    QStringList body;
    auto finish = [&] {
        if (current) {
            current->body = body.join(QLatin1Char('\n')).trimmed();
            body.clear();
        }
    };
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (QString line : lines) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (line.startsWith(QLatin1String("@#")))
            continue;
        if (line.startsWith(QLatin1String("@topic"))) {
            const QString rest = line.mid(6).trimmed();
            // "@topic 15 Startup Options" leaves "15 Startup Options": the space is at 2, the
            // number is 15 and the rest is the title. "@topic 15" has no space, so all of it is
            // the number and the title stays empty.
            const qsizetype space = rest.indexOf(QLatin1Char(' '));
            bool ok = false;
            const int number = rest.left(space < 0 ? rest.size() : space).toInt(&ok);
            if (!ok)
                continue; // a malformed header is left out with what follows it as body
            finish();
            HelpTopic t;
            t.number = number;
            t.title = space < 0 ? QString() : rest.mid(space + 1).trimmed();
            doc.topics.append(t);
            current = &doc.topics.last();
            continue;
        }
        if (line.startsWith(QLatin1String("@title"))) {
            if (!current)
                doc.title = line.mid(6).trimmed();
            continue;
        }
        if (line.startsWith(QLatin1String("@keywords"))) {
            if (current)
                for (const QString& k : line.mid(9).split(QLatin1Char(';')))
                    if (!k.trimmed().isEmpty())
                        current->keywords.append(k.trimmed());
            continue;
        }
        if (!current)
            continue;
        // Tested after the directives, so "@@topic" reaches the body as "@topic" instead of
        // starting a topic.
        if (line.startsWith(QLatin1String("@@")))
            line.remove(0, 1);
        body.append(line);
    }
    finish();
    // The first topic of a number wins; later duplicates are dropped so every
    // number reaches one topic.
    QList<HelpTopic> unique;
    for (const HelpTopic& t : doc.topics)
        if (std::none_of(unique.cbegin(), unique.cend(), [&](const HelpTopic& u) { return u.number == t.number; }))
            unique.append(t);
    doc.topics = unique;
    return doc;
}

HelpDocument LoadHelpFile(const QString& path)
{
    static QHash<QString, CacheEntry> cache;
    const QFileInfo info(path);
    if (path.isEmpty() || !info.isFile()) {
        cache.remove(path);
        HelpDocument none;
        none.path = path;
        return none;
    }
    // A path seen for the first time gets an entry with size -1 and an unloaded document, which
    // cannot pass the test below, so the file is read.
    CacheEntry& e = cache[info.absoluteFilePath()];
    if (e.size == info.size() && e.modified == info.lastModified() && e.doc.loaded)
        return e.doc;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        HelpDocument none;
        none.path = path;
        return none;
    }
    e.doc = ParseHelpText(QString::fromUtf8(f.readAll()));
    e.doc.path = path;
    e.size = info.size();
    e.modified = info.lastModified();
    return e.doc;
}

QString MissingHelpText(const HelpDocument& doc, const QString& file, int topic)
{
    const QString heading = topic < 0 ? QCoreApplication::translate("HelpWindow", "Help Topics") : QCoreApplication::translate("HelpWindow", "Help topic %1").arg(topic);
    const QString why = !doc.loaded ? QCoreApplication::translate("HelpWindow", "The help file could not be opened:")
                                    : QCoreApplication::translate("HelpWindow", "The help file has no such topic:");
    // One arg() call fills all three places in a single pass, so a "%1" inside a file name stays
    // as it is.
    return QStringLiteral("<h3>%1</h3><p>%2</p><p>%3</p>")
        .arg(heading.toHtmlEscaped(), why, (file.isEmpty() ? QCoreApplication::translate("HelpWindow", "(no help file)") : file).toHtmlEscaped());
}

QString HelpPlainText(const QString& richText)
{
    QTextDocument doc;
    doc.setHtml(richText);
    return doc.toPlainText();
}

} // namespace platform
