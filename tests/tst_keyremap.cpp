// Keystroke remapping: the Y/Z exchange and the tilde substitute for each of
// the four places, as the two bit sets and the substitute character decide.

#include "typing/KeyRemap.h"
#include "settings/AppValues.h"
#include "store/Engine.h"

#include <QTest>

class tst_keyremap : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanup();
    void swapYZChar_data();
    void swapYZChar();
    void keyRemap_data();
    void keyRemap();
    void badPlace_data();
    void badPlace();
    void settingsReadAtEveryKey();
};

void tst_keyremap::cleanup()
{
    App() = AppValues();
}

void tst_keyremap::swapYZChar_data()
{
    QTest::addColumn<QString>("in");
    QTest::addColumn<QString>("out");
    QTest::newRow("y") << "y" << "z";
    QTest::newRow("Y") << "Y" << "Z";
    QTest::newRow("z") << "z" << "y";
    QTest::newRow("Z") << "Z" << "Y";
    QTest::newRow("x") << "x" << "x";
    QTest::newRow("digit") << "5" << "5";
    QTest::newRow("y acute") << "ý" << "ý";
    QTest::newRow("z caron") << "ž" << "ž";
    QTest::newRow("Z caron") << "Ž" << "Ž";
    QTest::newRow("tilde") << "~" << "~";
}

void tst_keyremap::swapYZChar()
{
    QFETCH(QString, in);
    QFETCH(QString, out);
    char16_t c = in.at(0).unicode();
    modVocab::SwapYZChar(c);
    QCOMPARE(QString(QChar(c)), out);
}

void tst_keyremap::keyRemap_data()
{
    QTest::addColumn<int>("swapYZ");
    QTest::addColumn<int>("tildeSubst");
    QTest::addColumn<QString>("tildeChar");
    QTest::addColumn<int>("place");
    QTest::addColumn<QString>("typed");      // each character typed in turn
    QTest::addColumn<QString>("received");   // what the field receives

    // Nothing set: every place passes every character.
    for (int place : {1, 2, 4, 8})
        QTest::addRow("defaults place %d", place) << 0 << 0 << "" << place << "yYzZ;~ý" << "yYzZ;~ý";

    // SwapYZ 4: only the entry window's headword box swaps.
    QTest::newRow("swap 4 form headword") << 4 << 0 << "" << 4 << "yYzZ" << "zZyY";
    QTest::newRow("swap 4 form definition") << 4 << 0 << "" << 8 << "yYzZ" << "yYzZ";
    QTest::newRow("swap 4 sheet headword") << 4 << 0 << "" << 1 << "yYzZ" << "yYzZ";
    QTest::newRow("swap 4 sheet definition") << 4 << 0 << "" << 2 << "yYzZ" << "yYzZ";

    // SwapYZ 15: all four, other characters untouched.
    for (int place : {1, 2, 4, 8})
        QTest::addRow("swap 15 place %d", place) << 15 << 0 << "" << place << "yYzZax9ýžŽ " << "zZyYax9ýžŽ ";

    // SwapYZ 2: the sheet's definition column swaps, its headword column does not.
    QTest::newRow("swap 2 sheet headword") << 2 << 0 << "" << 1 << "yz" << "yz";
    QTest::newRow("swap 2 sheet definition") << 2 << 0 << "" << 2 << "yz" << "zy";
    QTest::newRow("swap 1 sheet headword") << 1 << 0 << "" << 1 << "yz" << "zy";
    // Bit 16 (the test window) is stored but no place uses it.
    for (int place : {1, 2, 4, 8})
        QTest::addRow("swap 16 place %d", place) << 16 << 0 << "" << place << "yz" << "yz";

    // TildeSubst 8 with a semicolon: the entry window's definitions box only.
    QTest::newRow("tilde 8 form definition") << 0 << 8 << ";" << 8 << "a;b;" << "a~b~";
    QTest::newRow("tilde 8 form headword") << 0 << 8 << ";" << 4 << "a;b;" << "a;b;";
    QTest::newRow("tilde 8 sheet definition") << 0 << 8 << ";" << 2 << "a;b;" << "a;b;";
    QTest::newRow("tilde 2 sheet definition") << 0 << 2 << ";" << 2 << "a;b" << "a~b";
    QTest::newRow("tilde 2 sheet headword") << 0 << 2 << ";" << 1 << "a;b" << "a;b";
    // An empty substitute changes nothing.
    QTest::newRow("tilde 2 no character") << 0 << 2 << "" << 2 << "a;b " << "a;b ";
    QTest::newRow("tilde 10 no character") << 0 << 10 << "" << 8 << "a;b " << "a;b ";
    // Bits 1 and 4 (only by editing the stored settings) have no effect.
    for (int place : {1, 4})
        QTest::addRow("tilde 5 place %d", place) << 0 << 5 << ";" << place << "a;" << "a;";
    QTest::newRow("tilde 15 place 1") << 0 << 15 << ";" << 1 << "a;" << "a;";
    QTest::newRow("tilde 15 place 8") << 0 << 15 << ";" << 8 << "a;" << "a~";
    // Only the first character of the substitute counts.
    QTest::newRow("tilde first character only") << 0 << 8 << "#;" << 8 << "#;" << "~;";
    // A substitute outside ASCII.
    QTest::newRow("tilde section sign") << 0 << 2 << "§" << 2 << "§a" << "~a";

    // The swap comes first: the tilde test sees the swapped character.
    QTest::newRow("swap then tilde z") << 8 << 8 << "z" << 8 << "yz" << "~y";
    QTest::newRow("swap then tilde Y") << 2 << 2 << "Y" << 2 << "ZY" << "~Z";
    QTest::newRow("tilde without swap") << 0 << 8 << "z" << 8 << "yz" << "y~";
    // A tilde typed as it is stays a tilde.
    QTest::newRow("tilde typed") << 0 << 8 << ";" << 8 << "~" << "~";
}

