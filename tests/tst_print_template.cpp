// The page template machinery: the side-1 template held against the form,
// the loader, the template instance and the renderer (text never leaves its
// box), and the text forms of the printed values.
#include "print/MakePDF.h"
#include "print/PageRenderer.h"
#include "print/PageTemplate.h"
#include "print/PrintError.h"
#include "print/PrintedValues.h"
#include "print/TemplateInstance.h"
#include "record/cls8710.h"
#include "support/PdfPage.h"
#include "support/SeamDoubles.h"
#include "support/Side1Layout.h"

#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <tuple>

using namespace velarin;
using namespace velarin::test;
using Kind = TemplateElement::Kind;
using Align = TemplateElement::Align;

namespace {

// Every test reads the side-1 template through this. Indexes taken from one call are used on
// another call's elements, so the element order must come out the same each time.
const PageTemplate& side1() { return PageTemplate::fromResource(QString::fromLatin1(kSide1Template)); }

// x1, y1, x2, y2, weight
using LineSpec = std::tuple<int, int, int, int, int>;
// left, top, width, height, weight, filled
using BoxSpec = std::tuple<int, int, int, int, int, bool>;

// The 84 rules of the form, as the form describes them.
QList<LineSpec> formLines()
{
    // Builds the expected rules as (x1, y1, x2, y2, weight) tuples. Their order is free because
    // side1Lines sorts both lists. The count is 25 full-width rules, 2 single rules, 3 short
    // rules, 9 segments, 3 short rules, 3 single rules, 16 verticals and 23 one-off rules, which
    // makes 84.
    QList<LineSpec> l;
    // Weight 1 and weight 2 are the only two weights the side-1 rules use. The loader refuses 3,
    // as loaderRefuses shows.
    const int heavy = 2, thin = 1;
    // Twenty-five heavy rules run the full width, from x 750 to x 11550, one at each listed y.
    for (int y : {1590, 2520, 2970,  3450,  3900,  4410,  4860,  5370,  5670,  6120,  7050,  7950, 8910,
                  9570, 9810, 10970, 11530, 12090, 12480, 12870, 13170, 13470, 13740, 13980, 14520})
        l.append({750, y, 11550, y, heavy});
    // This rule is offset 30 twips from the others at both ends, running from 780 to 11580.
    l.append({780, 10410, 11580, 10410, heavy});
    // A thin rule at y 9810 sits on the same y as a heavy full-width rule. Both are kept, and the
    // sorted comparison counts them as two entries because their weight and ends differ.
    l.append({780, 9810, 11520, 9810, thin});
    // Three heavy rules start at x 2520 rather than at the left border.
    for (int y : {6600, 7500, 8460})
        l.append({2520, y, 11550, y, heavy});
    // Three rows of three short segments each make 9 rules.
    for (int y : {10680, 11250, 11820})
        for (auto [x1, x2] : {std::pair{3750, 4350}, {5550, 6150}, {7950, 9150}})
            l.append({x1, y, x2, y, heavy});
    // Three short thin rules share y 2250.
    for (auto [x1, x2] : {std::pair{2190, 2520}, {2970, 3270}, {3930, 4260}})
        l.append({x1, 2250, x2, 2250, thin});
    l.append({6090, 2460, 7440, 2460, thin});
    l.append({9450, 2460, 11370, 2460, thin});
    l.append({7410, 3420, 8370, 3420, thin});
    // Sixteen heavy verticals run down to y 13740. The one at x 4950 starts 30 twips lower, at
    // 9840 instead of 9810.
    for (int x : {1350, 2550, 3150, 3750, 4350, 4950, 5550, 6150, 6750, 7350, 7950, 8550, 9150, 9750, 10350, 10950})
        l.append({x, x == 4950 ? 9840 : 9810, x, 13740, heavy});
    // These 23 one-off rules are kept exactly as the form has them, overlaps included. At x 2520 a
    // heavy rule ending at 9540 and a thin one ending at 9570 cover nearly the same span. At x
    // 5670 the segments 5670..6120 and 6090..6600 overlap by 30 twips.
    l += QList<LineSpec>{
        {5670, 2520, 5670, 4860, heavy},   {7710, 2520, 7710, 2970, heavy},  {9510, 2520, 9510, 2970, heavy},
        {8790, 2970, 8790, 3450, heavy},   {8010, 3450, 8010, 4860, heavy},  {9180, 3450, 9180, 3900, heavy},
        {10320, 3450, 10320, 3900, heavy}, {6930, 3450, 6930, 3900, thin},   {9990, 3900, 9990, 4410, heavy},
        {3240, 4410, 3240, 4860, thin},    {9960, 4860, 9960, 5370, heavy},  {2520, 5670, 2520, 9540, heavy},
        {2520, 5670, 2520, 9570, thin},    {5670, 5670, 5670, 6120, heavy},  {5670, 6090, 5670, 6600, heavy},
        {9150, 5670, 9150, 6600, heavy},   {6990, 6600, 6990, 7050, heavy},  {9870, 7050, 9870, 7950, heavy},
        {5670, 7950, 5670, 8460, heavy},   {8700, 7950, 8700, 8460, heavy},  {5730, 8910, 5730, 9570, heavy},
        {7800, 8910, 7800, 9570, heavy},   {8100, 14520, 8100, 15060, heavy}};
    // Returns the 84 rules; side1Lines checks that count before comparing.
    return l;
}

// The 80 boxes: the border, the check boxes and the shaded cells.
QList<BoxSpec> formBoxes()
{
    // Builds the expected boxes as (left, top, width, height, weight, filled) tuples. The fixed
    // entries come to 1 + 12 + 5 + 5 + 1 + 13 = 37, and side1Boxes requires 80 in all. So exactly
    // 43 marks of the layout must carry a nonzero box.
    QList<BoxSpec> b;
    // The page border is the one weight-2 box. side1Boxes also checks its 10830 width through the
    // Shape1 element.
    b.append({750, 840, 10830, 14220, 2, false});
    // A mark whose box is 0 gets no check box. Otherwise the square of side m.box is placed 30
    // twips below the mark's top, while the X label itself sits at m.top.
    for (const Side1Layout::Mark& m : Side1Layout::marks())
        if (m.box)
            b.append({m.left, m.top + 30, m.box, m.box, 1, false});
    // Three rows of four shaded 600 by 560 cells make 12 filled boxes.
    for (int top : {10410, 10980, 11550})
        for (int left : {9150, 9750, 10350, 10950})
            b.append({left, top, 600, 560, 1, true});
    // These five shaded cells at y 12090 are 390 twips high.
    for (int left : {6150, 6750, 7350, 7950, 8550})
        b.append({left, 12090, 600, 390, 1, true});
    // Five more shaded cells sit at y 12480 with different columns than the row above.
    for (int left : {7950, 8550, 9750, 10350, 10950})
        b.append({left, 12480, 600, 390, 1, true});
    // A single double-width cell covers x 1350..2550.
    b.append({1350, 12870, 1200, 870, 1, true});
    // Thirteen cells complete the row. Columns 2550 and 6150 are left open, and
    // side1StaticDrawingOnThePage expects white at x 2850 in the 2550 column.
    for (int left : {3150, 3750, 4350, 4950, 5550, 6750, 7350, 7950, 8550, 9150, 9750, 10350, 10950})
        b.append({left, 12870, 600, 870, 1, true});
    return b;
}

// Produces the key "face size bold|regular" used to compare label styles. The size goes through
// QString::arg, so a size of 5.5 prints as "5.5" and 9 prints as "9".
QString styleName(const TemplateElement& e)
{
    const TextStyle& s = e.style;
    return QStringLiteral("%1 %2 %3")
        .arg(s.face)
        .arg(s.size)
        .arg(s.bold ? QStringLiteral("bold") : QStringLiteral("regular"));
}

// Left and Right are matched explicitly and everything else reads as "centre". The keys therefore
// use "centre" even though the JSON spells it "center".
QString alignName(Align a)
{
    return a == Align::Left    ? QStringLiteral("left")
           : a == Align::Right ? QStringLiteral("right")
                               : QStringLiteral("centre");
}

// A small template with one label per alignment, for the renderer tests.
QByteArray threeLabelTemplate()
{
    // Three empty 1440 by 180 twip labels share x 1440 and stand 1440 twips apart vertically, one
    // per alignment. Margins are zero. A 1440 twip square is 72 points, so each box is 72 by 9
    // points.
    return R"({"name":"t","page":{"size":"Letter","orientation":"portrait","margins":[0,0,0,0]},
      "bands":[{"name":"PageHeader","height":90},{"name":"Detail","height":15000}],
      "styles":{"d":{"font":"Arial Narrow","size":8,"bold":false}},
      "elements":[
       {"kind":"label","name":"L","left":1440,"top":1440,"width":1440,"height":180,"style":"d","align":"left","text":""},
       {"kind":"label","name":"C","left":1440,"top":2880,"width":1440,"height":180,"style":"d","align":"center","text":""},
       {"kind":"label","name":"R","left":1440,"top":4320,"width":1440,"height":180,"style":"d","align":"right","text":""}]})";
}

} // namespace

