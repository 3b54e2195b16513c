// Side 1 as printed: every data field of a filled record read back from the
// PDF with poppler and held against the form's layout.
#include "print/FillForm.h"
#include "print/MakePDF.h"
#include "print/PageTemplate.h"
#include "print/TemplateInstance.h"
#include "record/cls8710.h"
#include "support/PdfPage.h"
#include "support/PrintedSide1.h"
#include "support/SeamDoubles.h"
#include "support/Side1Layout.h"

#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>

using namespace velarin;
using namespace velarin::test;
using Side1Layout::Field;

// Registers cls8710 with Qt's meta-type system so that it can serve as a QTest data column and be
// read back with QFETCH in marksFollowTheRecord and edgeCases.
Q_DECLARE_METATYPE(velarin::cls8710)

namespace {

using Expected = QMap<QString, QString>; // element name → printed text ("" blank)

// The day the FixedClock reports, set in initTestCase. Label500, the signature date, is expected
// to read 03-05-2024 in MM-dd-yyyy form.
const QDate kToday(2024, 3, 5);

// A record with a distinctive value in every field, and what each of the 116
// fields must show for it. `variant` 0 and 1 give two records that share no
// printed value and have opposite marks.
struct FilledRecord
{
    // The record handed to the fill.
    cls8710 record;
    // For each layout element name, the exact text the PDF must show for the record.
    Expected printed;
};

// Fills the record in stages. Yes/no fields alternate, text fields get tokens, and later
// assignments set the names, SSN, dates, nationality, sizes, class and hours to values whose
// printed form differs from what is stored.
FilledRecord filledRecord(int variant)
{
    FilledRecord out;
    cls8710& r = out.record;
    int i = 0;
    for (const cls8710::Field& f : cls8710::fields()) {
        // Counts only Bool fields. In variant 0 the first is true, the second false, and so on.
        // Variant 1 flips each one, which is what "opposite marks" relies on.
        if (f.kind == cls8710::Kind::Bool)
            r.setValue(f, (i++ % 2 == 0) == (variant == 0));
    }
    const QString p = variant == 0 ? QStringLiteral("V") : QStringLiteral("W");
    int k = 100;
    for (const Field& f : Side1Layout::textFields()) {
        const cls8710::Field* m = cls8710::field(f.member);
        // Only members of kind Text or TextAsHeld get a token, and layout fields with no record
        // member are skipped. With k starting at 100, every token has three digits, so no token is
        // a prefix of another (V100 never matches inside V1000).
        if (m && (m->kind == cls8710::Kind::Text || m->kind == cls8710::Kind::TextAsHeld)) {
            const QString token = p + QString::number(k++);
            r.setValue(*m, token);
            out.printed.insert(f.name, token);
        }
    }
    // The spaces around the names must not reach the page. " Lastnm " plus "Firstnm" and "Midnm "
    // print as "Lastnm, Firstnm Midnm".
    r.LastName = variant == 0 ? QStringLiteral(" Lastnm ") : QStringLiteral("Otherlast");
    r.FirstName = variant == 0 ? QStringLiteral("Firstnm") : QStringLiteral(" Otherfirst");
    r.MiddleName = variant == 0 ? QStringLiteral("Midnm ") : QStringLiteral("Othermid");
    out.printed["Label297"] =
        variant == 0 ? QStringLiteral("Lastnm, Firstnm Midnm") : QStringLiteral("Otherlast, Otherfirst Othermid");
    r.SSN = variant == 0 ? QStringLiteral("123-45-6789") : QStringLiteral("987-65-4321");
    // The SSN prints exactly as held.
    out.printed["Label298"] = r.SSN;
    // One date field: a pointer to its member, its label, one value per variant, and the expected
    // month-day-year text. E_Date uses 29 February 2020, a leap day.
    struct DateCase
    {
        QDate cls8710::*member;
        const char* label;
        QDate v0, v1;
        const char* p0;
        const char* p1;
    };
    const DateCase dates[] = {
        {&cls8710::DateOfBirth, "Label299", {1961, 2, 3}, {1962, 3, 4}, "02-03-1961", "03-04-1962"},
        {&cls8710::PilotCertificateDateIssued, "Label321", {1972, 4, 5}, {1973, 5, 6}, "04-05-1972", "05-06-1973"},
        {&cls8710::MedicalCertificateDateIssued, "Label323", {1983, 6, 7}, {1984, 7, 8}, "06-07-1983", "07-08-1984"},
        {&cls8710::ConvictedDrugsFinalDate, "Label325", {1994, 8, 9}, {1995, 9, 10}, "08-09-1994", "09-10-1995"},
        {&cls8710::B_DateRated, "Label331", {2005, 10, 11}, {2006, 11, 12}, "10-11-2005", "11-12-2006"},
        {&cls8710::C_DateGraduated, "Label337", {2016, 12, 13}, {2017, 1, 14}, "12-13-2016", "01-14-2017"},
        {&cls8710::E_Date, "Label344", {2020, 2, 29}, {2021, 3, 15}, "02-29-2020", "03-15-2021"},
    };
    for (const DateCase& d : dates) {
        // Assigns through the pointer to member, so one loop covers all seven date fields.
        r.*d.member = variant == 0 ? d.v0 : d.v1;
        out.printed[d.label] = QLatin1String(variant == 0 ? d.p0 : d.p1);
    }
    // The leading space of " Canada" is expected to be dropped and the name to print upper-cased
    // as CANADA.
    r.Nationality = variant == 0 ? QStringLiteral(" Canada") : QStringLiteral("Mexico");
    out.printed["Label408"] = variant == 0 ? QStringLiteral("CANADA") : QStringLiteral("MEXICO");
    r.Height = variant == 0 ? 71 : 64;
    r.Weight = variant == 0 ? 185 : 142;
    out.printed["Label315"] = QString::number(r.Height);
    out.printed["Label316"] = QString::number(r.Weight);
    // Class 3 prints as THIRD and class 1 as FIRST. The edgeCases rows add SECOND and show that 0
    // and 4 print blank.
    r.MedicalCertificateClass = variant == 0 ? 3 : 1;
    out.printed["Label322"] = variant == 0 ? QStringLiteral("THIRD") : QStringLiteral("FIRST");
    // The expected text only appears when the signature date option is on, as it is for m_full.
    out.printed["Label500"] = kToday.toString(QStringLiteral("MM-dd-yyyy"));
    int h = 0;
    for (const Field& f : Side1Layout::hoursCells()) {
        // Variant 0 gives 10.25, 11.25, 12.25 and so on, and variant 1 gives 100.75, 101.75 and so
        // on. The .25 and .75 fractions keep the two variants apart however many cells there are.
        // They also need exactly two decimals, so 'f', 2 matches the print, whereas 12.50 prints
        // as 12.5 (see edgeCases).
        const double v = (variant == 0 ? 10 : 100) + h++ + (variant == 0 ? 0.25 : 0.75);
        r.setValue(*cls8710::field(f.member), v);
        out.printed.insert(f.name, QString::number(v, 'f', 2));
    }
    return out;
}

// Works out which marks must show for r. A mark shows when its member's truth differs from its
// negated flag. A true yes/no field therefore shows its plain mark and hides its negated partner.
// The Nationality marks follow cls8710::isUSA instead of a Bool.
QSet<QString> expectedMarks(const cls8710& r)
{
    QSet<QString> out;
    for (const Side1Layout::Mark& m : Side1Layout::marks()) {
        bool on;
        if (m.member == QLatin1String("Nationality")) {
            // Passes isUSA a copy of the nationality, so r stays as it is whatever isUSA does with
            // its argument.
            QString n = r.Nationality;
            on = cls8710::isUSA(n);
        } else {
            on = r.value(*cls8710::field(m.member)).toBool();
        }
        if (on != m.negated)
            out.insert(m.name);
    }
    return out;
}

// Returns the top a cell should have after the fill. A cell in a level group takes the group's
// shared top; any other cell keeps its own layout top.
int levelledTop(const QString& cell)
{
    for (const Side1Layout::LevelGroup& g : Side1Layout::levelGroups())
        if (g.first == cell || g.others.contains(cell))
            return g.top;
    return Side1Layout::field(cell).top;
}

QRectF fieldRect(const Field& f, bool levelled)
{
    // Layout values are in twips (20 per point, as levelledRowsShareOneBaseline divides by 20.0).
    // Pass levelled as true for pages built by a fill, which moves grouped cells to their group's
    // top.
    return PdfPage::fromTwips(f.left, levelled ? levelledTop(f.name) : f.top, f.width, f.height);
}

// The data printed in a field's box: its 8-point words (the split cells of
// the pilot-time table also hold the 6-point "PIC" and "SIC" captions).
QString dataIn(const PdfPage& page, const QRectF& rect)
{
    // A height above 7.5 points keeps the 8-point data and drops the 6-point captions, so a blank
    // field reads as an empty string.
    QStringList words;
    for (const PdfPage::Word& w : page.wordsIn(rect))
        if (w.box.height() > 7.5)
            words.append(w.text);
    return words.join(QLatin1Char(' '));
}

// Fields of the record that side 1 does not show, on purpose (none today).
// A field of the record that is neither printed nor listed here fails
// everyFieldIsPrinted.
const QList<cls8710::Member> kNotPrinted = {};

// Every text label of side 1 as a fill of `record` leaves it: name,
// visibility, Top and text.
QStringList filledLabels(cls8710 record)
{
    // The record is taken by value because the fill can rewrite it, as the Nationality checks in
    // edgeCases show. Each entry joins visibility, Top and text, so comparing two lists catches a
    // change in any of them.
    const PageTemplate& side1 = PageTemplate::fromResource(QString::fromLatin1(kSide1Template));
    TemplateInstance page = TemplateInstance::create(side1);
    FillForm(record, page, FillOptions{});
    QStringList out;
    // The same index i addresses the template's elements and the instance's state, so the two must
    // stay in step.
    for (int i = 0; i < int(side1.elements().size()); ++i)
        if (side1.elements()[i].kind == TemplateElement::Kind::Label)
            out << QStringLiteral("%1 %2 %3 \"%4\"")
                       .arg(side1.elements()[i].name)
                       .arg(page.isVisible(i))
                       .arg(page.top(i))
                       .arg(page.text(i));
    return out;
}

// A value of each kind that differs from a fresh record's and prints.
QVariant printableValue(cls8710::Kind kind)
{
    // Each value avoids a blank print. 2 prints as SECOND where 0 prints nothing, and 1.5 hours is
    // non-zero. 3 February 2001 is not 30 January 1980, a date edgeCases shows printing blank.
    switch (kind) {
    case cls8710::Kind::Bool:
        return true;
    case cls8710::Kind::Int16:
        return 2;
    case cls8710::Kind::Text:
    case cls8710::Kind::TextAsHeld:
        return QStringLiteral("Q");
    case cls8710::Kind::Date:
        return QDate(2001, 2, 3);
    case cls8710::Kind::Hours:
        return 1.5;
    }
    // Reached only for a kind not listed above, and yields an empty QVariant.
    return {};
}

QStringList sorted(const QSet<QString>& s)
{
    // Sets have no order, so both sides are sorted before QCOMPARE. A failure then lists the two
    // mark sets side by side.
    QStringList l(s.begin(), s.end());
    l.sort();
    return l;
}

} // namespace

