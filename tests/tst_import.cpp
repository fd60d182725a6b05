// Importing word lists: small files of each kind, through the real readers,
// into a real vocabulary file.
#include "store/Engine.h"
#include "store/FileFacts.h"
#include "testutil.h"
#include "transfer/Directives.h"
#include "transfer/Exporter.h"
#include "transfer/Importer.h"
#include "transfer/TextInput.h"

#include <QStringEncoder>
#include <QtTest>

using namespace transfer;
using testutil::Entry;

namespace {

// Every entry as "headword: def | def", in the order of their IDs.
QStringList entries(const QString& path)
{
    auto conn = store::Connection::open(path, /*readOnly=*/true);
    // The inner ORDER BY DefID gives group_concat the definitions in the order they were stored.
    // An entry without definitions would make the whole text NULL, since || with NULL is NULL, and
    // so would not read as "headword: ".
    store::Statement st(conn, QStringLiteral(
        "SELECT h.Headword || ': ' || (SELECT group_concat(Definition, ' | ') FROM "
        "(SELECT Definition FROM Definitions AS d WHERE d.ID = h.ID ORDER BY DefID)) FROM Headwords AS h ORDER BY ID"));
    QStringList out;
    while (st.step())
        out << st.column(0).toString();
    return out;
}

// Chooses the reader for a file by its path and its first 4096 bytes. For KVTML the encoding and
// the separator are not used, so callers may pass whatever they have.
std::unique_ptr<RowReader> reader(const QString& path, Encoding encoding, QChar separator)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    if (IsKvtml(path, f.read(4096)))
        return std::make_unique<KvtmlReader>(path);
    return std::make_unique<DelimitedReader>(path, encoding, separator);
}

// Every entry with its statistics, in headword order.
QStringList entriesWithStatistics(const QString& path)
{
    auto conn = store::Connection::open(path, /*readOnly=*/true);
    // Ordered by HeadwordSort before ID, so the lists of two files can be compared although an
    // entry may have another ID in each.
    store::Statement st(conn, QStringLiteral(
        "SELECT h.Headword || ' [' || Tested || ' ' || Correct || ' ' || LastOK || ' ' || LastTestedOn || ' ' || Streak "
        "|| ']: ' || "
        "(SELECT group_concat(Definition, ' | ') FROM "
        "(SELECT Definition FROM Definitions AS d WHERE d.ID = h.ID ORDER BY DefID)) "
        "FROM Headwords AS h ORDER BY HeadwordSort, ID"));
    QStringList out;
    while (st.step())
        out << st.column(0).toString();
    return out;
}

// The mapping the preview starts with for a file.
Mapping guess(const QString& path, Encoding encoding, QChar separator)
{
    auto r = reader(path, encoding, separator);
    Row first;
    // A file without a single row gives the default mapping.
    if (!r->next(first))
        return Mapping{};
    if (!r->names().isEmpty()) {   // KVTML: language 0 headword, language 1 definitions
        Mapping m;
        // The cast is unchecked. It holds because reader() makes just two kinds of reader and
        // names() is expected to be empty for the delimited one; a third reader with column names
        // would need its own branch.
        auto kv = static_cast<KvtmlReader*>(r.get());
        m.split = kv->definitionsOneALine() ? QString() : QStringLiteral(";");
        // The five statistics stand side by side after the languages, in the order set here. With
        // the three languages of the test file Tested is column 3, so Correct is 4, LastOK 5,
        // LastTestedOn 6 and Streak 7.
        m.tested = kv->statisticsColumn();
        m.correct = m.tested + 1;
        m.lastOK = m.tested + 2;
        m.lastTestedOn = m.tested + 3;
        m.streak = m.tested + 4;
        return m;
    }
    return GuessMapping(first.fields, int(first.fields.size()));
}

// Text as UTF-16 bytes, low byte first. Without the byte order mark the encoding can be told just
// from the bytes themselves, which several rows below depend on.
QByteArray utf16le(const QString& text, bool bom)
{
    QStringEncoder enc(QStringEncoder::Utf16LE, bom ? QStringEncoder::Flag::WriteBom : QStringEncoder::Flag::Default);
    return enc(text);
}

// A KVTML file as KWordQuiz writes it, with three languages and a grade.
QByteArray kvtml()
{
    QFile f(QFINDTESTDATA("data/tiere.kvtml"));
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

} // namespace

// One temporary folder serves all tests and data rows, so they share file names. That is why each
// test closes its connections, by scope or by conn.reset(), before the file is opened for reading
// or made again.
class TestImport : public QObject {
    Q_OBJECT
    QTemporaryDir dir;

    // Makes words.mdb for the calling test with the entries given, or empty. The entries get the
    // IDs 1, 2, 3 in the order given, which tests with ID = 1 in their SQL rely on.
    QString vocabulary(const std::vector<Entry>& entries = {})
    {
        return testutil::makeVocabulary(dir, QStringLiteral("words.mdb"), entries);
    }

private Q_SLOTS:
    // Each kind of file, from what the preview detects, to what is stored.
    void filesOfEachKind_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("detected");     // Encoding
        QTest::addColumn<int>("chosen");       // what the user picks (−1: the detected)
        QTest::addColumn<QString>("separator");
        QTest::addColumn<QString>("split");
        QTest::addColumn<QStringList>("stored");