// Data-driven slots (the *_data ones) feed rows to the slot of the same name, which QTest runs
// once per row.
class TestPrintTemplate : public QObject
{
    Q_OBJECT

private slots:
    void side1Counts();
    void side1PageAndBands();
    void side1DataFieldsWhereTheFormHasThem();
    void side1Lines();
    void side1Boxes();
    void side1StyleCounts();
    void side1ListedCaptions_data();
    void side1ListedCaptions();
    void side1StaticDrawingOnThePage();
    void loaderRefuses_data();
    void loaderRefuses();
    void unavailableFontIsAnError();
    void instanceOperations();
    void instancesShareNothing();
    void textStaysInItsBox_data();
    void textStaysInItsBox();
    void pagesOfOtherTemplates();
    void hoursForm_data();
    void hoursForm();
    void otherForms();

private:
    // One temporary directory serves the whole test object. Several slots write their PDFs into it
    // and reuse file names within a slot.
    QTemporaryDir m_dir;
};

// Tallies elements by kind, and labels also by role. The role counts 203 + 46 + 40 + 76 must add
// up to the 365 labels. The name set must be as large as the element list (365 + 84 + 80 + 1 =
// 530), which proves the names are unique, and indexOf must find each name.
void TestPrintTemplate::side1Counts()
{
    const PageTemplate& t = side1();
    QCOMPARE(t.name(), QStringLiteral("ar8710"));
    QMap<QString, int> counts;
    QSet<QString> names;
    for (const TemplateElement& e : t.elements()) {
        switch (e.kind) {
        case Kind::Label:
            ++counts["label"];
            ++counts["label " + e.role];
            break;
        case Kind::Line:
            ++counts["line"];
            break;
        case Kind::Box:
            ++counts["box"];
            break;
        case Kind::Picture:
            ++counts["picture"];
            break;
        }
        names.insert(e.name);
        // Every element of the side-1 template must be visible before any instance hides one.
        QVERIFY2(e.visible, qPrintable(e.name));
    }
    const QMap<QString, int> expected{{"label", 365},      {"label caption", 203}, {"label mark", 46},
                                      {"label field", 40}, {"label hours", 76},    {"line", 84},
                                      {"box", 80},         {"picture", 1}};
    QCOMPARE(counts, expected);
    QCOMPARE(names.size(), t.elements().size());
    for (const QString& n : names)
        QCOMPARE(t.indexOf(n) >= 0, true);
}

// Checks the page setup and the three bands. detailOffset equals the 90 twip page header, and that
// is why the rendering tests add 90 to every y.
void TestPrintTemplate::side1PageAndBands()
{
    const PageTemplate& t = side1();
    QCOMPARE(t.pageSize().id(), QPageSize::Letter);
    QCOMPARE(t.orientation(), QPageLayout::Portrait);
    QCOMPARE(t.margins(), QMarginsF(0, 0, 0, 0));
    QCOMPARE(t.bands().size(), 3);
    QCOMPARE(t.bands()[0].name, QStringLiteral("PageHeader"));
    QCOMPARE(t.bands()[0].height, 90);
    QCOMPARE(t.bands()[1].name, QStringLiteral("Detail"));
    QCOMPARE(t.bands()[1].height, 15525);
    QCOMPARE(t.bands()[2].name, QStringLiteral("PageFooter"));
    QCOMPARE(t.bands()[2].height, 0);
    QCOMPARE(t.detailOffset(), 90);
    // The drawing stays within x 750..11610, y 690..15330 of the band.
    for (const TemplateElement& e : t.elements()) {
        // For lines, QRect(QPoint, QPoint) includes both ends, so its width is x2 - x1 + 1.
        // Example: the rule from 780 to 11580 gives 780 + 10801 = 11581, which is still within
        // 11610.
        const QRect r = e.kind == Kind::Line ? QRect(QPoint(e.x1, e.y1), QPoint(e.x2, e.y2))
                                             : QRect(e.left, e.top, e.width, e.height);
        QVERIFY2(r.left() >= 750 && r.x() + r.width() <= 11610 && r.top() >= 690 && r.y() + r.height() <= 15330,
                 qPrintable(e.name));
    }
}