// All PDFs share one fixed clock and one temporary directory. The fully filled page is built once
// and read by several tests.
class TestPrintSide1 : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void fieldStandsInItsBox_data();
    void fieldStandsInItsBox();
    void marksFollowTheRecord_data();
    void marksFollowTheRecord();
    void zeroHoursAreBlank();
    void levelledRowsShareOneBaseline();
    void secondGenerationShowsNothingOfTheFirst();
    void pageSizeAndEmbeddedFonts();
    void edgeCases_data();
    void edgeCases();
    void fillLevelsTheStoredTops();
    void everyFieldIsPrinted_data();
    void everyFieldIsPrinted();

private:
    // Writes a PDF of record into m_dir under name and returns its path. Reusing a name, as the
    // data-driven tests do, overwrites the earlier file.
    QString generate(cls8710 record, bool signatureDate, const QString& name);

    // Holds every generated PDF and is removed with its contents when the test object is
    // destroyed.
    QTemporaryDir m_dir;
    // Kept alive for the whole run so that every signature date prints as kToday.
    std::unique_ptr<FixedClock> m_clock;
    // Only read after initTestCase, so tests can share it without regenerating it.
    std::unique_ptr<PdfPage> m_full; // filledRecord(0), signature date on
};

QString TestPrintSide1::generate(cls8710 record, bool signatureDate, const QString& name)
{
    const QString file = m_dir.filePath(name);
    MakePDF(record, file, FillOptions{signatureDate});
    return file;
}

