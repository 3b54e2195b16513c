// The unit converter's arithmetic: the number it reads from a box, feet and
// inches, centimetres to inches, kilograms to pounds, and whether a result
// fits the form's box.
#include "util/UnitConversion.h"

#include <QTest>

#include <limits>

using namespace velarin;

// Each _data slot fills a table of named columns, and QTest runs the slot of the same name once
// for every row, reading those columns back with QFETCH.
class TestUnitConversion : public QObject
{
    Q_OBJECT

private slots:
    void leadingNumber_data();
    void leadingNumber();
    void feetAndInches_data();
    void feetAndInches();
    void centimetresToInches_data();
    void centimetresToInches();
    void kilogramsToPounds_data();
    void kilogramsToPounds();
    void fitsForm_data();
    void fitsForm();
};

void TestUnitConversion::leadingNumber_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");
    QTest::newRow("plain") << "180" << 180.0;
    QTest::newRow("decimal point") << "45.36" << 45.36;
    // Leading white space of any kind, tab and newline included, is skipped before the number
    // starts.
    QTest::newRow("leading blanks") << " \t\n 12" << 12.0;
    QTest::newRow("letters after") << "180cm" << 180.0;
    // Only a point is taken as the decimal separator, so the comma ends the number and "1,5" reads
    // as 1.
    QTest::newRow("comma stops") << "1,5" << 1.0;
    QTest::newRow("negative") << "-10" << -10.0;
    // Text with no number at its start (empty, letters first, or a lone point) reads as 0 rather
    // than failing.
    QTest::newRow("empty") << "" << 0.0;
    QTest::newRow("letters first") << "cm180" << 0.0;
    QTest::newRow("lone point") << "." << 0.0;
    QTest::newRow("leading point") << ".5" << 0.5;
    // An exponent counts only when digits follow the e: "1e2kg" gives 100, while in "7e" the bare
    // e is left unread and the value stays 7.
    QTest::newRow("exponent") << "1e2kg" << 100.0;
    QTest::newRow("dangling exponent") << "7e" << 7.0;
    // Once the number has begun, a blank ends it, so " 1 2" reads as 1.
    QTest::newRow("a blank after the start stops") << " 1 2" << 1.0;
    // A value beyond the range of double reads as 0, not as infinity.
    QTest::newRow("too large") << "1e400" << 0.0;
}

void TestUnitConversion::leadingNumber()
{
    QFETCH(QString, text);
    QFETCH(double, value);
    QCOMPARE(UnitConversion::leadingNumber(text), value);
}

void TestUnitConversion::feetAndInches_data()
{
    QTest::addColumn<double>("feet");
    QTest::addColumn<double>("inches");
    QTest::addColumn<qlonglong>("whole");
    // Whole inches are feet times 12 plus inches: 7 ft 11 in gives 84 + 11 = 95.
    QTest::newRow("5 ft 0 in") << 5.0 << 0.0 << 60LL;
    QTest::newRow("3 ft 0 in") << 3.0 << 0.0 << 36LL;
    QTest::newRow("7 ft 11 in") << 7.0 << 11.0 << 95LL;
}

void TestUnitConversion::feetAndInches()
{
    QFETCH(double, feet);
    QFETCH(double, inches);
    QFETCH(qlonglong, whole);
    QCOMPARE(UnitConversion::feetAndInches(feet, inches), whole);
}

void TestUnitConversion::centimetresToInches_data()
{
    QTest::addColumn<double>("centimetres");
    QTest::addColumn<qlonglong>("inches");
    // The fraction of centimetres divided by 2.54 is dropped: 180 / 2.54 = 70.87 gives 70, and 100
    // / 2.54 = 39.37 gives 39.
    QTest::newRow("180 cm") << 180.0 << 70LL;
    QTest::newRow("100 cm") << 100.0 << 39LL;
    QTest::newRow("254 cm rounds down") << 254.0 << 99LL;
    QTest::newRow("-10 cm gives its size") << -10.0 << 4LL;
    QTest::newRow("nothing") << 0.0 << 0LL;
    QTest::newRow("2540 cm") << 2540.0 << 999LL;
    // 2541 cm is 1000.39 inches, so this row is the first here whose result has four digits.
    QTest::newRow("2541 cm") << 2541.0 << 1000LL;
    // Results outside qlonglong saturate. The negative row expects the same largest value as the
    // positive one.
    QTest::newRow("beyond the whole numbers") << 1e300 << std::numeric_limits<qlonglong>::max();
    QTest::newRow("beyond, negative") << -1e300 << std::numeric_limits<qlonglong>::max();
}

void TestUnitConversion::centimetresToInches()
{
    QFETCH(double, centimetres);
    QFETCH(qlonglong, inches);
    QCOMPARE(UnitConversion::centimetresToInches(centimetres), inches);
}

void TestUnitConversion::kilogramsToPounds_data()
{
    QTest::addColumn<double>("kilograms");
    QTest::addColumn<qlonglong>("pounds");
    // Pounds are kilograms times about 2.2046, rounded toward minus infinity: 80 kg is 176.37 lb
    // and gives 176.
    QTest::newRow("80 kg") << 80.0 << 176LL;
    QTest::newRow("1 kg") << 1.0 << 2LL;
    QTest::newRow("45.36 kg") << 45.36 << 100LL;
    // Rounding toward minus infinity holds for negatives too. -5 kg is -11.02 lb and gives -12,
    // and -45 kg (-99.2 lb) gives -100.
    QTest::newRow("-5 kg rounds down") << -5.0 << -12LL;
    QTest::newRow("nothing") << 0.0 << 0LL;
    // 453 kg (998.7 lb) stays within three digits, while 454 kg (1000.9 lb) gives the first
    // four-digit result.
    QTest::newRow("453 kg") << 453.0 << 998LL;
    QTest::newRow("454 kg") << 454.0 << 1000LL;
    QTest::newRow("-45 kg") << -45.0 << -100LL;
    // Out-of-range results saturate at qlonglong's largest or smallest value, following the sign
    // of the input.
    QTest::newRow("beyond the whole numbers") << 1e300 << std::numeric_limits<qlonglong>::max();
    QTest::newRow("beyond, negative") << -1e300 << std::numeric_limits<qlonglong>::min();
}

void TestUnitConversion::kilogramsToPounds()
{
    QFETCH(double, kilograms);
    QFETCH(qlonglong, pounds);
    QCOMPARE(UnitConversion::kilogramsToPounds(kilograms), pounds);
}

void TestUnitConversion::fitsForm_data()
{
    QTest::addColumn<QString>("result");
    QTest::addColumn<bool>("fits");
    // A result fits when it has at most three characters, with a minus sign counting as one. "-99"
    // fits, "-100" and "1000" do not, and an empty result fits.
    QTest::newRow("three digits") << "998" << true;
    QTest::newRow("four digits") << "1000" << false;
    QTest::newRow("minus and two digits") << "-99" << true;
    QTest::newRow("minus and three digits") << "-100" << false;
    QTest::newRow("empty") << "" << true;
}

void TestUnitConversion::fitsForm()
{
    QFETCH(QString, result);
    QFETCH(bool, fits);
    QCOMPARE(UnitConversion::fitsForm(result), fits);
}

QTEST_MAIN(TestUnitConversion)
#include "tst_unitconversion.moc"