// Each mark must be a 180 by 180 label at the mark's own left and top, printing "X" bold at size 9
// with left alignment. Its check box is checked separately, 30 twips lower.
void TestPrintTemplate::side1DataFieldsWhereTheFormHasThem()
{
    const PageTemplate& t = side1();
    for (const Side1Layout::Mark& m : Side1Layout::marks()) {
        const int i = t.indexOf(m.name);
        QVERIFY2(i >= 0, qPrintable(m.name));
        const TemplateElement& e = t.elements()[i];
        QCOMPARE(e.kind, Kind::Label);
        QCOMPARE(QRect(e.left, e.top, e.width, e.height), QRect(m.left, m.top, 180, 180));
        QCOMPARE(e.text, QStringLiteral("X"));
        QCOMPARE(styleName(e), QStringLiteral("Arial 9 bold"));
        QCOMPARE(e.align, Align::Left);
    }
    // The lists are walked through pointers because textFields and hoursCells hand back lvalues
    // whose addresses can be taken. A field align of 'l' means left, 'r' means right, and any
    // other character means centre.
    for (const QList<Side1Layout::Field>* list : {&Side1Layout::textFields(), &Side1Layout::hoursCells()}) {
        for (const Side1Layout::Field& f : *list) {
            const int i = t.indexOf(f.name);
            QVERIFY2(i >= 0, qPrintable(f.name));
            const TemplateElement& e = t.elements()[i];
            QCOMPARE(e.kind, Kind::Label);
            QVERIFY2(QRect(e.left, e.top, e.width, e.height) == QRect(f.left, f.top, f.width, f.height),
                     qPrintable(f.name));
            QCOMPARE(styleName(e), QStringLiteral("Arial Narrow 8 regular"));
            const Align a = f.align == 'l' ? Align::Left : f.align == 'r' ? Align::Right : Align::Center;
            QVERIFY2(e.align == a, qPrintable(f.name));
        }
    }
}

// Sorting both tuple lists makes the comparison ignore template order while still counting
// duplicates and weights.
void TestPrintTemplate::side1Lines()
{
    QList<LineSpec> actual;
    for (const TemplateElement& e : side1().elements())
        if (e.kind == Kind::Line)
            actual.append({e.x1, e.y1, e.x2, e.y2, e.weight});
    QList<LineSpec> expected = formLines();
    // This guards the hand-written table itself, so an edit to formLines can't silently change
    // what is checked.
    QCOMPARE(expected.size(), 84);
    std::sort(actual.begin(), actual.end());
    std::sort(expected.begin(), expected.end());
    QCOMPARE(actual, expected);
}

// A box counts as filled exactly when its fill colour is valid, and every filled box must be grey
// 64,64,64. The emblem must be a picture element at 840,960, 600 by 510, and its image must load.
void TestPrintTemplate::side1Boxes()
{
    QList<BoxSpec> actual;
    for (const TemplateElement& e : side1().elements()) {
        if (e.kind != Kind::Box)
            continue;
        actual.append({e.left, e.top, e.width, e.height, e.weight, e.fill.isValid()});
        if (e.fill.isValid())
            QCOMPARE(e.fill, QColor(64, 64, 64));
    }
    QList<BoxSpec> expected = formBoxes();
    QCOMPARE(expected.size(), 80);
    std::sort(actual.begin(), actual.end());
    std::sort(expected.begin(), expected.end());
    QCOMPARE(actual, expected);
    const int border = side1().indexOf(QStringLiteral("Shape1"));
    QVERIFY(border >= 0);
    QCOMPARE(side1().elements()[border].width, 10830);
    const int emblem = side1().indexOf(QStringLiteral("Image1"));
    QVERIFY(emblem >= 0);
    const TemplateElement& picture = side1().elements()[emblem];
    QCOMPARE(picture.kind, Kind::Picture);
    QCOMPARE(QRect(picture.left, picture.top, picture.width, picture.height), QRect(840, 960, 600, 510));
    QVERIFY(!side1().image(picture.image).isNull());
}

// The caption styles listed add up to 249: 46 marks plus 203 captions. Adding the 116 data fields
// (40 text plus 76 hours) gives the 365 labels of side1Counts.
void TestPrintTemplate::side1StyleCounts()
{
    QMap<QString, int> counts;
    for (const TemplateElement& e : side1().elements())
        if (e.kind == Kind::Label)
            ++counts[styleName(e) + QLatin1Char(' ') + alignName(e.align)];
    QMap<QString, int> expected{
        {"Arial 9 bold left", 46},                                                                  // X marks
        {"Arial 6 bold left", 110},                                                                 // field headings
        {"Arial 6 bold centre", 12},        {"Arial 6 bold right", 1},    {"Arial 7 bold left", 9}, // section headings
        {"Arial 8 regular left", 25},                                                               // item captions
        {"Arial Narrow 6 bold centre", 38},                                                         // column headings
        {"Arial 6 regular left", 4},                                                                // small captions
        {"Arial 6 regular centre", 1},      {"Arial 5.5 bold centre", 2},                           // agency name
        {"Arial 13 bold centre", 1},                                                                // title
    };
    // Data fields: 116 in "Arial Narrow" 8, aligned as listed.
    int left = 0, centre = 0, right = 0;
    for (const QList<Side1Layout::Field>* list : {&Side1Layout::textFields(), &Side1Layout::hoursCells()})
        for (const Side1Layout::Field& f : *list)
            (f.align == 'l' ? left : f.align == 'r' ? right : centre)++;
    // The data-field split comes from the layout tables so it isn't restated here. If one
    // alignment had no fields, the key would be expected with 0 but never counted, and the maps
    // would differ.
    expected["Arial Narrow 8 regular left"] = left;
    expected["Arial Narrow 8 regular centre"] = centre;
    expected["Arial Narrow 8 regular right"] = right;
    QCOMPARE(counts, expected);
}