void TestPrintSide1::initTestCase()
{
    // Must pass before any PDF is written, since every file path comes from this directory.
    QVERIFY(m_dir.isValid());
    // Created before the first generate so that full.pdf already carries kToday's date.
    m_clock = std::make_unique<FixedClock>(QDateTime(kToday, QTime(9, 30)));
    m_full = std::make_unique<PdfPage>(generate(filledRecord(0).record, true, QStringLiteral("full.pdf")));
}

void TestPrintSide1::fieldStandsInItsBox_data()
{
    QTest::addColumn<QString>("name");
    for (const Field& f : Side1Layout::textFields())
        QTest::newRow(qPrintable(f.name)) << f.name;
    for (const Field& f : Side1Layout::hoursCells())
        QTest::newRow(qPrintable(f.name)) << f.name;
    // Guards the total: a field added to or dropped from the layout lists changes the count and
    // fails here, not silently.
    QCOMPARE(Side1Layout::textFields().size() + Side1Layout::hoursCells().size(), 116);
}

void TestPrintSide1::fieldStandsInItsBox()
{
    QFETCH(QString, name);
    const Field& f = Side1Layout::field(name);
    const QString text = filledRecord(0).printed.value(name);
    QVERIFY2(!text.isEmpty(), "the filled record has no value for this field");
    int count = 0;
    // The token must occur exactly once. A second hit could be another field's text and would make
    // the position check meaningless.
    const std::optional<QRectF> found = m_full->find(text, &count);
    QVERIFY2(found, qPrintable(QStringLiteral("\"%1\" is not on the page").arg(text)));
    QCOMPARE(count, 1);

    // m_full was made by a fill, so its grouped cells stand at their group's top.
    const QRectF box = fieldRect(f, true);
    const QRectF word = *found;
    const QString where = QStringLiteral("word %1,%2 %3x%4 in box %5,%6 %7x%8")
                              .arg(word.x())
                              .arg(word.y())
                              .arg(word.width())
                              .arg(word.height())
                              .arg(box.x())
                              .arg(box.y())
                              .arg(box.width())
                              .arg(box.height());
    // Allows one point of slack for font metrics and rounding between twips and points.
    constexpr double tol = 1.0;
    QVERIFY2(word.left() >= box.left() - tol && word.right() <= box.right() + tol, qPrintable(where));
    QVERIFY2(word.top() >= box.top() - tol && word.bottom() <= box.bottom() + tol, qPrintable(where));
    // 'l' and 'r' pin the matching edge; any other value is checked as centred.
    switch (f.align) {
    case 'l':
        QVERIFY2(qAbs(word.left() - box.left()) <= tol, qPrintable(where));
        break;
    case 'r':
        QVERIFY2(qAbs(word.right() - box.right()) <= tol, qPrintable(where));
        break;
    default:
        QVERIFY2(qAbs(word.center().x() - box.center().x()) <= tol, qPrintable(where));
        break;
    }
    // Data fields are printed in 8-point type.
    QVERIFY2(word.height() > 7.5 && word.height() < 9.5, qPrintable(where));
}

