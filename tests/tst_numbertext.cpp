// The reading and writing of numbers as text: the editor's lenient reading
// and its whole-number and finite forms, the shortest decimal form the boxes
// show, and the hours boxes' rule for what they take.
#include "util/NumberText.h"

#include <QTest>

#include <limits>

using namespace velarin;

class TestNumberText : public QObject
{
    Q_OBJECT

private slots:
    void lenientNumber_data();
    void lenientNumber();
    void wholeNumber_data();
    void wholeNumber();
    void finiteNumber_data();
    void finiteNumber();
    void shortestDecimal_data();
    void shortestDecimal();
    void hoursTextFits_data();
    void hoursTextFits();
};

void TestNumberText::lenientNumber_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");
    QTest::newRow("plain") << "42" << 42.0;
    QTest::newRow("sign and fraction") << "-3.25" << -3.25;
    QTest::newRow("plus") << "+7" << 7.0;
    QTest::newRow("tabs and line feeds") << "\t1\n2 3\r" << 123.0;
    QTest::newRow("trailing point") << "5." << 5.0;
    QTest::newRow("exponent") << "2E3" << 2000.0;
    QTest::newRow("negative exponent") << "25e-1" << 2.5;
    QTest::newRow("exponent without digits") << "3e" << 3.0;
    QTest::newRow("stops at a comma") << "1,5" << 1.0;
    QTest::newRow("stops at a second point") << "1.2.3" << 1.2;
    QTest::newRow("nothing") << "" << 0.0;
    QTest::newRow("sign only") << "-" << 0.0;
    QTest::newRow("point only") << "." << 0.0;
    QTest::newRow("letters first") << "x5" << 0.0;
    QTest::newRow("non-ASCII digit") << QString::fromUtf8("\u0665") << 0.0;
    QTest::newRow("too large") << "1e400" << std::numeric_limits<double>::infinity();
    QTest::newRow("leading point") << ".5" << 0.5;
    QTest::newRow("exponent and fraction") << "1.5e2" << 150.0;
    QTest::newRow("blank inside") << "1 8" << 18.0;
}

void TestNumberText::lenientNumber()
{
    QFETCH(QString, text);
    QFETCH(double, value);
    QCOMPARE(LenientNumber(text), value);
    // Blanks anywhere is what the lenient reading means.
    QCOMPARE(LeadingNumber(text, Blanks::Anywhere), value);
}

// What the whole-number boxes (height, weight) store.
void TestNumberText::wholeNumber_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("value");
    QTest::newRow("half down to even") << "2.5" << 2;
    QTest::newRow("half up to even") << "3.5" << 4;
    QTest::newRow("6.5") << "6.5" << 6;
    QTest::newRow("7.5") << "7.5" << 8;
    QTest::newRow("0.5") << "0.5" << 0;
    QTest::newRow("1.6") << "1.6" << 2;
    QTest::newRow("negative half") << "-6.5" << -6;
    QTest::newRow("negative half to even") << "-7.5" << -8;
    QTest::newRow("above half") << "6.51" << 7;
    QTest::newRow("letters after") << "6ft" << 6;
    QTest::newRow("blank inside") << "1 8" << 18;
    QTest::newRow("not a number") << "abc" << 0;
    QTest::newRow("empty") << "" << 0;
    QTest::newRow("largest") << "32767" << 32767;
    QTest::newRow("rounds to beyond") << "32767.5" << 32767;
    QTest::newRow("beyond") << "40000" << 32767;
    QTest::newRow("beyond 16 bits") << "1e9" << 32767;
    QTest::newRow("smallest") << "-32768" << -32768;
    QTest::newRow("below") << "-1e9" << -32768;
    QTest::newRow("infinite") << "1e999" << 32767;
}

void TestNumberText::wholeNumber()
{
    QFETCH(QString, text);
    QFETCH(int, value);
    QCOMPARE(int(WholeNumber16(text)), value);
}

// What the hours boxes store.
void TestNumberText::finiteNumber_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");
    QTest::newRow("thousands comma") << "1,200" << 1.0;
    QTest::newRow("exponent") << "1.5e2" << 150.0;
    QTest::newRow("leading point") << ".5" << 0.5;
    QTest::newRow("empty hours") << "" << 0.0;
    QTest::newRow("beyond double") << "9e999" << std::numeric_limits<double>::max();
    QTest::newRow("below double") << "-9e999" << std::numeric_limits<double>::lowest();
    QTest::newRow("largest double") << "1.7976931348623157e308" << std::numeric_limits<double>::max();
}

void TestNumberText::finiteNumber()
{
    QFETCH(QString, text);
    QFETCH(double, value);
    QCOMPARE(FiniteNumber(text), value);
}

void TestNumberText::shortestDecimal_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("zero") << 0.0 << "0";
    QTest::newRow("whole") << 1200.0 << "1200";
    QTest::newRow("fraction") << 12.5 << "12.5";
    QTest::newRow("tenth") << 0.1 << "0.1";
    QTest::newRow("no exponent") << 1e7 << "10000000";
    QTest::newRow("negative") << -3.75 << "-3.75";
}

void TestNumberText::shortestDecimal()
{
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(ShortestDecimal(value), text);
    QCOMPARE(LenientNumber(text), value);
}

// An hours box of seven characters takes a text only when the number it
// stands for shows again, in its shortest form, in seven characters.
void TestNumberText::hoursTextFits_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("fits");
    QTest::newRow("empty") << "" << true;
    QTest::newRow("seven digits") << "1234567" << true;
    QTest::newRow("eight digits") << "12345678" << false;
    QTest::newRow("two decimals") << "9999.99" << true;
    QTest::newRow("five decimals") << ".12345" << true;
    QTest::newRow("six decimals") << ".123456" << false;
    QTest::newRow("a hundred-thousandth") << "0.00001" << true;
    QTest::newRow("a millionth") << ".000001" << false;
    QTest::newRow("zeros only") << ".00000" << true;
    QTest::newRow("trailing zero") << "12.50" << true;
    QTest::newRow("leading zeros") << "0001.5" << true;
    QTest::newRow("point alone") << "." << true;
    QTest::newRow("two points") << "1.2.3" << false;
    QTest::newRow("comma") << "1,200" << false;
    QTest::newRow("minus") << "-3" << false;
    QTest::newRow("exponent") << "1e9" << false;
    QTest::newRow("letters") << "12h" << false;
    QTest::newRow("blank") << "1 2" << false;
    QTest::newRow("non-ASCII digit") << QString::fromUtf8("\u0665") << false;
}

void TestNumberText::hoursTextFits()
{
    QFETCH(QString, text);
    QFETCH(bool, fits);
    QCOMPARE(HoursTextFits(text, 7), fits);
}

QTEST_MAIN(TestNumberText)
#include "tst_numbertext.moc"