// In the geometry columns, -1 leaves that value unchecked. The row lambda returns the QTestData
// reference so the values can be streamed straight after the row name.
void TestPrintTemplate::side1ListedCaptions_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("style");
    QTest::addColumn<QString>("align");
    // -1: the form leaves it open
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("top");
    QTest::addColumn<int>("width");

    const QString heading = "Arial 6 bold", section = "Arial 7 bold", item = "Arial 8 regular",
                  small = "Arial 6 regular", agency = "Arial 5.5 bold", column = "Arial Narrow 6 bold";
    auto row = [](const char* name) -> QTestData& { return QTest::newRow(name); };
    row("ink") << "TYPE OR PRINT ALL ENTRIES IN INK" << heading << "left" << 750 << 690 << -1;
    row("omb") << "Form Approved OMB No: 2120-0021" << heading << "right" << 8550 << 690 << 3030;
    row("department") << "DEPARTMENT OF TRANSPORTATION" << agency << "centre" << 1320 << 1080 << 2610;
    row("administration") << "FEDERAL AVIATION ADMINISTRATION" << agency << "centre" << 1320 << 1200 << 2610;
    row("title") << "Airman Certificate and/or Rating Application"
                 << "Arial 13 bold"
                 << "centre" << 3600 << 1050 << 6150;
    row("section I") << "I Application Information" << section << "left" << 810 << 1650 << -1;
    // The fifteen item captions are checked only by style, left alignment and one of four tops.
    for (auto [text, top] : {std::pair{"Student", 1650},
                             {"Airline Transport", 1650},
                             {"Instrument", 1650},
                             {"Additional Rating", 1860},
                             {"Airplane Single-Engine", 1860},
                             {"Powered-Lift", 1860},
                             {"Flight Instructor", 2070},
                             {"Initial", 2070},
                             {"Renewal", 2070},
                             {"Reinstatement", 2070},
                             {"Ground Instructor", 2070},
                             {"Medical Flight Test", 2280},
                             {"Reissuance of", 2280},
                             {"Certificate", 2280},
                             {"Other", 2280}})
        row(text) << text << item << "left" << -1 << top << -1;
    // The leading space is part of the caption text, and the match on text is exact.
    row("USA") << " USA" << heading << "left" << -1 << -1 << -1;
    row("In.") << "In." << small << "left" << -1 << -1 << -1;
    row("Lbs.") << "Lbs." << small << "left" << -1 << -1 << -1;
    row("item U") << "U. Have you been convicted for violation of any Federal or State statutes relating to narcotic "
                     "drugs, marijuana, or depressant or stimulant drugs or substances?"
                  << heading << "left" << 780 << 4920 << 9240;
    row("section II") << "II.  Certificate or Rating Applied For on Basis of:" << section << "left" << 780 << 5460
                      << -1;
    // The five lettered captions share x 1140; the 14 captions below them share x 1380.
    for (const char* letter : {"A.", "B.", "C.", "D.", "E."})
        row(letter) << letter << heading << "left" << 1140 << -1 << -1;
    for (const char* name : {"Completion of", "Required Test", "Military", "Competence", "Obtained In", "Graduate of",
                             "Approved", "Course", "Holder of", "Foreign License", "Issued By", "Completion of Air",
                             "Carrier's Approved", "Training Program"})
        row(name) << name << heading << "left" << 1380 << -1 << -1;
    row("section III") << "III. RECORD OF PILOT TIME (Do not write in the shaded areas.)" << section << "left" << 780
                       << 9630 << -1;
    // The column headings in the time table are centred in 630 twip columns. Each of these rows
    // pins only left 750 and the width.
    for (const char* name : {"Airplanes", "Rotor-", "craft", "Powered", "Lift", "Gliders", "Lighter", "Than Air",
                             "Simulator", "Training", "Device", "PCATD"})
        row(name) << name << heading << "centre" << 750 << -1 << 630;
    // These column headings are checked only for the narrow bold face and centring.
    for (const char* name : {"Country Solo", "Landing PIC", "(PIC)", "Aero-Tows", "Take-off/"})
        row(name) << name << column << "centre" << -1 << -1 << -1;
    row("section IV") << "IV. Have you failed a test for this certificate or rating?" << section << "left" << -1
                      << 13770 << -1;
    row("IV yes") << "Yes" << section << "left" << -1 << 13770 << -1;
    row("IV no") << "No" << section << "left" << -1 << 13770 << -1;
    row("V 1") << "V. Applicant's Certification - I certify that all statements and answers provided by me on this "
                  "application form are complete and true to the best of my knowledge"
               << section << "left" << 780 << 14010 << -1;
    row("V 2") << "and I agree that they are to be considered as part of the basis for issuance of any FAA certificate "
                  "to me.  I have also read and understand the Privacy Act"
               << section << "left" << 780 << 14190 << -1;
    row("V 3") << "statement that accompanies this form." << section << "left" << 780 << 14340 << -1;
    row("signature") << "Signature of Applicant" << small << "left" << 780 << 14550 << -1;
    row("date") << "Date" << small << "left" << 8130 << 14550 << -1;
    row("edition") << "FAA Form 8710-1 (4-00) Supersedes Previous Edition" << heading << "left" << 780 << 15060 << -1;
    row("nsn") << "NSN: 0052-00-682-5007" << small << "centre" << 9690 << 15060 << 1860;
}

// Several captions can share a text, so the test passes on the first one with that exact text
// whose style, alignment and given geometry all match. On failure it lists every same-text caption
// it saw, with its style and position, so the mismatch can be read from the message.
void TestPrintTemplate::side1ListedCaptions()
{
    QFETCH(QString, text);
    QFETCH(QString, style);
    QFETCH(QString, align);
    QFETCH(int, left);
    QFETCH(int, top);
    QFETCH(int, width);
    QStringList seen;
    for (const TemplateElement& e : side1().elements()) {
        if (e.kind != Kind::Label || e.role != QLatin1String("caption") || e.text != text)
            continue;
        seen.append(QStringLiteral("%1 %2 @%3,%4 w%5")
                        .arg(styleName(e), alignName(e.align))
                        .arg(e.left)
                        .arg(e.top)
                        .arg(e.width));
        if (styleName(e) == style && alignName(e.align) == align && (left < 0 || e.left == left) &&
            (top < 0 || e.top == top) && (width < 0 || e.width == width))
            return;
    }
    QFAIL(
        qPrintable(QStringLiteral("no caption \"%1\" as listed; seen: %2").arg(text, seen.join(QStringLiteral("; ")))));
}