void TestPrintSide1::marksFollowTheRecord_data()
{
    // Two variants with opposite marks, every yes/no true with a dotted USA spelling, and a fresh
    // record. Each row's expectation comes from expectedMarks.
    QTest::addColumn<cls8710>("record");
    QTest::newRow("alternate marks") << filledRecord(0).record;
    QTest::newRow("the opposite marks") << filledRecord(1).record;
    cls8710 all = filledRecord(0).record;
    for (const cls8710::Field& f : cls8710::fields())
        if (f.kind == cls8710::Kind::Bool)
            all.setValue(f, true);
    all.Nationality = QStringLiteral("u.s.a.");
    QTest::newRow("every yes/no true, USA") << all;
    QTest::newRow("fresh record") << cls8710();
}

void TestPrintSide1::marksFollowTheRecord()
{
    QFETCH(cls8710, record);
    const QSet<QString> expected = expectedMarks(record);
    const PdfPage page(generate(record, false, QStringLiteral("marks.pdf")));
    const QSet<QString> shown = shownMarks(page);
    QCOMPARE(sorted(shown), sorted(expected));
    // Exactly one mark of each yes/no pair is shown, never both and never neither.
    for (const auto& [yes, no] : Side1Layout::pairs())
        QVERIFY2(shown.contains(yes) != shown.contains(no), qPrintable(yes + QLatin1Char('/') + no));
    // No other X anywhere on the page.
    int xs = 0;
    // Counting lone "X" words ties the page to shownMarks. Each shown mark accounts for one X, and
    // any other X on the page fails the count.
    for (const PdfPage::Word& w : page.words())
        xs += w.text == QLatin1String("X");
    QCOMPARE(xs, int(shown.size()));
}