        // The empty third cells give no definition. A line break inside a quoted cell becomes a
        // space in a headword, but separates definitions: "line\r\nrow" is stored as two, although
        // this row sets no split character.
        QTest::newRow("csv quoting, header by name")
            << QByteArray("Headword,Definition 1,Definition 2\r\n"
                          "\"Haus\",\"house, home\",\r\n"
                          "\"sagen \"\"hallo\"\"\",\"to say \"\"hello\"\"\",greet\r\n"
                          "\"Zeile\nzwei\",\"line\r\nrow\",\r\n")
            << "list.csv" << int(Encoding::Utf8) << -1 << "," << ""
            << QStringList{"Haus: house, home", "sagen \"hallo\": to say \"hello\" | greet", "Zeile zwei: line | row"};
        // The mark must not become part of the first headword, and the last line counts without a
        // line end. The literals are broken after \xA4 and \x9F because the d and e that follow
        // are hex digits and would be read as part of the escape.
        QTest::newRow("utf-8 bom, no header, no final line end")
            << QByteArray("\xEF\xBB\xBFM\xC3\xA4" "dchen,girl\nStra\xC3\x9F" "e,street")
            << "bom.csv" << int(Encoding::Utf8) << -1 << "," << ""
            << QStringList{"Mädchen: girl", "Straße: street"};
        // "dog; hound;" gives two definitions: the space after the separator is trimmed and the
        // empty piece at the end dropped. The empty line is no row, and quotes around a cell are
        // taken off in a tab-separated file too.
        QTest::newRow("tsv, definitions split")
            << QByteArray("Katze\tcat\nHund\tdog; hound;\n\nMaus\t\"mouse\"\n")
            << "anki.txt" << int(Encoding::Utf8) << -1 << "\t" << ";"
            << QStringList{"Katze: cat", "Hund: dog | hound", "Maus: mouse"};
        // The comma in "cat, puss" must not win over the semicolon as separator, nor split the
        // definition.
        QTest::newRow("semicolon csv")
            << QByteArray("Katze;cat, puss\nHund;dog\n")
            << "excel.csv" << int(Encoding::Utf8) << -1 << ";" << ""
            << QStringList{"Katze: cat, puss", "Hund: dog"};
        QTest::newRow("utf-16 with bom")
            << utf16le(QStringLiteral("Žába\tfrog\r\nčaj\ttea\r\n"), true)
            << "u16.txt" << int(Encoding::Utf16LE) << -1 << "\t" << ""
            << QStringList{"Žába: frog", "čaj: tea"};
        QTest::newRow("utf-16 without bom")
            << utf16le(QStringLiteral("dům;house\n"), false)
            << "u16.csv" << int(Encoding::Utf16LE) << -1 << ";" << ""
            << QStringList{"dům: house"};
        // Ā is U+0100 and 一 is U+4E00, so their low bytes are zero and come first. In Latin text
        // as UTF-16LE the zeros are the second byte of each pair; here they are on both sides, so
        // counting on their place alone would mistake the byte order.
        QTest::newRow("utf-16 without bom, characters with a zero low byte")
            << utf16le(QStringLiteral("Ā;A with macron\n一;one\n一二三;one two three\n"), false)
            << "u16cjk.csv" << int(Encoding::Utf16LE) << -1 << ";" << ""
            << QStringList{"Ā: A with macron", "一: one", "一二三: one two three"};
        // The same letter with the bytes the other way round: 01 00, then 00 09 for the tab. The
        // encoder returns a lazy result, so it is turned into a QByteArray by hand to match the
        // column's type.
        QTest::newRow("utf-16 big-endian without bom")
            << QStringEncoder(QStringEncoder::Utf16BE).encode(QStringLiteral("Ā\tmacron\n")).operator QByteArray()
            << "u16be.txt" << int(Encoding::Utf16BE) << -1 << "\t" << ""
            << QStringList{"Ā: macron"};
        // A quote opens a quoted field just at the field's start. In 6" nail it is text and must
        // not swallow the lines after it, while in the quoted field a doubled quote stands for
        // one.
        QTest::newRow("a quote inside an unquoted field is a character")
            << QByteArray("nail,6\" nail\nboard,\"2\"\" x 4\"\"\"\nrope,10\"\n")
            << "inch.csv" << int(Encoding::Utf8) << -1 << "," << ""
            << QStringList{"nail: 6\" nail", "board: 2\" x 4\"", "rope: 10\""};
        // Byte 8E is Ž, E1 is á and E8 is č in this set. Again the literals are broken because b
        // and a are hex digits.
        QTest::newRow("windows-1250")
            << QByteArray("\x8E\xE1" "ba;frog\n\xE8" "aj;tea\n")
            << "cp.csv" << int(Encoding::Windows1250) << -1 << ";" << ""
            << QStringList{"Žába: frog", "čaj: tea"};
        // Byte 80 is the euro sign here; Latin-1 has a control character in that place.
        QTest::newRow("windows-1252")
            << QByteArray("M\xE4" "dchen;girl\nStra\xDF" "e;street\n\xC4" "pfel;apples\nsch\xF6n;beautiful\n"
                          "\xDC" "bung;exercise\ncaf\xE9;coffee \x80 1\n")
            << "w.csv" << int(Encoding::Windows1252) << -1 << ";" << ""
            << QStringList{"Mädchen: girl", "Straße: street", "Äpfel: apples", "schön: beautiful", "Übung: exercise",
                           "café: coffee € 1"};
        // The detection still says windows-1250, but the user's choice must win: byte E8 is then è
        // instead of č. Ž does not change, since 8E means the same in both sets.
        QTest::newRow("windows-1252 read as chosen")
            << QByteArray("\x8E\xE1" "ba;frog\n\xE8" "aj;tea\n")
            << "cp2.csv" << int(Encoding::Windows1250) << int(Encoding::Windows1252) << ";" << ""
            << QStringList{"Žába: frog", "èaj: tea"};
        // The first language gives the headword and the second the definitions; the third is read
        // but not stored. The separator is there because the test function takes one from each
        // row.
        QTest::newRow("kvtml, three languages")
            << kvtml() << "tiere.kvtml" << int(Encoding::Utf8) << -1 << "," << ""
            << QStringList{"Katze: cat", "Hund & Co: dog"};
    }
    // Goes the way of an import: detect the encoding, let the user's choice override it, detect
    // the separator, guess the mapping, then import into an empty vocabulary and compare what is
    // stored.
    void filesOfEachKind()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, name);
        QFETCH(int, detected);
        QFETCH(int, chosen);
        QFETCH(QString, separator);
        QFETCH(QString, split);
        QFETCH(QStringList, stored);

        const QString file = testutil::writeFile(dir, name, bytes);
        // The detection gets at most the first 64 KiB, not the whole file.
        const Detected d = DetectEncoding(bytes.left(64 * 1024));
        QCOMPARE(int(d.encoding), detected);
        QVERIFY(d.notText.isEmpty());
        const Encoding encoding = Encoding(chosen < 0 ? detected : chosen);
        // A KVTML file has no separator to detect. The decoder made here covers two encodings, so
        // for the 8-bit sets and UTF-16BE the separator is tested just through the import.
        if (!IsKvtml(file, bytes)) {
            QStringDecoder dec(encoding == Encoding::Utf16LE ? QStringDecoder::Utf16LE : QStringDecoder::Utf8);
            if (encoding == Encoding::Utf8 || encoding == Encoding::Utf16LE)
                QCOMPARE(DetectSeparator(dec(bytes)), separator.at(0));
        }
        Mapping m = guess(file, encoding, separator.at(0));
        // Replaces the guessed split with the one of the data row, also for KVTML, where guess()
        // may have set a semicolon.
        m.split = split;
        const QString path = vocabulary();
        auto conn = store::Connection::open(path);
        // A new reader, since the one inside guess() has already used up its first row.
        auto rows = reader(file, encoding, separator.at(0));
        const Summary sum = Importer(conn, m, Existing::Merge, TooLong::Skip).import(*rows, {});
        QCOMPARE(sum.error, QString());
        QCOMPARE(sum.refusals.size(), 0);
        conn.reset();
        QCOMPARE(entries(path), stored);
    }

    void kvtmlStatistics()
    {
        const QString file = testutil::writeFile(dir, QStringLiteral("t.kvtml"), kvtml());
        const QString path = vocabulary();
        {
            auto conn = store::Connection::open(path);
            KvtmlReader rows(file);
            // The languages come first, in the order of the file, then the five statistics. This
            // is the order that guess() builds its column numbers on.
            QCOMPARE(rows.names(), (QStringList{"Deutsch", "English", "Français", "Tested", "Correct",
                                                 "LastOK", "LastTestedOn", "Streak"}));
            Importer(conn, guess(file, Encoding::Utf8, QLatin1Char(',')), Existing::Merge, TooLong::Skip)
                .import(rows, {});
        }
        auto conn = store::Connection::open(path, true);
        store::Statement st(conn, QStringLiteral("SELECT Tested, Correct, LastOK, LastTestedOn FROM Headwords ORDER BY ID"));
        QVERIFY(st.step());
        QCOMPARE((QVariantList{st.column(0), st.column(1), st.column(2), st.column(3)}),
                 (QVariantList{5, 4, 1, QStringLiteral("2026-03-04")}));
        QVERIFY(st.step());
        // The second entry has no grade in the file. It must end up as untested, with Tested 0 and
        // LastOK -1, not with the values of the entry before it.
        QCOMPARE(st.column(0).toInt(), 0);
        QCOMPARE(st.column(2).toInt(), -1);
    }

    // The 8-bit set of a file that is not UTF-8, as uchardet tells it and the
    // program maps its names; the first headword reads as the learner wrote it.
    void detectsTheEightBitSet_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("encoding");
        QTest::addColumn<QString>("first");
        // Turns readable text into the bytes a file in the named set would hold, so the rows need
        // no hex escapes.
        auto encode = [](const char* codec, const QString& text) {
            QStringEncoder e(codec);
            return QByteArray(e(text));
        };
        // Some twenty short lines are little text for telling sets apart, but that is what a
        // learner's word list looks like.
        const QString czech = QStringLiteral(
            "čeština;angličtina\npes;dog\nkočka;cat\ndům;house\nřeka;river\nžába;frog\nučitel;teacher\n"
            "škola;school\nměsto;town\nkvětina;flower\npříroda;nature\nhřebík;nail\njídlo;food\n"
            "ťuknout;to tap\nkůň;horse\nzelenina;vegetables\nčaj;tea\nokurka;cucumber\nchléb;bread\n");
        QTest::newRow("czech, windows-1250") << encode("windows-1250", czech) << int(Encoding::Windows1250) << "čeština";
        // The two sets agree on many Czech letters but not on š, ť and ž: they are B9, BB and BE
        // in ISO-8859-2, and 9A, 9D and 9E in windows-1250. The added line brings in more of these
        // bytes.
        QTest::newRow("czech, iso-8859-2 with š and ž") << encode("ISO-8859-2", czech + QStringLiteral("šťáva;juice\n"))
                                                      << int(Encoding::Iso8859_2) << "čeština";
        // The first headword is plain ASCII and reads the same in any of these sets, so here the
        // comparison of the encoding does the work.
        QTest::newRow("polish, windows-1250") << encode("windows-1250", QStringLiteral(
            "polski;angielski\nźródło;source\nłódź;boat\nżółw;turtle\ngęś;goose\nćma;moth\njabłko;apple\n"
            "książka;book\npięć;five\nmąka;flour\nsłońce;sun\nśnieg;snow\nzażółć gęślą jaźń;pangram\n"
            "dziękuję;thank you\nprzyjaciel;friend\nszczęście;happiness\n"))
            << int(Encoding::Windows1250) << "polski";
        // The umlauts, ß, the German quotes, the dash and the euro sign have the same bytes in
        // windows-1250. No single byte decides this row; the set must be told from the language
        // the text looks like.
        QTest::newRow("german, windows-1252") << encode("windows-1252", QStringLiteral(
            "Mädchen;girl\nStraße;street\nÄpfel;apples\nschön;beautiful\nÜbung;exercise\nGröße;size\n"
            "Käse;cheese\nFrühstück;breakfast\nBrötchen;bread roll\nFüße;feet\nheiß;hot\nGlück;luck\n"
            "Löwe;lion\nBär;bear\nmüde;tired\n„Anführung“;quotation – 5 €\n"))
            << int(Encoding::Windows1252) << "Mädchen";
        // Just two bytes beyond ASCII, for č and ř, in the whole file: the detection must still
        // choose a Central European set.
        QTest::newRow("three lines, windows-1250") << encode("windows-1250", QStringLiteral("pes;dog\nkočka;cat\nřeka;river\n"))
                                                   << int(Encoding::Windows1250) << "pes";
        // ť is byte 9D in windows-1250, a place that windows-1252 leaves empty, so the text cannot
        // be in the latter.
        QTest::newRow("a byte 1252 leaves undefined") << encode("windows-1250", QStringLiteral("ťuk;tap\nťava;camel\n"))
                                                      << int(Encoding::Windows1250) << "ťuk";
        QTest::newRow("utf-16 without bom") << utf16le(QStringLiteral("dům;house\nčaj;tea\n"), false)
                                            << int(Encoding::Utf16LE) << "dům";
        QTest::newRow("utf-8") << QStringLiteral("čeština;Czech\n").toUtf8() << int(Encoding::Utf8) << "čeština";
    }
    // Detects the set from the whole text, then reads the file with the result, so a wrong set
    // shows both as a number and as a misread headword.
    void detectsTheEightBitSet()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, encoding);
        QFETCH(QString, first);
        const Detected d = DetectEncoding(bytes);
        QCOMPARE(int(d.encoding), encoding);
        const QString file = testutil::writeFile(dir, QStringLiteral("8bit.csv"), bytes);
        DelimitedReader rows(file, d.encoding, QLatin1Char(';'));
        Row row;
        QVERIFY(rows.next(row));
        // The reader knows nothing of headers: the first row comes out as data, even where it
        // names the languages.
        QCOMPARE(row.fields.value(0), first);
    }

    // The lines a flash-card export begins with.
    void directives_data()
    {
        QTest::addColumn<QString>("head");
        QTest::addColumn<int>("lines");
        QTest::addColumn<QString>("separator");   // empty: not said
        QTest::addColumn<int>("html");            // -1 not said, 0, 1
        QTest::addColumn<QStringList>("columns");
        QTest::addColumn<QList<int>>("bookkeeping");
        // The file counts columns from 1, the program from 0, so "#tags column:3" becomes 2. The
        // names are split by the tab that the first line has announced, and the line of data is
        // not counted among the four.
        QTest::newRow("notes export") << "#separator:tab\n#html:true\n#columns:Front\tBack\tTags\n#tags column:3\nHund\tdog\t\n"
            << 4 << "\t" << 1 << QStringList{"Front", "Back", "Tags"} << QList<int>{2};
        // Three bookkeeping columns at the front become 0, 1 and 2, which leaves Hund in column 3.
        // The separator's name is taken in any letter case, and the lines may end with \r\n.
        QTest::newRow("with a guid, notetype and deck") << "#separator:Semicolon\r\n#html:false\r\n#guid column:1\r\n"
            "#notetype column:2\r\n#deck column:3\r\nabc;Basic;German;Hund;dog\r\n"
            << 5 << ";" << 0 << QStringList{} << QList<int>{0, 1, 2};
        // The separator can be given as the character itself, and the columns are split by it and
        // not by the comma passed to ReadDirectives.
        QTest::newRow("a literal separator, columns split by it") << "#separator:|\n#columns:a|b\nx|y\n"
            << 2 << "|" << -1 << QStringList{"a", "b"} << QList<int>{};
        // Directives count just at the top of the file. After the first ordinary line, a line with
        // # is an entry.
        QTest::newRow("a plain list") << "Hund,dog\n#hash,tag\n" << 0 << "" << -1 << QStringList{} << QList<int>{};
        // A # and a colon are not enough: without a known directive name the line is an entry and
        // must not be lost.
        QTest::newRow("a headword beginning with #") << "#1 hit:single\n" << 0 << "" << -1 << QStringList{}
                                                     << QList<int>{};
    }
    void directives()
    {
        QFETCH(QString, head);
        QFETCH(int, lines);
        QFETCH(QString, separator);
        QFETCH(int, html);
        QFETCH(QStringList, columns);
        QFETCH(QList<int>, bookkeeping);
        const Directives d = ReadDirectives(head, QLatin1Char(','));
        QCOMPARE(d.lines, lines);
        // A null QChar means that the file names no separator. It is turned into an empty string,
        // as the data rows write it, rather than a string of one zero character.
        QCOMPARE(d.separator.isNull() ? QString() : QString(d.separator), separator);
        // The option has three states, since a file that says nothing about HTML differs from one
        // that says false.
        QCOMPARE(d.html.has_value() ? int(*d.html) : -1, html);
        QCOMPARE(d.columns, columns);
        QCOMPARE(d.bookkeeping, bookkeeping);
    }

    // HTML fields: told apart from text with < and &, and read by Qt's parser.
    void htmlFields_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<bool>("html");
        QTest::addColumn<QString>("text");
        QTest::newRow("bold") << "<b>der Hund</b>" << true << "der Hund";
        QTest::newRow("no-break space") << "die&nbsp;Katze" << true << "die Katze";
        QTest::newRow("ampersand") << "Brot &amp; Butter" << true << "Brot & Butter";
        QTest::newRow("numeric entity") << "caf&#233;" << true << "café";
        // The end of a block and a <br> both become a line end, without one left over at the end
        // of the text. The import then takes the lines as separate definitions.
        QTest::newRow("blocks") << "<div>bread</div><div>sandwich</div>" << true << "bread\nsandwich";
        QTest::newRow("line break") << "the cat<br>puss" << true << "the cat\npuss";
        // A < followed by a space does not begin a tag, so the text stays as it is.
        QTest::newRow("less than") << "a < b" << false << "a < b";
        // An & without a closing semicolon is no entity. Taking this for HTML could change what
        // the user wrote.
        QTest::newRow("an ampersand alone") << "R&D" << false << "R&D";
        QTest::newRow("plain") << "plain" << false << "plain";
    }
    void htmlFields()
    {
        QFETCH(QString, field);
        QFETCH(bool, html);
        QFETCH(QString, text);
        QCOMPARE(LooksLikeHtml(field), html);
        // The conversion is tested just for fields found to be HTML; for the others the column
        // "text" repeats the field and is not looked at.
        if (html)
            QCOMPARE(HtmlToText(field), text);
    }

    // A flash-card notes export: its directive lines are not rows, and with
    // HTML read, <br> and block ends separate definitions.
    void flashCardExport()
    {
        const QString file = testutil::writeFile(dir, QStringLiteral("notes.txt"),
            "#separator:tab\n#html:true\n#columns:Front\tBack\tTags\n"
            "<b>der Hund</b>\tthe dog\tanimals\n"
            "die&nbsp;Katze\tthe cat<br>puss\tanimals\n"
            "Brot &amp; Butter\t<div>bread and butter</div><div>sandwich</div>\tfood\n");
        const QString path = vocabulary();
        Mapping m;
        // Set by hand: the test gives the importer its mapping directly and does not take the HTML
        // choice from the file's own #html line.
        m.html = true;
        auto conn = store::Connection::open(path);
        // The reader passes over the three directive lines itself, as the default mapping does not
        // announce a header. The Tags column is not mapped, so "animals" and "food" appear nowhere
        // in the result.
        DelimitedReader rows(file, Encoding::Utf8, QLatin1Char('\t'));
        const Summary sum = Importer(conn, m, Existing::Merge, TooLong::Skip).import(rows, {});
        QCOMPARE(sum.refused, qint64(0));
        conn.reset();
        QCOMPARE(entries(path), (QStringList{"der Hund: the dog", "die Katze: the cat | puss",
                                             "Brot & Butter: bread and butter | sandwich"}));
    }

    // A first row that names the columns in words of its own is told from
    // a first entry.
    void headerRow_data()
    {
        QTest::addColumn<QString>("text");   // rows by line, cells by ';'
        QTest::addColumn<bool>("header");
        QTest::newRow("czech and english") << "čeština;angličtina\npes;dog\nkočka;cat\ndům;house" << true;
        QTest::newRow("word, meaning, example") << "word;meaning;example\nHund;dog;Der Hund bellt.\n"
                                                   "Katze;cat;Die Katze schläft." << true;
        // In the second column the capital of "English" stands over cells that begin in lower
        // case. German nouns have capitals as well, so the first column alone would not tell.
        QTest::newRow("languages, capitals above lower case") << "German;English\nHund;dog\nKatze;cat\nBaum;tree" << true;
        // A word over a column of numbers marks the first row as a header.
        QTest::newRow("statistics below") << "Wort;Bedeutung;Anzahl\nHund;dog;3\nKatze;cat;5" << true;
        QTest::newRow("a plain list") << "Haus;house\nBaum;tree\nAuto;car" << false;
        // No column sets the first row apart: upper and lower case are mixed further down as well.
        QTest::newRow("mixed cells, no column apart") << "Katze;cat\nHund;dog, hound\nmaus;mouse" << false;
        QTest::newRow("czech list, no header") << "pes;dog\nkočka;cat\ndům;house" << false;
        // The same first two rows as in the first case, but a single row below is too little to
        // compare with, so the first row is kept as an entry.
        QTest::newRow("one row below") << "čeština;angličtina\npes;dog" << false;
        // "word" comes back as a headword below, so at the top it may be an entry too. Keeping a
        // header as an entry is easy to see, while taking an entry for a header loses it.
        QTest::newRow("the name found below") << "word;meaning\nHund;dog\nword;Wort" << false;
        // A number in the first row speaks against a header.
        QTest::newRow("a number") << "1;one\n2;two\n3;three" << false;
        QTest::newRow("one column") << "Wörter\nhund\nkatze" << false;
    }
    void headerRow()
    {
        QFETCH(QString, text);
        QFETCH(bool, header);
        QList<QStringList> rows;
        // Split by hand and not by a reader, so the cells of these rows cannot use quotes.
        for (const QString& line : text.split(QLatin1Char('\n')))
            rows << line.split(QLatin1Char(';'));
        QCOMPARE(FirstRowNamesColumns(rows), header);
        const Mapping m = GuessMapping(rows);
        QCOMPARE(m.header, header);
        QCOMPARE(m.headword, 0);
        // With two or more columns just the second is taken for definitions, so "example" in the
        // three-column row is left out. With one column there are none.
        QCOMPARE(m.definitions, rows.first().size() > 1 ? QList<int>{1} : QList<int>{});
    }

    // A headword the vocabulary has (letter case ignored), and one the file
    // repeats: merged, skipped or added as new, as the user chose.
    void existingHeadwords_data()
    {
        QTest::addColumn<int>("choice");
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<int>("existing");
        // haus and HAUS both go into Haus, which gets home and building but not a second house.
        // The four existing rows are haus, HAUS, Baum and the second neu, whose entry was made
        // earlier in the same file.
        QTest::newRow("merge") << int(Existing::Merge)
            << QStringList{"Haus: house | home | building", "Baum: tree", "neu: new | fresh"} << 4;
        QTest::newRow("skip") << int(Existing::Skip)
            << QStringList{"Haus: house", "Baum: tree", "neu: new"} << 4;
        // No row is looked up, so none counts as existing, and each of the five rows becomes an
        // entry of its own, even the repeated neu and Baum.
        QTest::newRow("add as new") << int(Existing::AddNew)
            << QStringList{"Haus: house", "Baum: tree", "haus: home | house", "HAUS: building", "neu: new",
                           "neu: fresh", "Baum: tree"} << 0;
    }
    void existingHeadwords()
    {
        QFETCH(int, choice);
        QFETCH(QStringList, stored);
        QFETCH(int, existing);
        const QString path = vocabulary({{QStringLiteral("Haus"), {QStringLiteral("house")}},
                                         {QStringLiteral("Baum"), {QStringLiteral("tree")}}});
        const QString file = testutil::writeFile(dir, QStringLiteral("e.csv"),
            "haus,home;house\nHAUS,building\nneu,new\nneu,fresh\nBaum,tree\n");
        Mapping m;
        m.split = QStringLiteral(";");
        auto conn = store::Connection::open(path);
        DelimitedReader check(file, Encoding::Utf8, QLatin1Char(','));
        // The check must store nothing. If it did, the import after it would find neu already
        // there, and the counts of the two would differ.
        const Summary before = Importer(conn, m, Existing(choice), TooLong::Skip).check(check, {});
        DelimitedReader rows(file, Encoding::Utf8, QLatin1Char(','));
        const Summary after = Importer(conn, m, Existing(choice), TooLong::Skip).import(rows, {});
        conn.reset();
        QCOMPARE(entries(path), stored);
        QCOMPARE(before.existing, qint64(existing));
        QCOMPARE(after.existing, qint64(existing));
        QCOMPARE(before.added, after.added);
    }

    // The report before the import and the import itself come from one plan:
    // a merge counts the definitions the entry already has, and an entry the
    // file names twice counts those of its earlier row.
    void planAgreesWithTheWrite_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("tooLong");
        QTest::addColumn<QList<qint64>>("counts");   // added existing merged refused truncated definitions
        QTest::addColumn<int>("hausDefinitions");
        // Haus has 25 definitions and the limit is 26. Two more would make 27, so the row is
        // refused as a whole and x is not stored either.
        QTest::newRow("merge past the limit, skipped") << QByteArray("Haus,x;y\n") << int(TooLong::Skip)
            << QList<qint64>{0, 0, 0, 1, 0, 0} << 25;
        // The same row cut: x is the 26th definition and is stored, y is dropped. The row counts
        // as existing, merged and truncated, with one definition written.
        QTest::newRow("merge past the limit, cut") << QByteArray("Haus,x;y\n") << int(TooLong::Truncate)
            << QList<qint64>{0, 1, 1, 0, 1, 1} << 26;
        // Both definitions are there already, so the row counts as existing but not as merged, and
        // nothing is refused although Haus is close to the limit.
        QTest::newRow("merge of what the entry has") << QByteArray("haus,d3;d7\n") << int(TooLong::Skip)
            << QList<qint64>{0, 1, 0, 0, 0, 0} << 25;
        // The second row repeats 16 to 20 and brings ten new ones. With the 20 of the first row
        // that makes 30, so six fit and four are cut: 26 definitions written. The row does not
        // count as merged, since its entry is new in this import.
        QTest::newRow("a new entry named twice, past the limit")
            << QByteArray("neu,1;2;3;4;5;6;7;8;9;10;11;12;13;14;15;16;17;18;19;20\n"
                          "Neu,16;17;18;19;20;21;22;23;24;25;26;27;28;29;30\n")
            << int(TooLong::Truncate) << QList<qint64>{1, 1, 0, 0, 1, 26} << 25;
        // Now the ten new ones are too many and the second row is refused. It no longer counts as
        // existing, and the entry keeps its 20.
        QTest::newRow("a new entry named twice, the second skipped")
            << QByteArray("neu,1;2;3;4;5;6;7;8;9;10;11;12;13;14;15;16;17;18;19;20\n"
                          "Neu,16;17;18;19;20;21;22;23;24;25;26;27;28;29;30\n")
            << int(TooLong::Skip) << QList<qint64>{1, 0, 0, 1, 0, 20} << 25;
    }
    // Makes the plan, writes it with the same importer, and compares both summaries with the same
    // expected numbers. Then it counts what Haus really has in the file.
    void planAgreesWithTheWrite()
    {
        QFETCH(QByteArray, text);
        QFETCH(int, tooLong);
        QFETCH(QList<qint64>, counts);
        QFETCH(int, hausDefinitions);
        QStringList many;
        // One below the limit of 26, so the rows can go just up to it or past it.
        for (int i = 1; i <= 25; ++i)
            many << QStringLiteral("d%1").arg(i);
        const QString path = vocabulary({{QStringLiteral("Haus"), many}});
        const QString file = testutil::writeFile(dir, QStringLiteral("p.csv"), text);
        Mapping m;
        m.split = QStringLiteral(";");
        auto conn = store::Connection::open(path);
        Importer importer(conn, m, Existing::Merge, TooLong(tooLong));
        DelimitedReader rows(file, Encoding::Utf8, QLatin1Char(','));
        const Plan plan = importer.plan(rows, {});
        const Summary stored = importer.write(plan, {});
        auto numbers = [](const Summary& s) {
            return QList<qint64>{s.added, s.existing, s.merged, s.refused, s.truncated, s.definitions};
        };
        QCOMPARE(numbers(plan.summary), counts);
        QCOMPARE(numbers(stored), counts);
        store::Statement st(conn, QStringLiteral("SELECT count(*) FROM Definitions WHERE ID = 1"));
        QVERIFY(st.step());
        QCOMPARE(int(st.columnInt64(0)), hausDefinitions);
    }

    // Between the plan and its write another program wrote the file: the
    // plan may no longer fit, so nothing is stored.
    void stalePlanStoresNothing()
    {
        const QString path = vocabulary({{QStringLiteral("Haus"), {QStringLiteral("house")}}});
        const QString file = testutil::writeFile(dir, QStringLiteral("s.csv"), "Haus,home\nneu,new\n");
        auto conn = store::Connection::open(path);
        Importer importer(conn, Mapping{}, Existing::Merge, TooLong::Skip);
        DelimitedReader rows(file, Encoding::Utf8, QLatin1Char(','));
        const Plan plan = importer.plan(rows, {});
        // The plan must not keep the file locked: the other program's write has to succeed while
        // the connection is open. The 0 is SQLITE_OK.
        QCOMPARE(testutil::writeAsAnotherProgram(path, QStringLiteral("DELETE FROM Headwords"), 1000), 0);
        const Summary stored = importer.write(plan, {});
        // A plan that no longer fits is reported by this flag and not by an exception, so a caller
        // must look at it before relying on the counts.
        QVERIFY(stored.stale);
        conn.reset();
        // Empty: Haus was deleted by the other program, and neither its merge nor the new entry
        // was written.
        QCOMPARE(entries(path), QStringList());
    }

    // Rows over a limit or with an empty field: refused with the reason and
    // their line, or (over a limit) truncated, as the user chose.
    void refusedRows_data()
    {
        QTest::addColumn<int>("tooLong");
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<QStringList>("refusals");
        const QString h51 = QString(51, QLatin1Char('h'));
        QTest::newRow("skip") << int(TooLong::Skip) << QStringList{"ok: fine"}
            << QStringList{"3: the headword is longer than 50 characters",
                           "4: a definition is longer than 100 characters",
                           "5: more than 26 definitions", "6: the headword is empty",
                           "7: there is no definition", "8: Tested is not a whole number from 0 to 32767",
                           "9: LastTestedOn is not a date (YYYY-MM-DD)"};
        QTest::newRow("truncate") << int(TooLong::Truncate)
            << QStringList{"ok: fine", QString(50, QLatin1Char('h')) + ": x",
                           "long: " + QString(99, QLatin1Char('d')) + QStringLiteral("𝄞"),
                           "many: " + [] { QStringList l; for (int i = 1; i <= 26; ++i) l << QString::number(i); return l.join(" | "); }()}
            << QStringList{"6: the headword is empty", "7: there is no definition",
                           "8: Tested is not a whole number from 0 to 32767",
                           "9: LastTestedOn is not a date (YYYY-MM-DD)"};
    }
    void refusedRows()
    {
        QFETCH(int, tooLong);
        QFETCH(QStringList, stored);
        QFETCH(QStringList, refusals);
        QStringList many;
        // One more than the limit of 26, so the row is refused or loses its last definition.
        for (int i = 1; i <= 27; ++i)
            many << QString::number(i);
        // A character outside the first plane counts once, as SQLite counts it.
        const QString text = QStringLiteral("Headword\tDefinition\tTested\tLastTestedOn\n"
                                            "ok\tfine\t\t\n")
            + QString(51, QLatin1Char('h')) + "\tx\t\t\n"
            + "long\t" + QString(99, QLatin1Char('d')) + QStringLiteral("𝄞𝄞\t\t\n")
            + "many\t" + many.join(QLatin1Char('|')) + "\t\t\n"
            + "\tnothing\t\t\n"
            + "empty\t  \t\t\n"
            + "bad\tstats\t-3\t\n"
            + "bad\tdate\t1\t31.12.2025\n";
        const QString file = testutil::writeFile(dir, QStringLiteral("r.tsv"), text.toUtf8());
        Mapping m = GuessMapping({"Headword", "Definition", "Tested", "LastTestedOn"}, 4);
        // If the header were not recognised, the first line would be imported as an entry called
        // "Headword", and Tested and LastTestedOn would not be mapped.
        QVERIFY(m.header);
        // A bar, which none of the other test cells contain.
        m.split = QStringLiteral("|");
        const QString path = vocabulary();
        auto conn = store::Connection::open(path);
        DelimitedReader rows(file, Encoding::Utf8, QLatin1Char('\t'));
        const Summary sum = Importer(conn, m, Existing::Merge, TooLong(tooLong)).import(rows, {});
        conn.reset();
        QStringList got;
        for (const Refusal& r : sum.refusals)
            got << QStringLiteral("%1: %2").arg(r.line).arg(r.reason);
        // The refusals must come in the order of the lines, with the reasons word for word, as the
        // user reads them.
        QCOMPARE(got, refusals);
        QCOMPARE(sum.refused, qint64(refusals.size()));
        QCOMPARE(entries(path), stored);
    }

    // What cannot be read gives a clear message, and nothing is stored.
    void badInput_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");
        // The message names the line where the quoted field begins and not the end of the file,
        // where the reader notices that the closing quote is missing.
        QTest::newRow("unbalanced quotes") << QByteArray("a,b\n\"c,d\ne,f\n") << "q.csv"
            << "Line 2: a quoted field is never closed (a \" is missing).";
        // C3 begins a two-byte character, but ( cannot continue it. The 70,000 bytes before it are
        // more than the 64 KiB that the first test hands to DetectEncoding, so a file may look
        // like UTF-8 there and fail later.
        QTest::newRow("not utf-8 after all") << QByteArray("a,b\n") + QByteArray(70000, 'x') + "\xC3(" << "u.csv"
            << "Line 2: the text is not valid in the chosen encoding.";
        // The lead byte C3 is the last of the file. It must be reported, not dropped, or "d" would
        // be stored as if it were complete.
        QTest::newRow("a character cut off at the end") << QByteArray("tr1,a\ntr2,d\xC3") << "cut.csv"
            << "Line 2: the text is not valid in the chosen encoding.";
        // A read ends with the closing quote and the next holds only the
        // start of a character: the reader must not look past its buffer.
        QTest::newRow("a quote ends a read, then part of a character")
            << QByteArray("\"") + QByteArray(64 * 1024 - 2, 'a') + "\"\xC3" << "edge.csv"
            << "Line 1: the text is not valid in the chosen encoding.";
        QTest::newRow("a line end ends a read, then part of a character")
            << QByteArray("a,b") + QByteArray(64 * 1024 - 4, 'b') + "\r\xE2\x82" << "edge2.csv"
            << "Line 2: the text is not valid in the chosen encoding.";
        // The middle of the message is the XML parser's own wording with its full stop, hence the
        // two at the end. Another wording in the parser would fail this row.
        QTest::newRow("kvtml not well-formed") << QByteArray("<kvtml version=\"2.0\"><identifiers><identifier id=\"0\">"
                                                           "<name>a</name></identifier></identifiers><entries>"
                                                           "<entry><translation id=\"0\"><text>x</entry></entries></kvtml>")
            << "b.kvtml" << "Line 1: the file is not well-formed XML: Opening and ending tag mismatch..";
        // The declaration alone is refused, before anything is expanded: &b; would give no more
        // than 60 characters here.
        QTest::newRow("kvtml entity bomb") << QByteArray(
            "<?xml version=\"1.0\"?>\n<!DOCTYPE kvtml [\n<!ENTITY a \"aaaaaaaaaa\">\n<!ENTITY b \"&a;&a;&a;&a;&a;&a;\">\n]>\n"
            "<kvtml version=\"2.0\"><identifiers><identifier id=\"0\"><name>&b;</name></identifier></identifiers>"
            "<entries></entries></kvtml>") << "bomb.kvtml"
            << "The file declares XML entities, which Quillon does not read.";
        // The entity is declared but not used, and the file is refused all the same.
        QTest::newRow("kvtml external entity") << QByteArray(
            "<?xml version=\"1.0\"?>\n<!DOCTYPE kvtml [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>\n"
            "<kvtml version=\"2.0\"><entries/></kvtml>") << "ext.kvtml"
            << "The file declares XML entities, which Quillon does not read.";
        // The name ends in .kvtml, so the KVTML reader gets the file. It has to notice the foreign
        // root element itself, instead of giving an empty list.
        QTest::newRow("other xml") << QByteArray("<?xml version=\"1.0\"?><html/>") << "x.kvtml"
            << "The file is XML but not a KVTML vocabulary.";
        // Cut inside its markup. The entries before the cut may be complete, but the import must
        // not pass for a shorter list.
        QTest::newRow("kvtml cut short") << kvtml().left(900) << "cut.kvtml"
            << "The file ends in the middle of its XML.";
    }
    // Each file is read as UTF-8 with a comma; reader() sends the .kvtml files to the XML reader.
    // The vocabulary has one entry beforehand, so the last comparison shows both that nothing was
    // added and that nothing was lost.
    void badInput()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, name);
        QFETCH(QString, message);
        const QString file = testutil::writeFile(dir, name, bytes);
        const QString path = vocabulary({{QStringLiteral("Haus"), {QStringLiteral("house")}}});
        auto conn = store::Connection::open(path);
        auto rows = reader(file, Encoding::Utf8, QLatin1Char(','));
        Mapping m;
        const Summary sum = Importer(conn, m, Existing::Merge, TooLong::Skip).import(*rows, {});
        QCOMPARE(sum.error, message);
        conn.reset();
        // Rows before the fault are not kept either, such as the good first line "a,b" of the
        // first case.
        QCOMPARE(entries(path), QStringList{"Haus: house"});
    }

    void notText_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        static const char png[] = "\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x10";
        // The length is given because the data holds zero bytes, where a plain C string would end.
        // The 1 taken off is the zero that the compiler adds to the literal.
        QTest::newRow("png") << QByteArray(png, sizeof png - 1);
        QTest::newRow("zeros") << QByteArray(512, '\0');
    }
    void notText()
    {
        QFETCH(QByteArray, bytes);
        QCOMPARE(DetectEncoding(bytes).notText,
                 QStringLiteral("The file is not text: it holds zero bytes, as a program or a picture does."));
    }

    // An export read back into an empty vocabulary gives the same entries
    // and statistics.
    void roundTrip_data()
    {
        QTest::addColumn<int>("format");
        QTest::addColumn<QString>("name");
        QTest::newRow("csv") << int(Format::Csv) << "out.csv";
        QTest::newRow("tsv") << int(Format::Tsv) << "out.txt";
        QTest::newRow("kvtml") << int(Format::Kvtml) << "out.kvtml";
    }
    void roundTrip()
    {
        QFETCH(int, format);
        QFETCH(QString, name);
        // The texts are chosen to break a careless format: separators, quotes and a tab inside
        // cells, and "naive; credulous", which must come back as one definition and not two. A
        // leading ' is kept both where a formula follows and where it is ordinary text, as in
        // 'tis.
        const QString from = testutil::makeVocabulary(dir, QStringLiteral("from.mdb"), {
            {QStringLiteral("Haus"), {QStringLiteral("house"), QStringLiteral("home, flat"),
                                      QStringLiteral("say \"hi\"")}},
            {QStringLiteral("Straße"), {QStringLiteral("street")}},
            {QStringLiteral("tab\there"), {QStringLiteral("x")}},
            {QStringLiteral("Äpfel"), {QStringLiteral("apples")}},
            {QStringLiteral("naiv"), {QStringLiteral("naive; credulous"), QStringLiteral("simple")}},
            // What a spreadsheet would run: guarded on the way out, and back
            // as it was.
            {QStringLiteral("=HYPERLINK(\"x\")"), {QStringLiteral("+1"), QStringLiteral("'=x"),
                                                    QStringLiteral("''@y"), QStringLiteral("-5 °C")}},
            {QStringLiteral("'quoted'"), {QStringLiteral("'tis")}},
        });
        // Each statistic has to survive by itself: a date with a time (entry 2), dates on entries
        // that were not tested (3 and 4), and a tested entry whose LastOK is still -1 (5). Entries
        // 6 and 7 keep the defaults.
        testutil::execSql(from, QStringLiteral(
            "UPDATE Headwords SET Tested = 7, Correct = 5, LastOK = 1, LastTestedOn = '2026-01-02', Streak = 3 WHERE ID = 1;"
            "UPDATE Headwords SET Tested = 2, Correct = 0, LastOK = 0, LastTestedOn = '2025-12-31 13:45:00' WHERE ID = 2;"
            "UPDATE Headwords SET LastTestedOn = '2026-02-01' WHERE ID IN (3, 4);"
            "UPDATE Headwords SET Tested = 1, Correct = 1, LastOK = -1, LastTestedOn = '2026-02-03' WHERE ID = 5;"));
        const QString file = dir.filePath(name);
        QString error;
        {
            auto conn = store::Connection::open(from, true);
            // An empty mode name exports the whole vocabulary; exportOneMode below passes a name.
            // The return value counts entries, not lines.
            QCOMPARE(Export(conn, QString(), Format(format), file, QStringLiteral("from"), {}, error), qint64(7));
            QCOMPARE(error, QString());
        }
        const QString to = testutil::makeVocabulary(dir, QStringLiteral("to.mdb"));
        {
            QFile f(file);
            QVERIFY(f.open(QIODevice::ReadOnly));
            const QByteArray head = f.read(65536);
            // Done for KVTML too, where the result means nothing but is not used either.
            const QChar sep = DetectSeparator(QString::fromUtf8(head));
            auto conn = store::Connection::open(to);
            auto rows = reader(file, DetectEncoding(head).encoding, sep);
            // The mapping is guessed from the exported file itself, so the export must write a
            // header that the import recognises, statistics included.
            const Summary sum = Importer(conn, guess(file, Encoding::Utf8, sep), Existing::Merge, TooLong::Skip)
                                    .import(*rows, {});
            QCOMPARE(sum.error, QString());
            QCOMPARE(sum.added, qint64(7));
        }
        // Compared in headword order, with all definitions and statistics, so any difference in
        // text, order of definitions or date format shows.
        QCOMPARE(entriesWithStatistics(to), entriesWithStatistics(from));
    }

    // Cells a spreadsheet would run get a ' inside their quotes; the
    // statistics and plain text are written as they are. Off, nothing is.
    void exportGuardsFormulas_data()
    {
        QTest::addColumn<bool>("guard");
        QTest::addColumn<QString>("line");
        // A guarded cell is quoted as well. The -1 of LastOK stays bare because the statistics are
        // not guarded, while the definition "-" gets its '. "'=x" gets a second one, so that
        // reading it back can take off one and leave the original.
        QTest::newRow("guarded") << true
            << "\"'=cmd|' /C calc'!A0\",0,0,-1,2026-01-02,0,\"'+1\",\"'@SUM(A1)\",\"''=x\",\"'-\",\"'\t\",plain";
        // Without the guard just the cell with the tab is quoted, and the texts go out as they
        // are. Such a file keeps its content but may be run by a spreadsheet.
        QTest::newRow("off") << false
            << "=cmd|' /C calc'!A0,0,0,-1,2026-01-02,0,+1,@SUM(A1),'=x,-,\"\t\",plain";
    }
    void exportGuardsFormulas()
    {
        QFETCH(bool, guard);
        QFETCH(QString, line);
        const QString from = testutil::makeVocabulary(dir, QStringLiteral("formula.mdb"), {
            {QStringLiteral("=cmd|' /C calc'!A0"), {QStringLiteral("+1"), QStringLiteral("@SUM(A1)"), QStringLiteral("'=x"),
                                                     QStringLiteral("-"), QStringLiteral("\t"), QStringLiteral("plain")}}});
        // Sets a known date, since the expected line holds the whole row, with LastTestedOn in it.
        testutil::execSql(from, QStringLiteral("UPDATE Headwords SET LastTestedOn = '2026-01-02'"));
        const QString file = dir.filePath(QStringLiteral("formula.csv"));
        QString error;
        auto conn = store::Connection::open(from, true);
        QCOMPARE(Export(conn, QString(), Format::Csv, file, QString(), {}, error, guard), qint64(1));
        QFile f(file);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(f.readAll()).split(QStringLiteral("\r\n")).value(1), line);
    }

    // KVTML carries tab and line ends as character references; a control
    // character XML cannot carry refuses the export, naming the entry, and
    // leaves no file.
    void kvtmlControlCharacters()
    {
        const QString from = testutil::makeVocabulary(dir, QStringLiteral("ctl.mdb"), {
            {QStringLiteral("tab\there"), {QStringLiteral("x")}}, {QStringLiteral("bell"), {QStringLiteral("ring")}}});
        const QString file = dir.filePath(QStringLiteral("ctl.kvtml"));
        QString error;
        {
            auto conn = store::Connection::open(from, true);
            // The tab and the plain entry can both be written, so both are counted.
            QCOMPARE(Export(conn, QString(), Format::Kvtml, file, QString(), {}, error), qint64(2));
        }
        QFile f(file);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray xml = f.readAll();
        f.close();
        QVERIFY(xml.contains("<text>tab&#9;here</text>"));
        // Removed so that the check at the end tests the refused export: if the file exists then,
        // that export has left it.
        QVERIFY(QFile::remove(file));
        // The bell character is put in by SQL, directly into the stored definition. The entry with
        // the tab comes first and is fine, so the refusal may come when part of the output has
        // already been made.
        testutil::execSql(from, QStringLiteral("UPDATE Definitions SET Definition = 'ri' || char(7) || 'ng' "
                                               "WHERE Definition = 'ring'"));
        auto conn = store::Connection::open(from, true);
        // A refusal returns -1, which cannot be mistaken for an export of no entries, and the
        // reason is in error.
        QCOMPARE(Export(conn, QString(), Format::Kvtml, file, QString(), {}, error), qint64(-1));
        QCOMPARE(error, QStringLiteral("The entry \u201cbell\u201d holds the control character U+0007, which a KVTML "
                                       "file cannot hold. Change the entry, or export to CSV or TSV."));
        QVERIFY(!QFile::exists(file));
    }

    void exportOneMode()
    {
        const QString from = testutil::makeVocabulary(dir, QStringLiteral("mode.mdb"), {
            {QStringLiteral("b"), {QStringLiteral("1")}}, {QStringLiteral("a"), {QStringLiteral("2")}},
            {QStringLiteral("c"), {QStringLiteral("3")}}});
        // The entry a, with ID 2, is now tested and leaves the mode "Never Tested", so b and c
        // remain.
        testutil::execSql(from, QStringLiteral("UPDATE Headwords SET Tested = 1, LastOK = 1 WHERE ID = 2"));
        const QString file = dir.filePath(QStringLiteral("mode.csv"));
        QString error;
        auto conn = store::Connection::open(from, true);
        QCOMPARE(Export(conn, QStringLiteral("Never Tested"), Format::Csv, file, QString(), {}, error), qint64(2));
        QFile f(file);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QStringList lines = QString::fromUtf8(f.readAll()).split(QStringLiteral("\r\n"));
        // The header, two entries, and the empty piece after the last \r\n.
        QCOMPARE(lines.size(), 4);
        // The header is asked from the program for the Streak setting found in the line itself, so
        // this test does not decide whether the column is there. The 1 is the number of definition
        // columns.
        QCOMPARE(lines[0], ExportColumns(lines[0].contains(QLatin1String("Streak")), 1).join(QLatin1Char(',')));
        QVERIFY(lines[1].startsWith(QLatin1String("b,0,0,-1,")));
        QVERIFY(lines[2].startsWith(QLatin1String("c,0,0,-1,")));
    }

    // An import turns the key triggers, and the template's two insert
    // triggers of Definitions, off for its own rows only: after it, committed
    // or cancelled while it writes, the page cache is as it was, the
    // program's writes are keyed again, keys another tool writes are not
    // trusted, and a definition needs its headword.
    void keyTriggersBackAfterImport_data()
    {
        QTest::addColumn<bool>("cancel");
        QTest::newRow("committed") << false;
        QTest::newRow("cancelled") << true;
    }
    // Imports 3000 rows, to the end or cancelled during the write, and then examines the same
    // connection. What the import switched off must be back without closing and opening the file.
    void keyTriggersBackAfterImport()
    {
        QFETCH(bool, cancel);
        QByteArray text;
        for (int i = 0; i < 3000; ++i)
            text += "w" + QByteArray::number(i) + ",m\n";
        const QString file = testutil::writeFile(dir, QStringLiteral("k.csv"), text);
        const QString path = vocabulary();
        auto conn = store::Connection::open(path);
        // Asks the connection anew at each call. The page cache belongs to the connection and not
        // to the file, so a second connection could not tell.
        auto cacheSize = [&conn] {
            store::Statement st(conn, QStringLiteral("PRAGMA cache_size"));
            return st.step() ? st.columnInt64(0) : 0;
        };
        const qint64 cacheBefore = cacheSize();
        DelimitedReader rows(file, Encoding::Utf8, QLatin1Char(','));
        // The plan reports three times (rows 1024, 2048 and its end); the
        // fourth is the write's.
        int calls = 0;
        // When cancel is false the && stops before ++calls, so the counter stays 0 and each report
        // is answered with true. When it is true, the fourth report is answered with false.
        const Summary sum = Importer(conn, Mapping{}, Existing::Merge, TooLong::Skip)
                                .import(rows, [&](qint64, qint64) { return !(cancel && ++calls == 4); });
        QCOMPARE(sum.cancelled, cancel);
        // Exactly 4: after the refusal there is no further report, so the write stopped there.
        QCOMPARE(calls, cancel ? 4 : 0);
        // The write's larger page cache is given back.
        QCOMPARE(cacheSize(), cacheBefore);
        // Both triggers must be back with the very text of the template. One that merely has the
        // same name could behave differently.
        for (QLatin1StringView name : {store::FileFacts::Trigger::DefinitionsNeedHeadword,
                                       store::FileFacts::Trigger::DefinitionsSortOnInsert}) {
            store::Statement t(conn, QStringLiteral("SELECT sql FROM sqlite_schema WHERE name = ?"));
            t.bind(1, QString(name));
            QVERIFY(t.step());
            QCOMPARE(t.column(0).toString(), store::FileFacts::TemplateTriggerSql(name));
        }
        // Shows that the trigger works and is not just listed: there is no entry 999999, so the
        // definition must be refused.
        QVERIFY_THROWS_EXCEPTION(store::EngineError,
                                 conn->exec("INSERT INTO Definitions (ID, Definition) VALUES (999999, 'orphan')"));
        // Zebra comes without keys and must get them. Apfel comes with the false keys 'x', which
        // must be replaced.
        conn->exec("INSERT INTO Headwords (Headword) VALUES ('Zebra');"
                   "INSERT INTO Headwords (Headword, HeadwordKey, HeadwordSort) VALUES ('Apfel', 'x', 'x')");
        // group_concat leaves out NULL values, and || with NULL is NULL. Without ifnull an entry
        // whose key is missing would vanish from the text instead of showing as "null".
        store::Statement st(conn, QStringLiteral(
            "SELECT group_concat(Headword || '=' || ifnull(HeadwordSort, 'null'), ' ') FROM Headwords "
            "WHERE Headword IN ('Zebra', 'Apfel')"));
        QVERIFY(st.step());
        QCOMPARE(st.column(0).toString(), QStringLiteral("Zebra=zebra\u0001zebra Apfel=apfel\u0001apfel"));
    }

    // A trigger of the file its owner changed is not the template's: it runs
    // on the import's rows as written.
    void ownersTriggerRunsOnTheImport()
    {
        const QString path = vocabulary({{QStringLiteral("Haus"), {QStringLiteral("house")}}});
        // The trigger keeps the template's name but not its text. An import that went by the name
        // alone would switch it off and let the word through.
        testutil::execSql(path, QStringLiteral(
            "DROP TRIGGER DefinitionsNeedHeadword;"
            "CREATE TRIGGER DefinitionsNeedHeadword BEFORE INSERT ON Definitions "
            "WHEN NEW.Definition = 'forbidden' BEGIN SELECT RAISE(ABORT, 'not this word'); END"));
        // The first row is acceptable and the second is not, so the test also shows what becomes
        // of rows written before the failure.
        const QString file = testutil::writeFile(dir, QStringLiteral("owner.csv"), "neu,new\nbad,forbidden\n");
        {
            auto conn = store::Connection::open(path);
            DelimitedReader rows(file, Encoding::Utf8, QLatin1Char(','));
            QVERIFY_THROWS_EXCEPTION(store::EngineError,
                                     Importer(conn, Mapping{}, Existing::Merge, TooLong::Skip).import(rows, {}));
        }
        // The new entry "neu" is gone as well: the import is one transaction, and the trigger's
        // ABORT ends all of it.
        QCOMPARE(entries(path), QStringList{"Haus: house"});
    }

    // An import larger than the vocabulary makes the tables' indexes again at
    // its end, each as the file had it; a unique index the owner added
    // refuses a row as it did.
    void indexesThroughABulkImport()
    {
        const QString path = vocabulary({{QStringLiteral("Haus"), {QStringLiteral("house")}}});
        // A partial index of the owner's. Made again without its WHERE it would still carry the
        // name, so the comparison uses the full SQL text.
        testutil::execSql(path, QStringLiteral("CREATE INDEX Mine ON Definitions (Definition) WHERE ID > 0"));
        // Reads the names and texts of the indexes through a connection of its own. Those that
        // SQLite makes itself for a constraint have no SQL and are left out.
        auto indexes = [&path] {
            auto conn = store::Connection::open(path, true);
            store::Statement st(conn, QStringLiteral(
                "SELECT group_concat(name || ': ' || sql, '; ') FROM (SELECT name, sql FROM sqlite_schema "
                "WHERE type = 'index' AND sql IS NOT NULL ORDER BY name)"));
            return st.step() ? st.column(0).toString() : QString();
        };
        const QString before = indexes();
        const QString file = testutil::writeFile(dir, QStringLiteral("bulk.csv"), "neu,new\nalt,old\nja,yes\nnein,no\n");
        {
            auto conn = store::Connection::open(path);
            DelimitedReader rows(file, Encoding::Utf8, QLatin1Char(','));
            // Four new entries against one in the file, so the import is the larger and takes the
            // path that makes the indexes again.
            QCOMPARE(Importer(conn, Mapping{}, Existing::AddNew, TooLong::Skip).import(rows, {}).added, qint64(4));
        }
        QCOMPARE(indexes(), before);
        {
            // The text of an index in the schema does not show that SQLite uses it. Column 3 of
            // the query plan is its description and must name DefinitionsBySort.
            store::Statement plan(store::Connection::open(path, true), QStringLiteral(
                "EXPLAIN QUERY PLAN SELECT ID FROM Definitions WHERE HeadwordSort = 'x'"));
            QVERIFY(plan.step());
            QVERIFY2(plan.column(3).toString().contains(QLatin1String("DefinitionsBySort")),
                     qPrintable(plan.column(3).toString()));
        }

        // Made possible by the first import having left each headword once. The template allows a
        // headword twice, which the owner's index now forbids.
        testutil::execSql(path, QStringLiteral("CREATE UNIQUE INDEX OneEach ON Headwords (Headword)"));
        // Seven rows against five entries, so this import is the larger again. The second zwei is
        // the last row, after all the others have been accepted.
        const QString twice = testutil::writeFile(dir, QStringLiteral("twice.csv"),
                                                  "eins,one\nzwei,two\ndrei,three\nvier,four\nfünf,five\nsechs,six\nzwei,deux\n");
        auto conn = store::Connection::open(path);
        DelimitedReader rows(twice, Encoding::Utf8, QLatin1Char(','));
        // With AddNew the repeated headword is not merged but written as a new entry, which the
        // unique index must refuse, even if the index is made again at the end.
        QVERIFY_THROWS_EXCEPTION(store::EngineError,
                                 Importer(conn, Mapping{}, Existing::AddNew, TooLong::Skip).import(rows, {}));
        conn.reset();
        // Haus and the four of the first import; the six rows before the refused one are not kept.
        QCOMPARE(entries(path).size(), 5);
    }

    // New entries and definitions get the IDs SQLite would give them, in the
    // file's order: past the largest the table ever had, a deleted last
    // entry's included; what the import reports having written is what it
    // stored, the merged definitions by their own DefIDs. The plan's rows
    // are read by the write alone: a trigger of the file cannot.
    void idsInTheFilesOrder()
    {
        const QString path = vocabulary({{QStringLiteral("Haus"), {QStringLiteral("house")}},
                                         {QStringLiteral("Katze"), {QStringLiteral("cat")}},
                                         {QStringLiteral("Maus"), {QStringLiteral("mouse")}}});
        // Maus had the highest ID, 3. Deleting it leaves 2 as the highest in the table, but 3 must
        // not be given again, so the first new entry is 4.
        testutil::execSql(path, QStringLiteral("DELETE FROM Headwords WHERE Headword = 'Maus'"));
        QByteArray text;
        // The row for haus stands between w1500 and w1501, so its merged definition must get a
        // DefID in the middle of those of the new entries.
        for (int i = 0; i < 2500; ++i)   // more than one statement's worth
            text += "w" + QByteArray::number(i) + ",a;b\n" + (i == 1500 ? "haus,home;house\n" : "");
        const QString file = testutil::writeFile(dir, QStringLiteral("ids.csv"), text);
        Mapping m;
        m.split = QStringLiteral(";");
        Summary sum;
        {
            auto conn = store::Connection::open(path);
            DelimitedReader rows(file, Encoding::Utf8, QLatin1Char(','));
            sum = Importer(conn, m, Existing::Merge, TooLong::Skip).import(rows, {});
        }
        QCOMPARE(sum.added, qint64(2500));
        QCOMPARE(sum.written.entryIds.size(), size_t(2500));
        QCOMPARE(sum.written.entryIds.front(), qint64(4));
        // The three old definitions had the DefIDs 1 to 3. The 1501 entries w0 to w1500 take two
        // each, from 4 to 3005, so home gets 3006. The definition house is there already and uses
        // up no number.
        QCOMPARE(sum.written.mergedDefinitionIds, (std::vector<qint64>{4 + 2 * 1501}));
        {
            auto conn = store::Connection::open(path, true);
            // Haus and Katze are 1 and 2; what follows must be w0, w1 and so on without a gap, the
            // same IDs in the same order as the import reported.
            store::Statement heads(conn, QStringLiteral("SELECT ID, Headword FROM Headwords WHERE ID > 2 ORDER BY ID"));
            for (int i = 0; i < 2500; ++i) {
                QVERIFY(heads.step());
                QCOMPARE(heads.columnInt64(0), sum.written.entryIds[size_t(i)]);
                QCOMPARE(heads.column(1).toString(), QStringLiteral("w%1").arg(i));
            }
            QVERIFY(!heads.step());
            // A window around the merged row: the two definitions of w1500, whose ID is 4 + 1500 =
            // 1504, then home for entry 1, then the two of w1501.
            store::Statement defs(conn, QStringLiteral(
                "SELECT group_concat(DefID || ' ' || ID || ' ' || Definition, ', ') FROM "
                "(SELECT * FROM Definitions WHERE DefID BETWEEN 4 + 2 * 1500 AND 4 + 2 * 1501 + 2 ORDER BY DefID)"));
            QVERIFY(defs.step());
            QCOMPARE(defs.column(0).toString(), QStringLiteral("3004 1504 a, 3005 1504 b, 3006 1 home, 3007 1505 a, 3008 1505 b"));
            // The counters SQLite continues from must match, or the next insert could collide or
            // leave a gap: 3 + 2500 entries, and 3 + 5000 + 1 definitions.
            store::Statement seq(conn, QStringLiteral("SELECT group_concat(name || ' ' || seq, ', ') FROM "
                                                      "(SELECT * FROM sqlite_sequence ORDER BY name)"));
            QVERIFY(seq.step());
            QCOMPARE(seq.column(0).toString(), QStringLiteral("Definitions 5004, Headwords 2503"));
        }

        // The trigger fires on each new entry and tries to read the table that holds the import's
        // plan. It must fail, so that nothing a file brings along can look at the plan.
        testutil::execSql(path, QStringLiteral(
            "CREATE TRIGGER Peek AFTER INSERT ON Headwords BEGIN "
            "SELECT count(*) FROM quillon_import_plan WHERE part = 0 AND first = 0 AND past = 1; END"));
        const QString one = testutil::writeFile(dir, QStringLiteral("one.csv"), "neu,new\n");
        auto writer = store::Connection::open(path);
        DelimitedReader rows(one, Encoding::Utf8, QLatin1Char(','));
        QVERIFY_THROWS_EXCEPTION(store::EngineError, Importer(writer, m, Existing::Merge, TooLong::Skip).import(rows, {}));
        writer.reset();
        // Haus, Katze and the 2500 of the first import: the failed one has not stored "neu".
        QCOMPARE(entries(path).size(), 2502);
    }

    // The checks an import gives its undo, made from what it wrote, are
    // those a read of the file gives: new entries, merged definitions, text
    // beyond ASCII. Where the file may store something else than given (a
    // column or a trigger of its own) it gives none, and the undo reads.
    void checksOfTheWrite_data()
    {
        QTest::addColumn<QString>("change");   // to the file before the import
        QTest::addColumn<bool>("given");
        QTest::newRow("the template's file") << QString() << true;
        // The stored rows now have a column the import did not write, filled from its default, so
        // checks made from what was given would not match.
        QTest::newRow("a column of the owner's")
            << "ALTER TABLE Definitions ADD COLUMN Note TEXT DEFAULT 'n'" << false;
        // A trigger that is not the template's could change a row while it is written, so the
        // import cannot vouch for the stored values. That this one just refuses a word makes no
        // difference.
        QTest::newRow("a trigger of the owner's")
            << "DROP TRIGGER DefinitionsNeedHeadword; CREATE TRIGGER DefinitionsNeedHeadword BEFORE INSERT ON Definitions "
               "WHEN NEW.Definition = 'forbidden' BEGIN SELECT RAISE(ABORT, 'not this word'); END"
            << false;
        // A NUMERIC column stores the text "0" as the number 0, so the stored value differs from
        // the given one. The legacy setting lets the rename pass while triggers or views of the
        // file still name Definitions, which does not exist at that moment.
        QTest::newRow("definitions as numbers")
            << "PRAGMA legacy_alter_table = ON; CREATE TABLE d2 (DefID INTEGER PRIMARY KEY AUTOINCREMENT, ID INTEGER NOT NULL, Definition NUMERIC, "
               "HeadwordSort TEXT); INSERT INTO d2 SELECT * FROM Definitions; DROP TABLE Definitions; "
               "ALTER TABLE d2 RENAME TO Definitions"
            << false;
    }
    // Imports the same list into the file as changed by the row, and compares the checks the
    // import made with those read back from the file for the same IDs.
    void checksOfTheWrite()
    {
        QFETCH(QString, change);
        QFETCH(bool, given);
        const QString path = vocabulary({{QStringLiteral("Haus"), {QStringLiteral("house")}},
                                         {QStringLiteral("Katze"), {QStringLiteral("cat")}}});
        if (!change.isEmpty())
            testutil::execSql(path, change);
        QByteArray text = "dům,house;home\nHaus,home;building\n";
        // The number as second definition is what a NUMERIC column would change, and the count of
        // rows is more than a thousand, so the write is not a single small step.
        for (int i = 0; i < 1500; ++i)
            text += "w" + QByteArray::number(i) + ",a;" + QByteArray::number(i) + "\n";
        text += "katze,Kätzchen\nžába,frog\n";
        const QString file = testutil::writeFile(dir, QStringLiteral("checks.csv"), text);
        Mapping m;
        m.split = QStringLiteral(";");
        auto conn = store::Connection::open(path);
        DelimitedReader rows(file, Encoding::Utf8, QLatin1Char(','));
        const Summary sum = Importer(conn, m, Existing::Merge, TooLong::Skip).import(rows, {});
        // dům, žába and the 1500 numbered words are new. Haus gets home and building and Katze
        // gets Kätzchen, which makes the three merged definitions.
        QCOMPARE(sum.added, qint64(1502));
        QCOMPARE(sum.written.mergedDefinitionIds.size(), size_t(3));
        QCOMPARE(sum.written.checks.has_value(), given);
        // Without checks there is nothing to compare; the caller then has to read them from the
        // file.
        if (!given)
            return;
        const store::EntryChecks& made = *sum.written.checks;
        const store::EntryChecks read = store::ReadChecks(conn, sum.written.entryIds, sum.written.mergedDefinitionIds);
        QCOMPARE(made.headColumns, read.headColumns);
        QCOMPARE(made.definitionColumns, read.definitionColumns);
        // The sizes come first, because the loop below runs to the length of one list and indexes
        // the other with it.
        QCOMPARE(made.entries.size(), read.entries.size());
        for (size_t i = 0; i < read.entries.size(); ++i) {
            QCOMPARE(made.entries[i].id, read.entries[i].id);
            QCOMPARE(made.entries[i].headword, read.entries[i].headword);
            // Compared with == and a message of its own, so that a failure names the entry.
            QVERIFY2(made.entries[i].definitions == read.entries[i].definitions,
                     qPrintable(read.entries[i].headword.toString()));
        }
        // The definitions merged into entries that were there before. Their entries are not new,
        // so each is checked by itself, by its DefID and the entry it belongs to.
        QCOMPARE(made.loose.size(), read.loose.size());
        for (size_t i = 0; i < read.loose.size(); ++i) {
            QCOMPARE(made.loose[i].defId, read.loose[i].defId);
            QCOMPARE(made.loose[i].entry, read.loose[i].entry);
            QVERIFY(made.loose[i].row == read.loose[i].row);
        }
    }

    // Cancelled half-way, or failing in the middle: nothing stays.
    void cancelStoresNothing()
    {
        QByteArray text;
        for (int i = 0; i < 5000; ++i)
            text += "word" + QByteArray::number(i) + ",meaning\n";
        const QString file = testutil::writeFile(dir, QStringLiteral("big.csv"), text);
        const QString path = vocabulary({{QStringLiteral("Haus"), {QStringLiteral("house")}}});
        auto conn = store::Connection::open(path);
        DelimitedReader rows(file, Encoding::Utf8, QLatin1Char(','));
        int calls = 0;
        // Collected here and checked after the import: QVERIFY returns without a value, which a
        // callback that has to return a bool cannot do.
        bool inRange = true;
        const Summary sum = Importer(conn, Mapping{}, Existing::Merge, TooLong::Skip)
                                .import(rows, [&](qint64 done, qint64 total) {
                                    inRange = inRange && done <= total;
                                    // True for the first two reports and false for the third. The
                                    // plan reports every 1024 rows, so with 5000 rows this stops
                                    // it at row 3072, before anything is written. Cancelling
                                    // during the write is tested by keyTriggersBackAfterImport.
                                    return ++calls < 3;
                                });
        QVERIFY(sum.cancelled);
        QVERIFY(inRange);
        conn.reset();
        QCOMPARE(entries(path), QStringList{"Haus: house"});
    }
};

// The main function without a GUI: the tests open no window. A test that makes a widget would need
// QTEST_MAIN, since Qt aborts when a widget is made without a QApplication.
QTEST_GUILESS_MAIN(TestImport)
#include "tst_import.moc"