// A fresh record's PDF is rendered at 72 dpi, so one pixel is one point, or 20 twips, and the
// Letter page is 612 by 792. grey() adds the 90 twip header and divides with truncation. Example:
// (9450, 10690) maps to pixel (472, 539), inside the shaded cell at 9150,10410.
void TestPrintTemplate::side1StaticDrawingOnThePage()
{
    cls8710 fresh;
    const QString file = m_dir.filePath(QStringLiteral("fresh.pdf"));
    MakePDF(fresh, file);
    const QImage page = PdfPage(file).render(72).convertToFormat(QImage::Format_Grayscale8);
    QCOMPARE(page.size(), QSize(612, 792));
    auto grey = [&page](int twipX, int twipY) { return qGray(page.pixel(twipX / 20, (twipY + 90) / 20)); };
    // Shaded cells are dark grey inside, open cells white.
    QVERIFY2(qAbs(grey(9450, 10690) - 64) <= 12, qPrintable(QString::number(grey(9450, 10690))));
    // The point (1950, 13300) maps to pixel (97, 669), inside the double-width shaded cell. The
    // point at x 2850 falls in the open 2550 column and must be pure white. The ±12 tolerance
    // allows for antialiasing.
    QVERIFY2(qAbs(grey(1950, 13300) - 64) <= 12, qPrintable(QString::number(grey(1950, 13300))));
    QCOMPARE(grey(2850, 13300), 255);
    // The emblem: dark ink within its box.
    int dark = 0;
    // The scan covers the emblem box shifted down 90 twips: rows 52..77 and columns 42..71, 780
    // pixels in all. More than 100 of them must be darker than 128.
    for (int y = (960 + 90) / 20; y < (1470 + 90) / 20; ++y)
        for (int x = 840 / 20; x < 1440 / 20; ++x)
            dark += qGray(page.pixel(x, y)) < 128;
    QVERIFY2(dark > 100, qPrintable(QString::number(dark)));
    // A check box: dark outline, white inside; the border rule is drawn.
    QVERIFY(grey(5730 + 90, 3240 + 90) > 200);
    // x 750 is the border's left edge, pixel column 37, so the sample there must be dark.
    QVERIFY(grey(750, 8000) < 128);
}

void TestPrintTemplate::loaderRefuses_data()
{
    // Each row pairs a rejected JSON text with a fragment that the PrintError message must
    // contain.
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("reason");
    // The shared prefix defines style "s" and opens the elements array; each row closes it.
    const QByteArray head = R"({"styles":{"s":{"font":"Arial","size":6,"bold":true}},"elements":[)";
    QTest::newRow("not JSON") << QByteArray("{\"elements\": [") << "not valid JSON";
    QTest::newRow("not an object") << QByteArray("[]") << "must be a JSON object";
    QTest::newRow("no name") << head + R"({"kind":"box","left":0,"top":0,"width":1,"height":1}]})"
                             << "has no name";
    QTest::newRow("name twice") << head + R"({"kind":"box","name":"a","left":0,"top":0,"width":1,"height":1},
                                              {"kind":"box","name":"a","left":0,"top":0,"width":1,"height":1}]})"
                                << "used twice";
    QTest::newRow("unknown kind") << head + R"({"kind":"circle","name":"a","left":0,"top":0,"width":1,"height":1}]})"
                                  << "unknown kind";
    QTest::newRow("missing geometry") << head + R"({"kind":"box","name":"a","left":0,"top":0,"width":1}]})"
                                      << "\"height\" must be a number";
    // Coordinates are whole twips; 0.5 is refused even though it is a valid JSON number.
    QTest::newRow("fraction of a twip") << head + R"({"kind":"line","name":"a","x1":0.5,"y1":0,"x2":1,"y2":1}]})"
                                        << "whole number";
    QTest::newRow("unknown style") << head + R"({"kind":"label","name":"a","left":0,"top":0,"width":1,"height":1,
                                                  "style":"nope","text":"x"}]})"
                                   << "unknown style";
    QTest::newRow("unknown alignment") << head + R"({"kind":"label","name":"a","left":0,"top":0,"width":1,"height":1,
                                                      "style":"s","align":"justify","text":"x"}]})"
                                       << "unknown alignment";
    // Weight 3 is refused. The side-1 template uses 1 and 2, and pagesOfOtherTemplates loads a box
    // with weight 0.
    QTest::newRow("bad weight") << head +
                                       R"({"kind":"box","name":"a","left":0,"top":0,"width":1,"height":1,"weight":3}]})"
                                << "weight";
    QTest::newRow("bad colour")
        << head + R"({"kind":"box","name":"a","left":0,"top":0,"width":1,"height":1,"fill":"greyish"}]})"
        << "fill colour";
    QTest::newRow("missing picture") << head + R"({"kind":"picture","name":"a","left":0,"top":0,"width":1,"height":1,
                                                    "image":":/data/art/none.png"}]})"
                                     << "cannot be read";
    QTest::newRow("unknown page size") << QByteArray(R"({"page":{"size":"Tabloid"},"elements":[]})") << "page size";
    // A bands list without a Detail band is refused.
    QTest::newRow("bands without Detail")
        << QByteArray(R"({"bands":[{"name":"PageHeader","height":90}],"elements":[]})") << "Detail";
}

// QFAIL is reached only if fromJson returns normally. The check on a missing resource runs once
// per row, so it repeats for every row.
void TestPrintTemplate::loaderRefuses()
{
    QFETCH(QByteArray, json);
    QFETCH(QString, reason);
    try {
        PageTemplate::fromJson(json);
        QFAIL("the template was accepted");
    } catch (const PrintError& e) {
        QVERIFY2(e.message().contains(reason), qPrintable(e.message()));
    }
    QVERIFY_THROWS_EXCEPTION(PrintError, PageTemplate::fromResource(QStringLiteral(":/data/no-such-template.json")));
}