void TestPrintSide1::zeroHoursAreBlank()
{
    // Every other cell zero, the rest filled.
    FilledRecord filled = filledRecord(0);
    QSet<QString> zeroed;
    // Cells at even positions (0, 2, 4, …) are zeroed and the odd ones keep their filled value.
    int i = 0;
    for (const Field& f : Side1Layout::hoursCells()) {
        if (i++ % 2 == 0) {
            filled.record.setValue(*cls8710::field(f.member), 0.0);
            zeroed.insert(f.name);
        }
    }
    const PdfPage page(generate(filled.record, false, QStringLiteral("zeros.pdf")));
    // A fresh record has no hours, so none of its cells may print anything.
    const PdfPage fresh(generate(cls8710(), false, QStringLiteral("fresh.pdf")));
    for (const Field& f : Side1Layout::hoursCells()) {
        // dataIn is used because a zero cell has no token that find could look for.
        const QString shown = dataIn(page, fieldRect(f, true));
        QCOMPARE(shown, zeroed.contains(f.name) ? QString() : filled.printed.value(f.name));
        QCOMPARE(dataIn(fresh, fieldRect(f, true)), QString());
    }
}

void TestPrintSide1::levelledRowsShareOneBaseline()
{
    const Expected printed = filledRecord(0).printed;
    for (const Side1Layout::LevelGroup& g : Side1Layout::levelGroups()) {
        // The first cell of a group is expected within a point of its template top plus 90 twips.
        // For g.top = 2000, that is 2090 / 20 = 104.5 points.
        const std::optional<QRectF> first = m_full->find(printed.value(g.first));
        QVERIFY(first);
        // The row stands where the group's first cell stands in the template.
        QVERIFY2(qAbs(first->top() - (g.top + 90) / 20.0) <= 1.0, qPrintable(g.first));
        for (const QString& other : g.others) {
            const std::optional<QRectF> cell = m_full->find(printed.value(other));
            QVERIFY(cell);
            // Equal bottoms within 0.05 points mean the whole row stands on one baseline.
            QVERIFY2(qAbs(cell->bottom() - first->bottom()) < 0.05, qPrintable(g.first + QLatin1Char('/') + other));
        }
    }
}

void TestPrintSide1::secondGenerationShowsNothingOfTheFirst()
{
    const FilledRecord a = filledRecord(0);
    const FilledRecord b = filledRecord(1);
    const QString file = m_dir.filePath(QStringLiteral("twice.pdf"));
    // Copies are passed because MakePDF can rewrite the record. a.record and b.record stay
    // untouched for the checks below.
    cls8710 ra = a.record, rb = b.record;
    MakePDF(ra, file, FillOptions{true});
    MakePDF(rb, file, FillOptions{false});
    const PdfPage page(file);
    // The two variants share no printed value, so any value of the first record left on the page
    // is a leftover.
    for (auto it = a.printed.begin(); it != a.printed.end(); ++it)
        QVERIFY2(!page.contains(it.value()), qPrintable(it.key() + QLatin1String(": ") + it.value()));
    for (auto it = b.printed.begin(); it != b.printed.end(); ++it)
        if (it.key() != QLatin1String("Label500"))
            QVERIFY2(page.contains(it.value()), qPrintable(it.key() + QLatin1String(": ") + it.value()));
    QCOMPARE(dataIn(page, fieldRect(Side1Layout::field(QStringLiteral("Label500")), false)), QString());
    QCOMPARE(sorted(shownMarks(page)), sorted(expectedMarks(b.record)));

    // The same words in the same places as a page made of the second record alone.
    const PdfPage alone(generate(b.record, false, QStringLiteral("alone.pdf")));
    // Word-for-word and box-for-box equality with a page made from the second record alone shows
    // the first generation left no trace.
    QCOMPARE(page.words().size(), alone.words().size());
    for (qsizetype i = 0; i < page.words().size(); ++i) {
        QCOMPARE(page.words()[i].text, alone.words()[i].text);
        QCOMPARE(page.words()[i].box, alone.words()[i].box);
    }
}