void tst_keyremap::keyRemap()
{
    QFETCH(int, swapYZ);
    QFETCH(int, tildeSubst);
    QFETCH(QString, tildeChar);
    QFETCH(int, place);
    QFETCH(QString, typed);
    QFETCH(QString, received);

    App().SwapYZ = qint16(swapYZ);
    App().TildeSubst = qint16(tildeSubst);
    App().TildeSubstChar = tildeChar;
    QString got;
    for (QChar ch : typed) {
        char16_t c = ch.unicode();
        modVocab::KeyRemap(qint16(place), c);
        got.append(QChar(c));
    }
    QCOMPARE(got, received);
}

void tst_keyremap::badPlace_data()
{
    QTest::addColumn<int>("place");
    QTest::newRow("16") << 16;
    QTest::newRow("0") << 0;
    QTest::newRow("3") << 3;
    QTest::newRow("-1") << -1;
    QTest::newRow("32") << 32;
}

void tst_keyremap::badPlace()
{
    QFETCH(int, place);
    App().SwapYZ = 31;
    App().TildeSubst = 15;
    App().TildeSubstChar = QStringLiteral("y");
    char16_t c = u'y';
    try {
        modVocab::KeyRemap(qint16(place), c);
        QFAIL("KeyRemap accepted a place it has no meaning for");
    } catch (const store::EngineError& e) {
        QCOMPARE(e.number, 513);
        QCOMPARE(e.description, QStringLiteral("Assertion Failure in KeyRemap function"));
    }
    QCOMPARE(c, u'y');   // nothing changed
}

void tst_keyremap::settingsReadAtEveryKey()
{
    // The Options dialog replaces the values while windows stay open; the
    // next key follows the new values.
    char16_t c = u'y';
    modVocab::KeyRemap(modVocab::PlaceFormHeadword, c);
    QCOMPARE(c, u'y');
    App().SwapYZ = 4;
    c = u'y';
    modVocab::KeyRemap(modVocab::PlaceFormHeadword, c);
    QCOMPARE(c, u'z');
    App().SwapYZ = 0;
    c = u'y';
    modVocab::KeyRemap(modVocab::PlaceFormHeadword, c);
    QCOMPARE(c, u'y');
}

QTEST_GUILESS_MAIN(tst_keyremap)
#include "tst_keyremap.moc"