// The style here is an inline object rather than a style name. Loading succeeds, and the unknown
// face is reported only when layOut runs, with the face named in the message.
void TestPrintTemplate::unavailableFontIsAnError()
{
    const PageTemplate t = PageTemplate::fromJson(R"({"elements":[{"kind":"label","name":"a","left":0,"top":0,
        "width":1000,"height":200,"style":{"font":"No Such Face Anywhere","size":8,"bold":false},"text":"x"}]})");
    TemplateInstance page = TemplateInstance::create(t);
    try {
        page.layOut();
        QFAIL("a page without its font was laid out");
    } catch (const PrintError& e) {
        QVERIFY2(e.message().contains(QStringLiteral("No Such Face Anywhere")), qPrintable(e.message()));
    }
}

// An instance goes through create, then edits by index or name, then setPageSetup, then one
// layOut, then reads or exportPdf, then discard. The index find returns is the template's element
// index. A new label's text is its own name.
void TestPrintTemplate::instanceOperations()
{
    TemplateInstance page = TemplateInstance::create(side1());
    const int label = page.find(QStringLiteral("Label297"));
    QCOMPARE(side1().elements()[label].name, QStringLiteral("Label297"));
    QCOMPARE(page.text(label), QStringLiteral("Label297")); // the design placeholder
    page.setText(label, QStringLiteral("Smith, John "));
    QCOMPARE(page.text(QStringLiteral("Label297")), QStringLiteral("Smith, John "));
    page.setVisible(QStringLiteral("I_1"), false);
    QVERIFY(!page.isVisible(QStringLiteral("I_1")));
    // a2's top starts at its template value, 10590, until setTop changes it.
    QCOMPARE(page.top(QStringLiteral("a2")), 10590);
    page.setTop(QStringLiteral("a2"), 10000);
    QCOMPARE(page.top(QStringLiteral("a2")), 10000);

    // Only text labels are found; unknown names fail loudly.
    QVERIFY_THROWS_EXCEPTION(PrintError, page.find(QStringLiteral("NoSuchLabel")));
    // Shape1 exists but is a box, and find accepts only labels.
    QVERIFY_THROWS_EXCEPTION(PrintError, page.find(QStringLiteral("Shape1")));
    QVERIFY_THROWS_EXCEPTION(PrintError, page.setText(-1, QString()));
    // page() has nothing to return before layOut, so it throws.
    QVERIFY_THROWS_EXCEPTION(PrintError, page.page());

    page.setPageSetup(PageSetup::letterPortrait());
    page.layOut();
    QVERIFY(page.isLaidOut());
    QCOMPARE(page.page().pageSize.id(), QPageSize::Letter);
    // Letter is 8.5 by 11 inches, and at 1440 twips per inch that is 12240 by 15840 twips.
    QCOMPARE(page.page().sheetTwips(), QSizeF(12240, 15840));
    // A laid-out page no longer changes; reading still works.
    QVERIFY_THROWS_EXCEPTION(PrintError, page.setText(label, QStringLiteral("late")));
    QVERIFY_THROWS_EXCEPTION(PrintError, page.setVisible(label, false));
    QVERIFY_THROWS_EXCEPTION(PrintError, page.setTop(label, 0));
    QVERIFY_THROWS_EXCEPTION(PrintError, page.setPageSetup(PageSetup::letterPortrait()));
    QVERIFY_THROWS_EXCEPTION(PrintError, page.layOut());
    QCOMPARE(page.text(label), QStringLiteral("Smith, John "));

    // The laid-out page: hidden labels and empty texts are not drawn, the
    // changed Top is used, everything sits 90 twips lower on the sheet.
    bool sawName = false, sawMarkOne = false;
    // Items sit 90 twips below their template tops. Example: Label297 at top 2760 is drawn at
    // 2850. The hidden I_1 mark, which the test expects at 2850,1650, must produce no text item.
    // a2 is still drawn under its own name, at the changed top 10000 + 90.
    for (const LaidOutPage::Item& item : page.page().items) {
        if (item.text == QLatin1String("Smith, John ")) {
            sawName = true;
            QCOMPARE(item.rect, QRectF(870, 2760 + 90, 4680, 180));
        }
        if (item.kind == LaidOutPage::Item::Kind::Text && item.rect == QRectF(2850, 1650 + 90, 180, 180))
            sawMarkOne = true;
        if (item.text == QLatin1String("a2"))
            QCOMPARE(item.rect.top(), 10000.0 + 90);
    }
    QVERIFY(sawName);
    QVERIFY(!sawMarkOne);

    const QString file = m_dir.filePath(QStringLiteral("ops.pdf"));
    page.exportPdf(file);
    // The search drops the trailing space that the label text keeps.
    QVERIFY(PdfPage(file).contains(QStringLiteral("Smith, John")));
    page.discard();
    // After discard, reads, find and export all throw, even though the page was laid out.
    QVERIFY_THROWS_EXCEPTION(PrintError, page.text(label));
    QVERIFY_THROWS_EXCEPTION(PrintError, page.find(QStringLiteral("Label297")));
    QVERIFY_THROWS_EXCEPTION(PrintError, page.exportPdf(file));
}

// Edits and layout on one instance must not reach a second instance made from the same template,
// nor the template itself. The second instance still sees Label298's placeholder, Label311
// visible, g4 at 12210 and no layout.
void TestPrintTemplate::instancesShareNothing()
{
    TemplateInstance first = TemplateInstance::create(side1());
    first.setText(QStringLiteral("Label298"), QStringLiteral("111-22-3333"));
    first.setVisible(QStringLiteral("Label311"), false);
    first.setTop(QStringLiteral("g4"), 100);
    first.layOut();
    TemplateInstance second = TemplateInstance::create(side1());
    QCOMPARE(second.text(QStringLiteral("Label298")), QStringLiteral("Label298"));
    QVERIFY(second.isVisible(QStringLiteral("Label311")));
    QCOMPARE(second.top(QStringLiteral("g4")), 12210);
    QVERIFY(!second.isLaidOut());
    const int i = side1().indexOf(QStringLiteral("Label298"));
    QCOMPARE(side1().elements()[i].text, QStringLiteral("Label298"));
}

// When whole is true the full text must be found in the PDF, either fitting or narrowed. Rows with
// whole false skip the text search and are judged only by where ink lands.
void TestPrintTemplate::textStaysInItsBox_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("whole"); // the whole text is drawn (fits or narrowed)
    QTest::newRow("fits") << QStringLiteral("ABC 123") << true;
    QTest::newRow("half again too wide") << QStringLiteral("Narrow me: ") + QString(12, u'W') << true;
    QTest::newRow("nearly twice too wide") << QString(22, u'W') << true;
    QTest::newRow("far too wide") << QString(60, u'W') << false;
    QTest::newRow("combining accent, shaped by Qt") << QStringLiteral("Jose\u0301 Nun\u0303ez") << false;
    QTest::newRow("shaped and too wide") << QStringLiteral("Zoe\u0308 ") + QString(30, u'W') << false;
}