void TestPrintSide1::pageSizeAndEmbeddedFonts()
{
    QCOMPARE(m_full->pageCount(), 1);
    // 612 × 792 points is US Letter, 8.5 × 11 inches.
    QCOMPARE(m_full->size(), QSizeF(612, 792));
    QStringList names;
    // Every font must be embedded, and the set must be exactly these four Liberation faces.
    for (const PdfPage::Font& f : m_full->fonts()) {
        QVERIFY2(f.embedded, qPrintable(f.name));
        names.append(f.name);
    }
    names.sort();
    QCOMPARE(names, QStringList({"LiberationSans", "LiberationSans-Bold", "LiberationSansNarrow",
                                 "LiberationSansNarrow-Bold"}));
    // The form's own printing is text too.
    QVERIFY(m_full->contains(QStringLiteral("Airman Certificate and/or Rating Application")));
    QVERIFY(m_full->contains(QStringLiteral("III. RECORD OF PILOT TIME (Do not write in the shaded areas.)")));
}

void TestPrintSide1::edgeCases_data()
{
    QTest::addColumn<cls8710>("record");
    QTest::addColumn<bool>("signatureDate");
    // Exact text each listed label holds after the fill ("" blank).
    QTest::addColumn<Expected>("texts");
    // Marks that must be visible after the fill and on the printed page.
    QTest::addColumn<QStringList>("marksOn");
    QTest::addColumn<QStringList>("marksOff");
    // The record's Nationality after the fill and after MakePDF. The fill rewrites it, for example
    // " usa " becomes "USA".
    QTest::addColumn<QString>("nationalityAfter");

    const cls8710 fresh;
    {
        // Even with no names, Label297 keeps its ", " separator. Every other listed field prints
        // blank.
        Expected t{{"Label297", ", "}, {"Label408", ""}, {"Label315", ""}, {"Label316", ""}, {"Label322", ""},
                   {"Label299", ""},   {"Label321", ""}, {"Label323", ""}, {"Label325", ""}, {"Label331", ""},
                   {"Label337", ""},   {"Label344", ""}, {"Label500", ""}, {"a1", ""},       {"a4p", ""},
                   {"g16", ""},        {"c8", ""}};
        QStringList off;
        // Marks starting with I_, and Label303 to Label310, stay off on a fresh record.
        for (const Side1Layout::Mark& m : Side1Layout::marks())
            if (m.name.startsWith(QLatin1String("I_")) || QStringList{"Label303", "Label304", "Label305", "Label306",
                                                                      "Label307", "Label308", "Label309", "Label310"}
                                                              .contains(m.name))
                off.append(m.name);
        // A fresh record's empty nationality is not USA, so Label280 is on and Label279 off, the
        // reverse of the " usa " row.
        QTest::newRow("fresh record") << fresh << false << t
                                      << QStringList{"Label280", "Label282", "Label283", "Label286",
                                                     "Label289", "Label291", "Label312"}
                                      << off + QStringList{"Label279", "Label281", "Label284", "Label285",
                                                           "Label287", "Label290", "Label311"}
                                      << QString();
    }
    // Builds a row's record from a copy of the fresh record plus one change.
    auto with = [&fresh](const std::function<void(cls8710&)>& change) {
        cls8710 r = fresh;
        change(r);
        return r;
    };
    // Zero hours print blank.
    QTest::newRow("hours 0") << with([](cls8710& r) { r.Airplane_Total = 0; }) << false << Expected{{"a1", ""}}
                             << QStringList() << QStringList() << QString();
    // 0.5 prints as "0.5": no trailing zero is added.
    QTest::newRow("hours 0.5") << with([](cls8710& r) { r.Airplane_PIC = 0.5; }) << false << Expected{{"a4p", "0.5"}}
                               << QStringList() << QStringList() << QString();
    QTest::newRow("hours 1200") << with([](cls8710& r) { r.Glider_NumberFlights = 1200; }) << false
                                << Expected{{"g13", "1200"}} << QStringList() << QStringList() << QString();
    // Negative hours still print, "-2.5", whereas a negative weight prints blank.
    QTest::newRow("hours negative") << with([](cls8710& r) { r.PCATD_Instrument = -2.5; }) << false
                                    << Expected{{"c8", "-2.5"}} << QStringList() << QStringList() << QString();
    // 12.50 prints as "12.5" and the whole number 40 prints with no decimals.
    QTest::newRow("hours 12.50 and 40") << with([](cls8710& r) {
        r.Rotorcraft_SIC = 12.50;
        r.LighterThanAir_NumberFlights = 40;
    }) << false << Expected{{"r4s", "12.5"}, {"l13", "40"}}
                                        << QStringList() << QStringList() << QString();
    QTest::newRow("height 70, weight 0") << with([](cls8710& r) { r.Height = 70; }) << false
                                         << Expected{{"Label315", "70"}, {"Label316", ""}} << QStringList()
                                         << QStringList() << QString();
    QTest::newRow("negative weight") << with([](cls8710& r) { r.Weight = -5; }) << false << Expected{{"Label316", ""}}
                                     << QStringList() << QStringList() << QString();
    QTest::newRow("class 0") << with([](cls8710& r) { r.MedicalCertificateClass = 0; }) << false
                             << Expected{{"Label322", ""}} << QStringList() << QStringList() << QString();
    QTest::newRow("class 4") << with([](cls8710& r) { r.MedicalCertificateClass = 4; }) << false
                             << Expected{{"Label322", ""}} << QStringList() << QStringList() << QString();
    QTest::newRow("class 2") << with([](cls8710& r) { r.MedicalCertificateClass = 2; }) << false
                             << Expected{{"Label322", "SECOND"}} << QStringList() << QStringList() << QString();
    // " usa " is recognised as USA, rewritten to "USA", leaves Label408 blank, and turns Label279
    // on.
    QTest::newRow("nationality usa") << with([](cls8710& r) { r.Nationality = QStringLiteral(" usa "); }) << false
                                     << Expected{{"Label408", ""}} << QStringList{"Label279"} << QStringList{"Label280"}
                                     << QStringLiteral("USA");
    QTest::newRow("nationality Canada") << with([](cls8710& r) { r.Nationality = QStringLiteral("Canada"); }) << false
                                        << Expected{{"Label408", "CANADA"}} << QStringList{"Label280"}
                                        << QStringList{"Label279"} << QStringLiteral("CANADA");
    // "U S A" is not taken as USA: it prints as typed and Label280 stays on.
    QTest::newRow("nationality U S A") << with([](cls8710& r) { r.Nationality = QStringLiteral("U S A"); }) << false
                                       << Expected{{"Label408", "U S A"}} << QStringList{"Label280"}
                                       << QStringList{"Label279"} << QStringLiteral("U S A");
    // With no middle name the trailing space stays, giving "Smith, John ".
    QTest::newRow("no middle name") << with([](cls8710& r) {
        r.LastName = QStringLiteral("Smith");
        r.FirstName = QStringLiteral("John");
    }) << false << Expected{{"Label297", "Smith, John "}}
                                    << QStringList() << QStringList() << QString();
    // With no last name, the spaces around " John " are trimmed but the leading ", " stays.
    QTest::newRow("no last name") << with([](cls8710& r) {
        r.FirstName = QStringLiteral(" John ");
        r.MiddleName = QStringLiteral("Paul");
    }) << false << Expected{{"Label297", ", John Paul"}}
                                  << QStringList() << QStringList() << QString();
    QTest::newRow("29 January 1980") << with([](cls8710& r) { r.DateOfBirth = QDate(1980, 1, 29); }) << false
                                     << Expected{{"Label299", "01-29-1980"}} << QStringList() << QStringList()
                                     << QString();
    // 30 January 1980 prints blank in both date fields, while the 29th and 31st print normally.
    QTest::newRow("30 January 1980") << with([](cls8710& r) {
        r.DateOfBirth = QDate(1980, 1, 30);
        r.E_Date = QDate(1980, 1, 30);
    }) << false << Expected{{"Label299", ""}, {"Label344", ""}}
                                     << QStringList() << QStringList() << QString();
    QTest::newRow("31 January 1980") << with([](cls8710& r) { r.C_DateGraduated = QDate(1980, 1, 31); }) << false
                                     << Expected{{"Label337", "01-31-1980"}} << QStringList() << QStringList()
                                     << QString();
    QTest::newRow("3 July 1985") << with([](cls8710& r) { r.B_DateRated = QDate(1985, 7, 3); }) << false
                                 << Expected{{"Label331", "07-03-1985"}} << QStringList() << QStringList() << QString();
    // The signature date comes from the fixed clock: 5 March 2024 prints as 03-05-2024.
    QTest::newRow("signature date on") << fresh << true << Expected{{"Label500", "03-05-2024"}} << QStringList()
                                       << QStringList() << QString();
    QTest::newRow("signature date off") << fresh << false << Expected{{"Label500", ""}} << QStringList()
                                        << QStringList() << QString();
    // These A fields keep the text exactly as typed, spaces included.
    QTest::newRow("A times as typed") << with([](cls8710& r) {
        r.A_TotalTimeInThisAircraft = QStringLiteral("12.5/3");
        r.A_PilotInCommand = QStringLiteral(" 7 ");
    }) << false << Expected{{"Label328", "12.5/3"}, {"Label329", " 7 "}}
                                      << QStringList() << QStringList() << QString();
}

