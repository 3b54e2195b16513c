// The text of the editor's date boxes without the boxes: the dates a text
// stands for, and what a separator typed into a partly filled box does.
#include "util/DateBoxText.h"

#include <QDate>
#include <QTest>

using namespace velarin;

class TestDateText : public QObject
{
    Q_OBJECT

private slots:
    void toDate_data();
    void toDate();
    void typeSeparator_data();
    void typeSeparator();
};

// Dates written as text (pasted, or read from what a box shows).
void TestDateText::toDate_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDate>("date");
    QTest::newRow("complete") << "12/31/1999" << QDate(1999, 12, 31);
    QTest::newRow("without leading zeros") << "3/5/1990" << QDate(1990, 3, 5);
    QTest::newRow("dashes") << "03-15-1990" << QDate(1990, 3, 15);
    QTest::newRow("dashes, one digit") << "12-1-2001" << QDate(2001, 12, 1);
    QTest::newRow("eight digits") << "03151990" << QDate(1990, 3, 15);
    QTest::newRow("separators mixed") << "03/15-1990" << QDate();
    QTest::newRow("seven digits") << "3151990" << QDate();
    QTest::newRow("two-digit year") << "3/15/90" << QDate();
    QTest::newRow("three-digit month") << "003/15/1990" << QDate();
    QTest::newRow("a part missing") << "3//1990" << QDate();
    QTest::newRow("four parts") << "3/15/19/90" << QDate();
    QTest::newRow("no such day") << "2/30/2001" << QDate();
    QTest::newRow("month 13") << "13/01/2000" << QDate();
    QTest::newRow("non-ASCII digits") << QString::fromUtf8("\u0660\u0663/15/1990") << QDate();
    QTest::newRow("blank for a digit") << "03/15/199 " << QDate();
    QTest::newRow("mask blank") << "03/1_/1990" << QDate();
    QTest::newRow("blank around") << " 3/15/1990" << QDate();
    QTest::newRow("sign in the year") << "03/15/+990" << QDate();
    QTest::newRow("year 0000") << "01/01/0000" << QDate();
    QTest::newRow("day 00") << "01/00/2000" << QDate();
    QTest::newRow("too long") << "03/15/19900" << QDate();
    QTest::newRow("empty") << "" << QDate();
}

void TestDateText::toDate()
{
    QFETCH(QString, text);
    QFETCH(QDate, date);
    QCOMPARE(DateBoxText::toDate(text), date);
    // A date read shows in the box's format and reads back as itself.
    if (date.isValid())
        QCOMPARE(DateBoxText::toDate(date.toString(DateBoxText::format())), date);
}

// A separator typed in a box showing `shown`, the cursor at `cursor`.
void TestDateText::typeSeparator_data()
{
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("cursor");
    QTest::addColumn<int>("from");
    QTest::addColumn<QString>("digits");
    QTest::addColumn<int>("cursorAfter");
    QTest::newRow("after a one-digit month") << "3_/__/____" << 1 << 0 << "03" << 3;
    QTest::newRow("after a one-digit day") << "12/1_/____" << 4 << 3 << "01" << 6;
    QTest::newRow("after a two-digit month") << "12/__/____" << 2 << -1 << "" << 3;
    QTest::newRow("after a two-digit day") << "12/01/____" << 5 << -1 << "" << 6;
    QTest::newRow("at the start of the day") << "12/__/____" << 3 << -1 << "" << 3;
    QTest::newRow("in the year") << "12/01/19__" << 8 << -1 << "" << 8;
    QTest::newRow("empty box") << "__/__/____" << 0 << -1 << "" << 0;
    // Typed over a date the box held: the separator ends the part.
    QTest::newRow("over a two-digit month") << "32/01/1985" << 1 << 0 << "03" << 3;
    QTest::newRow("over a two-digit day") << "03/15/1985" << 4 << 3 << "01" << 6;
}

void TestDateText::typeSeparator()
{
    QFETCH(QString, shown);
    QFETCH(int, cursor);
    QFETCH(int, from);
    QFETCH(QString, digits);
    QFETCH(int, cursorAfter);
    const DateBoxText::SeparatorStep step = DateBoxText::typeSeparator(shown, cursor);
    QCOMPARE(step.from, from);
    QCOMPARE(step.digits, digits);
    QCOMPARE(step.cursor, cursorAfter);
}

QTEST_MAIN(TestDateText)
#include "tst_datetext.moc"