// The same text goes into all three labels. The page is rendered at 144 dpi, 2 pixels per point.
void TestPrintTemplate::textStaysInItsBox()
{
    QFETCH(QString, text);
    QFETCH(bool, whole);
    const PageTemplate t = PageTemplate::fromJson(threeLabelTemplate());
    TemplateInstance page = TemplateInstance::create(t);
    for (const char* name : {"L", "C", "R"})
        page.setText(QString::fromLatin1(name), text);
    page.layOut();
    const QString file = m_dir.filePath(QStringLiteral("box.pdf"));
    page.exportPdf(file);
    const PdfPage pdf(file);

    struct Box
    {
        const char* name;
        int top;
        char align;
    };
    // Each entry pairs a label with its template top and an alignment code checked below.
    const Box boxes[] = {{"L", 1440, 'l'}, {"C", 2880, 'c'}, {"R", 4320, 'r'}};
    const QImage image = pdf.render(144).convertToFormat(QImage::Format_Grayscale8);
    constexpr double pxPerPoint = 2.0;
    for (const Box& b : boxes) {
        const QRectF box = PdfPage::fromTwips(1440, b.top, 1440, 180);
        if (whole) {
            const std::optional<QRectF> found = pdf.find(text);
            QVERIFY2(found, b.name);
            // Every occurrence (three labels) is in its own box.
            const QList<PdfPage::Word> words = pdf.wordsIn(box.adjusted(-72, 0, 72, 0));
            QVERIFY(!words.isEmpty());
            QRectF drawn;
            for (const PdfPage::Word& w : words)
                drawn = drawn.isNull() ? w.box : drawn.united(w.box);
            QVERIFY2(drawn.left() >= box.left() - 1 && drawn.right() <= box.right() + 1, b.name);
            // The alignment is held to within 1 point: the left edge for 'l', the right edge for
            // 'r', the centre otherwise.
            if (b.align == 'l')
                QVERIFY(qAbs(drawn.left() - box.left()) <= 1);
            else if (b.align == 'r')
                QVERIFY(qAbs(drawn.right() - box.right()) <= 1);
            else
                QVERIFY(qAbs(drawn.center().x() - box.center().x()) <= 1);
        }
        // Ink: inside the box and its row only, and something is drawn.
        const QRect px((box.left() - 1) * pxPerPoint, (box.top() - 1) * pxPerPoint, (box.width() + 2) * pxPerPoint,
                       (box.height() + 2) * pxPerPoint);
        int inside = 0;
        for (int y = px.top(); y <= px.bottom(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (qGray(image.pixel(x, y)) < 160) {
                    QVERIFY2(px.contains(x, y), qPrintable(QStringLiteral("%1: ink at x=%2").arg(b.name).arg(x)));
                    ++inside;
                }
            }
        }
        // More than 20 dark pixels are needed, so an empty or fully clipped label fails.
        QVERIFY2(inside > 20, b.name);
        // For right-aligned text, ink must reach the last 7 pixel columns of the grown box, about
        // 3.5 points, so overlong text must not lose its right end.
        if (b.align == 'r') {
            // The right edge is kept: ink reaches the box's right end.
            bool nearRight = false;
            for (int y = px.top(); y <= px.bottom() && !nearRight; ++y)
                for (int x = px.right() - 6; x <= px.right(); ++x)
                    nearRight = nearRight || qGray(image.pixel(x, y)) < 160;
            QVERIFY(nearRight);
        }
    }
    // Nothing else anywhere on the page.
    int stray = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 160) {
                bool inABox = false;
                for (const Box& b : boxes) {
                    const QRectF box = PdfPage::fromTwips(1440, b.top, 1440, 180);
                    inABox = inABox || QRectF(box.topLeft() * pxPerPoint, box.size() * pxPerPoint)
                                           .adjusted(-2, -2, 2, 2)
                                           .contains(x, y);
                }
                stray += !inABox;
            }
    QCOMPARE(stray, 0);
}

// This template has no page header, so nothing is shifted by 90. The label's top-left sits exactly
// at the 720 twip margins. Two separately laid-out instances become two pages of one PDF, titled
// from the template.
void TestPrintTemplate::pagesOfOtherTemplates()
{
    // Any template makes pages: here an A4 page with a wrapped paragraph, a
    // filled box and a picture, written twice into one document.
    const PageTemplate t = PageTemplate::fromJson(R"({"name":"guide","title":"A guide",
      "page":{"size":"A4","orientation":"portrait","margins":[720,720,720,720]},
      "bands":[{"name":"Detail","height":15000}],
      "elements":[
       {"kind":"label","name":"para","left":0,"top":0,"width":2880,"height":1440,"wrap":true,
        "style":{"font":"Arial","size":10,"bold":false},"text":""},
       {"kind":"box","name":"shade","left":0,"top":2000,"width":1000,"height":500,"weight":0,"fill":"#404040"},
       {"kind":"picture","name":"seal","left":2000,"top":2000,"width":600,"height":510,"image":":/data/art/emblem.png"}]})");
    const QString paragraph = QStringLiteral("Every word of this paragraph is broken onto lines that stay within the "
                                             "label's box, however many lines it takes.");
    TemplateInstance first = TemplateInstance::create(t);
    first.setText(QStringLiteral("para"), paragraph);
    first.layOut();
    TemplateInstance second = TemplateInstance::create(t);
    second.setText(QStringLiteral("para"), QStringLiteral("Page two."));
    second.layOut();
    const QString file = m_dir.filePath(QStringLiteral("pages.pdf"));
    PageRenderer::exportPdf(file, {&first.page(), &second.page()}, t.title());

    const PdfPage one(file, 0);
    QCOMPARE(one.pageCount(), 2);
    // A4 is 595 by 842 points.
    QCOMPARE(one.size().toSize(), QSize(595, 842));
    // The box starts at the margins: 720 twips = 36 points.
    const QRectF box(36, 36, 144, 72);
    // The 2880 by 1440 twip label is 144 by 72 points. All its words must lie inside it within 1
    // point, and the paragraph must wrap onto at least three distinct line tops.
    QCOMPARE(one.textIn(box), paragraph);
    QSet<int> lines;
    for (const PdfPage::Word& w : one.words()) {
        QVERIFY2(box.adjusted(-1, -1, 1, 1).contains(w.box), qPrintable(w.text));
        lines.insert(qRound(w.box.top()));
    }
    QVERIFY(lines.size() >= 3);
    QCOMPARE(PdfPage(file, 1).textIn(box), QStringLiteral("Page two."));
    const QImage image = one.render(72).convertToFormat(QImage::Format_Grayscale8);
    // The filled box begins 2000 twips, or 100 points, below the margin and is 50 by 25 points.
    // The sample at 25,12 points into it must be grey 64 within 12.
    QVERIFY(qAbs(qGray(image.pixel(36 + 25, 36 + 100 + 12)) - 64) <= 12);
}