void TestPrintSide1::edgeCases()
{
    QFETCH(cls8710, record);
    QFETCH(bool, signatureDate);
    QFETCH(Expected, texts);
    QFETCH(QStringList, marksOn);
    QFETCH(QStringList, marksOff);
    QFETCH(QString, nationalityAfter);

    // What the fill writes into the page, exactly.
    cls8710 filled = record;
    TemplateInstance page = TemplateInstance::create(PageTemplate::fromResource(QString::fromLatin1(kSide1Template)));
    FillForm(filled, page, FillOptions{signatureDate});
    // The template text is compared exactly, spaces and all.
    for (auto it = texts.begin(); it != texts.end(); ++it)
        QCOMPARE(page.text(it.key()), it.value());
    for (const QString& m : marksOn)
        QVERIFY2(page.isVisible(m), qPrintable(m));
    for (const QString& m : marksOff)
        QVERIFY2(!page.isVisible(m), qPrintable(m));
    QCOMPARE(filled.Nationality, nationalityAfter);

    // What the printed page shows.
    cls8710 printed = record;
    const QString file = m_dir.filePath(QStringLiteral("edge.pdf"));
    // Each row overwrites edge.pdf.
    MakePDF(printed, file, FillOptions{signatureDate});
    const PdfPage pdf(file);
    QCOMPARE(printed.Nationality, nationalityAfter);
    for (auto it = texts.begin(); it != texts.end(); ++it) {
        const Field& f = Side1Layout::field(it.key());
        // simplified() is applied because the PDF words carry no outer spaces and dataIn joins
        // words with single spaces. " 7 " is therefore read back as "7".
        QCOMPARE(dataIn(pdf, fieldRect(f, true)), it.value().simplified());
    }
    const QSet<QString> shown = shownMarks(pdf);
    for (const QString& m : marksOn)
        QVERIFY2(shown.contains(m), qPrintable(m));
    for (const QString& m : marksOff)
        QVERIFY2(!shown.contains(m), qPrintable(m));
}