void TestPrintTemplate::hoursForm_data()
{
    // Hours print in their shortest form, up to 15 significant digits, without grouping, using the
    // locale's decimal separator. Example: 0.1 + 0.2 is stored as 0.30000000000000004, which
    // rounds to 0.3 at 15 digits. Likewise 123456.789012345678 becomes 123456.789012346.
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("expected");
    QTest::newRow("zero") << 0.0 << "C"
                          << "0";
    // Negative zero must print as "0", not "-0".
    QTest::newRow("negative zero") << -0.0 << "C"
                                   << "0";
    QTest::newRow("half") << 0.5 << "C"
                          << "0.5";
    QTest::newRow("1200 without grouping") << 1200.0 << "en_US"
                                           << "1200";
    QTest::newRow("40") << 40.0 << "C"
                        << "40";
    QTest::newRow("12.50") << 12.50 << "C"
                           << "12.5";
    QTest::newRow("negative") << -3.25 << "C"
                              << "-3.25";
    QTest::newRow("large, no grouping") << 1234567.891 << "en_US"
                                        << "1234567.891";
    QTest::newRow("binary fraction noise") << 0.1 + 0.2 << "C"
                                           << "0.3";
    QTest::newRow("15 significant digits") << 123456.789012345678 << "C"
                                           << "123456.789012346";
    QTest::newRow("decimal comma") << 12.5 << "de_DE"
                                   << "12,5";
    QTest::newRow("decimal comma, no grouping") << 1234.5 << "de_DE"
                                                << "1234,5";
}

void TestPrintTemplate::hoursForm()
{
    QFETCH(double, value);
    QFETCH(QString, locale);
    QFETCH(QString, expected);
    // The locale is built from its name, with "C" as the neutral locale.
    QCOMPARE(PrintedValues::hours(value, QLocale(locale)), expected);
}

void TestPrintTemplate::otherForms()
{
    // An empty or invalid date prints as an empty string. Real dates print as two-digit month,
    // two-digit day and four-digit year, joined by hyphens.
    QCOMPARE(PrintedValues::date(EmptyDate), QString());
    QCOMPARE(PrintedValues::date(QDate()), QString());
    QCOMPARE(PrintedValues::date(QDate(1980, 1, 29)), QStringLiteral("01-29-1980"));
    QCOMPARE(PrintedValues::date(QDate(1980, 1, 31)), QStringLiteral("01-31-1980"));
    QCOMPARE(PrintedValues::date(QDate(1985, 7, 3)), QStringLiteral("07-03-1985"));
    {
        // The signature date is printed whatever day it is, even the day
        // that a record's dates use for "no date".
        FixedClock clock(QDateTime(EmptyDate, QTime(9, 0)));
        // The FixedClock exists only inside this block. today() must print the empty-date day in
        // full, where date() would give an empty string.
        QCOMPARE(PrintedValues::today(), QStringLiteral("01-30-1980"));
        clock.set(QDateTime(QDate(2024, 11, 5), QTime(23, 59)));
        QCOMPARE(PrintedValues::today(), QStringLiteral("11-05-2024"));
    }
    // Zero and negative whole numbers print as empty strings; 32767 prints in full.
    QCOMPARE(PrintedValues::wholeNumber(0), QString());
    QCOMPARE(PrintedValues::wholeNumber(-1), QString());
    QCOMPARE(PrintedValues::wholeNumber(1), QStringLiteral("1"));
    QCOMPARE(PrintedValues::wholeNumber(32767), QStringLiteral("32767"));
    // Classes 1 to 3 print as words, and any other number prints empty.
    QCOMPARE(PrintedValues::medicalClass(1), QStringLiteral("FIRST"));
    QCOMPARE(PrintedValues::medicalClass(2), QStringLiteral("SECOND"));
    QCOMPARE(PrintedValues::medicalClass(3), QStringLiteral("THIRD"));
    QCOMPARE(PrintedValues::medicalClass(0), QString());
    QCOMPARE(PrintedValues::medicalClass(4), QString());
    QCOMPARE(PrintedValues::medicalClass(-1), QString());
    // medicalClassOf undoes medicalClass for every valid class. It also trims spaces and ignores
    // letter case, but returns 0 for digits or an empty string.
    for (int c = 1; c <= 3; ++c)
        QCOMPARE(PrintedValues::medicalClassOf(PrintedValues::medicalClass(c)), c);
    QCOMPARE(PrintedValues::medicalClassOf(QStringLiteral(" Second ")), 2);
    QCOMPARE(PrintedValues::medicalClassOf(QStringLiteral("third")), 3);
    QCOMPARE(PrintedValues::medicalClassOf(QStringLiteral("1")), 0);
    QCOMPARE(PrintedValues::medicalClassOf(QString()), 0);
    // Each part is trimmed and the result is "last, first middle". The comma and its space are
    // always present, and a space follows the first name only when there is one. So an empty last
    // name gives ", John " and empty first and middle names give "Smith, ".
    QCOMPARE(PrintedValues::applicantName(" Brown ", " Michael", "William "), QStringLiteral("Brown, Michael William"));
    QCOMPARE(PrintedValues::applicantName("", "", ""), QStringLiteral(", "));
    QCOMPARE(PrintedValues::applicantName("Smith", "", ""), QStringLiteral("Smith, "));
    QCOMPARE(PrintedValues::applicantName("", "John", ""), QStringLiteral(", John "));
}

// QTEST_MAIN supplies main, creates the application object and runs the private slots in
// declaration order.
QTEST_MAIN(TestPrintTemplate)
#include "tst_print_template.moc"