void TestPrintSide1::fillLevelsTheStoredTops()
{
    cls8710 r = filledRecord(0).record;
    TemplateInstance page = TemplateInstance::create(PageTemplate::fromResource(QString::fromLatin1(kSide1Template)));
    // Before the fill, every hours cell is at its own layout top.
    for (const Field& f : Side1Layout::hoursCells())
        QCOMPARE(page.top(f.name), f.top);
    FillForm(r, page, FillOptions{});
    // After the fill, each group's first cell and all its other cells share g.top.
    for (const Side1Layout::LevelGroup& g : Side1Layout::levelGroups()) {
        QCOMPARE(page.top(g.first), g.top);
        for (const QString& other : g.others)
            QVERIFY2(page.top(other) == g.top, qPrintable(other));
    }
}

void TestPrintSide1::everyFieldIsPrinted_data()
{
    QTest::addColumn<int>("field");
    // One row per record field, named after the field, carrying its index into cls8710::fields().
    for (int i = 0; i < int(cls8710::fields().size()); ++i)
        QTest::newRow(cls8710::fields()[size_t(i)].name) << i;
}

// A field of the record that takes a value of its own changes side 1, unless
// it is listed as not printed; a listed field changes nothing.
void TestPrintSide1::everyFieldIsPrinted()
{
    QFETCH(int, field);
    const cls8710::Field& f = cls8710::fields()[size_t(field)];
    cls8710 changed;
    changed.setValue(f, printableValue(f.kind));
    // Guards against a value equal to a fresh record's, which would make the comparison below
    // prove nothing.
    QVERIFY(changed.value(f) != cls8710().value(f));
    // The field counts as printed if any label's visibility, Top or text differs from a fill of a
    // fresh record.
    const bool printed = filledLabels(changed) != filledLabels(cls8710());
    if (kNotPrinted.contains(f.member))
        QVERIFY2(!printed, "listed as not printed, yet side 1 shows it");
    else
        QVERIFY2(printed, "side 1 does not show this field: print it, or list it in kNotPrinted");
}

// QTEST_MAIN supplies main(). The moc include is needed because the Q_OBJECT class is declared in
// this .cpp file.
QTEST_MAIN(TestPrintSide1)
#include "tst_print_side1.moc"
