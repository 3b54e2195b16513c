// The editor's tabs and controls: names, kinds, captions, limits, initial
// states, the hours boxes' places, the choice lists, and a geometry check
// that nothing overlaps or is cut off. (Pictures of every tab, to look them
// over by eye: tools/velarin-screenshots --every-page.)
#include "record/HoursTable.h"
#include "support/TestInstall.h"
#include "ui/Session.h"
#include "ui/editor/DateBox.h"
#include "ui/editor/Editor.h"
#include "ui/widgets/LinkLabel.h"
#include "ui/widgets/WrapButton.h"
#include "util/Twips.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QRadioButton>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTabBar>
#include <QTest>

using namespace velarin;
using velarin::test::TestInstall;
using velarin::test::writeFile;

// Qt Test case for the editor's layout. QTEST_MAIN runs each private slot as a test function, and
// init and cleanup bracket every test function and every data row, so each check sees a new Editor
// built on the one shared m_session.
class TestEditorLayout : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void tabs();
    // Data functions only declare columns and rows; the test function of the same name without
    // _data then runs once per row, fetching the row's values with QFETCH.
    void textBoxes_data();
    void textBoxes();
    void choices_data();
    void choices();
    void initialStates();
    void hoursBoxes();
    void hoursBoxesCarryTheirMembers();
    void choiceLists();
    void extraEntriesFromConfiguration_data();
    void extraEntriesFromConfiguration();
    void nothingOverlapsOrIsCutOff();
    void focusFollowsReadingOrder();

private:
    // Searches the whole widget tree below the editor by object name, since findChild recurses by
    // default. It returns the first match. A missing control gives a warning that names it, so a
    // caller's QVERIFY failure can be traced to that control.
    QWidget* find(const QString& name) const
    {
        QWidget* w = m_editor->findChild<QWidget*>(name);
        if (!w)
            qWarning("no control %s", qPrintable(name));
        return w;
    }
    // The page of SSTab1 that holds `w`.
    int tabOf(QWidget* w) const
    {
        // Pages are tried in order, and the first page that contains `w` at any depth gives the
        // answer. -1 means `w` sits on no page of SSTab1, which never equals a valid tab in the
        // comparisons below.
        for (int i = 0; i < m_editor->count(); ++i)
            if (m_editor->widget(i)->isAncestorOf(w))
                return i;
        return -1;
    }

    // Kept for the whole test run and never reset. Every Editor made in init is built on this same
    // object.
    Session m_session;
    // Owned by the test. It is created in init and deleted in cleanup, and it is null between
    // tests.
    Editor* m_editor = nullptr;
};

void TestEditorLayout::init() { m_editor = new Editor(m_session); }

void TestEditorLayout::cleanup()
{
    // The editor has no parent, so deleting it also deletes every child control, and no widget
    // carries over into the next test.
    delete m_editor;
    m_editor = nullptr;
}

// Checks the outer tab control (its name, the tabs at the bottom, the size, the captions, and that
// it opens on the first page), the inner hours tab control and its captions, and where each frame
// sits.
void TestEditorLayout::tabs()
{
    QCOMPARE(m_editor->objectName(), QStringLiteral("SSTab1"));
    QCOMPARE(m_editor->tabPosition(), QTabWidget::South);
    // The size is given in twips, and twipsSize turns it into the widget's units, so the expected
    // value follows whatever conversion util/Twips.h uses.
    QCOMPARE(m_editor->size(), twipsSize(6975, 4560));
    const QStringList captions = {"Intro",   "Personal",   "Rating",        "Pilot Cert.",
                                  "Medical", "App. Basis", "Flight Record", "Print/Save"};
    QCOMPARE(m_editor->count(), captions.size());
    for (int i = 0; i < captions.size(); ++i)
        QCOMPARE(m_editor->tabText(i), captions[i]);
    QCOMPARE(m_editor->currentIndex(), 0);

    // qobject_cast yields null both when no SSTab2 exists and when SSTab2 is not a QTabWidget, so
    // the QVERIFY below covers both cases.
    auto* hours = qobject_cast<QTabWidget*>(find("SSTab2"));
    QVERIFY(hours);
    // The enum is cast to int because QCOMPARE needs both sides to have the same type, and tabOf
    // returns int.
    QCOMPARE(tabOf(hours), int(Editor::FlightRecord));
    const QStringList hoursCaptions = {"Airplanes", "Rotorcraft",       "Powered Lift",
                                       "Gliders",   "Lighter Than Air", "Other / Sim"};
    QCOMPARE(hours->count(), hoursCaptions.size());
    for (int i = 0; i < hoursCaptions.size(); ++i)
        QCOMPARE(hours->tabText(i), hoursCaptions[i]);

    // Frames on their tabs, at their places.
    const struct
    {
        const char* name;
        int tab;
        // The x, y, width and height are in twips and relative to the frame's parent. The loop
        // converts them one by one with twipsRect before comparing them with geometry().
        QRect twips;
    } frames[] = {
        {"Frame5(0)", Editor::Personal, {330, 90, 6345, 2955}},
        {"Frame5(1)", Editor::Personal, {330, 3060, 3645, 1005}},
        {"Frame5(5)", Editor::Personal, {4080, 3060, 2595, 1035}},
        {"Frame2", Editor::Rating, {180, 180, 3885, 1095}},
        {"Frame3", Editor::Rating, {180, 1320, 3885, 1275}},
        {"Frame4", Editor::Rating, {180, 2610, 3885, 1515}},
        {"Frame7", Editor::Rating, {4170, 2580, 2625, 1065}},
        {"Frame5(3)", Editor::PilotCert, {150, 240, 6630, 945}},
        {"Frame5(4)", Editor::PilotCert, {150, 1290, 6615, 2535}},
        {"Frame5(2)", Editor::Medical, {150, 90, 6645, 1185}},
        {"Frame5(6)", Editor::Medical, {150, 1305, 6645, 840}},
        {"Frame5(9)", Editor::Medical, {150, 2160, 6645, 1935}},
        {"framBasis(0)", Editor::AppBasis, {180, 1710, 6615, 2385}},
        {"framBasis(4)", Editor::AppBasis, {180, 1710, 6615, 2385}},
        {"Frame6", Editor::PrintSave, {120, 30, 6765, 1125}},
        {"Frame8", Editor::PrintSave, {120, 3120, 6765, 915}},
    };
    // framBasis(0) and framBasis(4) are listed with the same rectangle: the two frames occupy one
    // place on the page. nothingOverlapsOrIsCutOff therefore lets framBasis frames overlap each
    // other.
    for (const auto& f : frames) {
        QWidget* w = find(f.name);
        // The frame's name is the failure message, so a missing frame or one that is not a
        // QGroupBox is reported by name.
        QVERIFY2(qobject_cast<QGroupBox*>(w), f.name);
        QCOMPARE(tabOf(w), f.tab);
        // geometry() is in the parent's coordinates, so this pins the frame's place inside
        // whatever widget directly holds it.
        QCOMPARE(w->geometry(), twipsRect(f.twips.x(), f.twips.y(), f.twips.width(), f.twips.height()));
    }
}

// One row per text box, with the control's name as the row tag so that a failing row names its
// box. Every name must be unique, because QTest rejects duplicate row tags.
void TestEditorLayout::textBoxes_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("tab");
    QTest::addColumn<int>("maxLength");
    const struct
    {
        const char* name;
        int tab;
        int max;
    } boxes[] = {
        {"txtD(0)", Editor::Personal, 30},          {"txtD(1)", Editor::Personal, 30},
        {"txtD(2)", Editor::Personal, 30},          {"txtD(5)", Editor::Personal, 15},
        {"txtD(6)", Editor::Personal, 30},          {"txtNationality", Editor::Personal, 30},
        {"txtD(3)", Editor::Personal, 80},          {"txtD(4)", Editor::Personal, 80},
        {"txtD(7)", Editor::Personal, 3},           {"txtD(8)", Editor::Personal, 3},
        {"txtSomeCertificate", Editor::Rating, 40}, {"txtOther", Editor::Rating, 40},
        {"txtD(9)", Editor::PilotCert, 20},         {"txtD(10)", Editor::Medical, 40},
        {"txtD(11)", Editor::AppBasis, 40},         {"txtD(12)", Editor::AppBasis, 20},
        {"txtD(13)", Editor::AppBasis, 20},         {"txtD(25)", Editor::AppBasis, 40},
        {"txtD(26)", Editor::AppBasis, 200},        {"txtD(23)", Editor::AppBasis, 200},
        {"txtD(16)", Editor::AppBasis, 150},        {"txtD(17)", Editor::AppBasis, 150},
        {"txtD(18)", Editor::AppBasis, 40},         {"txtD(19)", Editor::AppBasis, 40},
        {"txtD(20)", Editor::AppBasis, 40},         {"txtD(21)", Editor::AppBasis, 40},
        {"txtD(22)", Editor::AppBasis, 200},        {"txtD(14)", Editor::AppBasis, 40},
        {"txtD(15)", Editor::AppBasis, 30},         {"txtTitle", Editor::PrintSave, 130},
    };
    for (const auto& b : boxes)
        QTest::newRow(b.name) << QString::fromLatin1(b.name) << b.tab << b.max;
}

// For each row, the control must be a QLineEdit on the expected page, with the given character
// limit, and it must start empty.
void TestEditorLayout::textBoxes()
{
    QFETCH(QString, name);
    QFETCH(int, tab);
    QFETCH(int, maxLength);
    auto* box = qobject_cast<QLineEdit*>(find(name));
    QVERIFY(box);
    QCOMPARE(tabOf(box), tab);
    // maxLength caps how many characters the user can type, e.g. 3 for txtD(7) and 200 for
    // txtD(26).
    QCOMPARE(box->maxLength(), maxLength);
    QVERIFY(box->text().isEmpty());
}

// Rows for every captioned button, whether radio, check or push button. Captions are written
// exactly as set, including the '&' that marks a keyboard shortcut, as in "&Help".
void TestEditorLayout::choices_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("caption");
    const struct
    {
        const char* name;
        int tab;
        const char* caption;
    } choices[] = {
        {"optSex(0)", Editor::Personal, "Male"},
        {"optSex(1)", Editor::Personal, "Female"},
        {"optNationality(0)", Editor::Personal, "USA"},
        {"optNationality(1)", Editor::Personal, "Other (specify)"},
        {"optEnglish(0)", Editor::Personal, "Yes"},
        {"optEnglish(1)", Editor::Personal, "No"},
        {"chkCert(0)", Editor::Rating, "Student"},
        {"chkCert(1)", Editor::Rating, "Recreational"},
        {"chkCert(2)", Editor::Rating, "Private"},
        {"chkCert(3)", Editor::Rating, "Commercial"},
        {"chkCert(4)", Editor::Rating, "Airline Transport"},
        {"chkCert(5)", Editor::Rating, "Instrument"},
        {"chkCert(6)", Editor::Rating, "Additional Aircraft Rating"},
        {"chkCert(7)", Editor::Rating, "Airplane Single-Engine"},
        {"chkCert(8)", Editor::Rating, "Airplane Multiengine"},
        {"chkCert(9)", Editor::Rating, "Rotorcraft"},
        {"chkCert(10)", Editor::Rating, "Glider"},
        {"chkCert(11)", Editor::Rating, "Balloon"},
        {"chkCert(12)", Editor::Rating, "Flight Instructor"},
        {"chkCert(13)", Editor::Rating, "Additional Instructor Rating"},
        {"chkCert(15)", Editor::Rating, "Medical Flight Test"},
        {"chkCert(16)", Editor::Rating, "Reexamination"},
        {"chkCert(17)", Editor::Rating, "Reissuance of"},
        {"chkCert(18)", Editor::Rating, "Other"},
        {"chkCert(19)", Editor::Rating, "Ground Instructor"},
        {"chkCert(20)", Editor::Rating, "Airship"},
        {"chkCert(21)", Editor::Rating, "Powered-Lift"},
        {"optCFI(0)", Editor::Rating, "Initial"},
        {"optCFI(1)", Editor::Rating, "Renewal"},
        {"optCFI(2)", Editor::Rating, "Reinstatement"},
        {"optCFI(3)", Editor::Rating, "(leave blank)"},
        {"optFailed(0)", Editor::Rating, "Yes"},
        {"optFailed(1)", Editor::Rating, "No"},
        {"optPc(0)", Editor::PilotCert, "Yes"},
        {"optPc(1)", Editor::PilotCert, "No"},
        {"optDrugs(0)", Editor::Medical, "Yes"},
        {"optDrugs(1)", Editor::Medical, "No"},
        {"optMC(0)", Editor::Medical, "Yes"},
        {"optMC(1)", Editor::Medical, "No"},
        {"optBasis(0)", Editor::AppBasis, "Completion of Required Test"},
        {"optBasis(1)", Editor::AppBasis, "Military Competence (Obtained in...)"},
        {"optBasis(2)", Editor::AppBasis, "Graduate of Approved Course"},
        {"optBasis(3)", Editor::AppBasis, "Holder of Foreign License (Issued by...)"},
        {"optBasis(4)", Editor::AppBasis, "Completion of Air Carrier's Approved Training Program"},
        {"optBasis(5)", Editor::AppBasis, "(none of the right)"},
        {"chkCurriculum(0)", Editor::AppBasis, "Initial"},
        {"chkCurriculum(1)", Editor::AppBasis, "Upgrade"},
        {"chkCurriculum(2)", Editor::AppBasis, "Transition"},
        {"Command3", Editor::Personal, "Unit Conversion Helper"},
        {"Command7", Editor::FlightRecord, "&Help"},
        {"cmdSave", Editor::PrintSave, "&Save"},
        {"Command4(0)", Editor::PrintSave, "Generate Side &1"},
        {"Command4(2)", Editor::PrintSave, "Generate Side &2"},
        {"chkSignature", Editor::PrintSave, "Print today's date next to signature box"},
    };
    for (const auto& c : choices)
        QTest::newRow(c.name) << QString::fromLatin1(c.name) << c.tab << QString::fromLatin1(c.caption);
}

// qobject_cast to QAbstractButton accepts radio, check and push buttons alike. text() returns the
// raw caption with any '&', so "Generate Side &1" must match character for character.
void TestEditorLayout::choices()
{
    QFETCH(QString, name);
    QFETCH(int, tab);
    QFETCH(QString, caption);
    auto* button = qobject_cast<QAbstractButton*>(find(name));
    QVERIFY(button);
    QCOMPARE(tabOf(button), tab);
    QCOMPARE(button->text(), caption);
}

// Reads the controls through the editor's EditorControls struct rather than by name, and checks
// which option starts selected in each group, what starts disabled or hidden, that the date boxes
// start blank, and the links' names, texts and pages.
void TestEditorLayout::initialStates()
{
    const EditorControls& c = m_editor->controls();
    // The sex group starts with no option chosen, unlike the other groups, which each start with
    // one option checked.
    QVERIFY(!c.optSex[0]->isChecked() && !c.optSex[1]->isChecked());
    QVERIFY(c.optNationality[0]->isChecked());
    QVERIFY(c.optEnglish[0]->isChecked());
    QVERIFY(c.optFailed[1]->isChecked());
    QVERIFY(c.optPc[1]->isChecked());
    QVERIFY(c.optDrugs[1]->isChecked());
    QVERIFY(c.optMC[1]->isChecked());
    QVERIFY(c.optBasis[5]->isChecked());
    QVERIFY(c.optCFI[3]->isChecked());
    // The CFI options start disabled as a group, although optCFI[3] is already the checked one.
    for (QRadioButton* o : c.optCFI)
        QVERIFY(!o->isEnabled());
    for (QLineEdit* box : {c.txtSomeCertificate, c.txtOther}) {
        QVERIFY(!box->isEnabled());
        // Besides being disabled, the two boxes must paint their disabled background white.
        QCOMPARE(box->palette().color(QPalette::Disabled, QPalette::Base), QColor(Qt::white));
    }
    for (QGroupBox* f : c.framBasis)
        QVERIFY(f->isHidden());
    // A slot of chkCert may be null, and a null slot passes; every control that exists must start
    // unchecked.
    for (QCheckBox* box : c.chkCert)
        QVERIFY(!box || !box->isChecked());
    QVERIFY(!c.chkSignature->isChecked());
    // Each date box must start with no text and must not report a valid date.
    for (DateBox* d : {c.gtDOB, c.gtPCdate, c.gtDateFinalConviction, c.gtMCdate, c.gtRatedDate, c.gtDateGraduated,
                       c.gtAirCarrierDate})
        QVERIFY(d->dateText().isEmpty() && !d->hasValidDate());
    QCOMPARE(m_editor->titleOrigin(), QStringLiteral("0"));
    QVERIFY(m_editor->ssnCopyArmed());
    // The labels of the conviction date and the links.
    QCOMPARE(qobject_cast<QLabel*>(find("Label4(122)"))->text(), QStringLiteral("Date of Final Conviction"));
    QCOMPARE(m_editor->instructionsLink()->objectName(), QStringLiteral("Label8"));
    QCOMPARE(m_editor->instructionsLink()->text(),
             QStringLiteral("Click here to open a .PDF document containing the FAA's guidelines for filling out form "
                            "8710-1."));
    QCOMPARE(tabOf(m_editor->instructionsLink()), int(Editor::Intro));
    QCOMPARE(m_editor->viewerLink()->objectName(), QStringLiteral("LinkAcrobat"));
    QCOMPARE(m_editor->viewerLink()->text(), QStringLiteral("Adobe Acrobat Reader"));
    QCOMPARE(tabOf(m_editor->viewerLink()), int(Editor::PrintSave));
}

// Walks HoursTable::boxes(). Each entry gives an index into c.txtH, a page of SSTab2, a column and
// a row. The check proves that each index appears once and that its box is built to the shared
// pattern: name txtH(index), 7 characters, text "0", right-aligned, on its page, in one of two
// columns, and of one size.
void TestEditorLayout::hoursBoxes()
{
    const EditorControls& c = m_editor->controls();
    QSet<int> used;
    for (const HoursTable::Box& b : HoursTable::boxes()) {
        // A repeated index fails at once, with the index as the message.
        QVERIFY2(!used.contains(b.index), qPrintable(QString::number(b.index)));
        used.insert(b.index);
        QLineEdit* box = c.txtH[size_t(b.index)];
        QVERIFY(box);
        QCOMPARE(box->objectName(), QStringLiteral("txtH(%1)").arg(b.index));
        QCOMPARE(box->maxLength(), 7);
        QCOMPARE(box->text(), QStringLiteral("0"));
        QVERIFY(box->alignment() & Qt::AlignRight);
        QVERIFY(c.SSTab2->widget(b.tab)->isAncestorOf(box));
        // Column 0 puts the left edge at twips(2280), and any other column puts it at twips(5640).
        // A box with column 1, for example, must start at twips(5640).
        QCOMPARE(box->geometry().left(), twips(b.column == 0 ? 2280 : 5640));
        QCOMPARE(box->size(), twipsSize(765, 315));
    }
    // The table must name exactly 76 distinct indices.
    QCOMPARE(used.size(), 76);
    // The indices no box uses stay empty.
    for (int i = 0; i < int(c.txtH.size()); ++i)
        QCOMPARE(c.txtH[size_t(i)] != nullptr, used.contains(i));
    // Spot checks of the tables' order (the indices are not in order).
    QCOMPARE(c.txtH[25]->objectName(), QStringLiteral("txtH(25)"));
    // Index 25 belongs to the Rotorcraft page even though the Airplanes indices run 0 to 12 and 61
    // to 63, which shows that the indices do not follow page order.
    QVERIFY(c.SSTab2->widget(HoursTable::Rotorcraft)->isAncestorOf(c.txtH[25]));
    QVERIFY(c.txtH[25]->y() < c.txtH[24]->y()); // Rotorcraft: Total above Instruction Received
    QVERIFY(c.SSTab2->widget(HoursTable::OtherSim)->isAncestorOf(c.txtH[30]));
    // Equal y for boxes 30 and 32 means they share a row, which is how one row of the Other / Sim
    // page holds two boxes.
    QCOMPARE(c.txtH[30]->y(), c.txtH[32]->y()); // Training Device: one row of two boxes
}

// Each box's record member is tied to the label on the screen. The nearest label to its left on
// the same top line gives the measure, the page (or, on Other / Sim, the row) gives the prefix,
// and the member's name must be prefix_measure. The order in which HoursTable lists each page's
// boxes must also match `order`.
void TestEditorLayout::hoursBoxesCarryTheirMembers()
{
    // The boxes of each tab in reading order, as the form's tables list them.
    const QList<QList<int>> order = {
        {0, 1, 2, 3, 4, 5, 6, 7, 61, 8, 9, 10, 11, 62, 12, 63},
        {25, 24, 23, 22, 21, 17, 16, 20, 64, 19, 18, 15, 14, 65, 13, 66},
        {79, 78, 77, 76, 75, 71, 70, 74, 80, 73, 72, 69, 68, 81, 67, 82},
        {26, 27, 28, 29, 34, 35, 31, 39, 40, 41, 42},
        {43, 44, 45, 46, 51, 52, 48, 49, 50, 53, 56},
        {59, 60, 32, 30, 36, 33},
    };
    // Maps a label's caption to the measure part of the member name. The keys must match label
    // text exactly. The box next to "XC Solo" on the Gliders page, for example, must hold
    // Glider_XC_Solo.
    const QMap<QString, QString> measureOfLabel = {
        {"Total", "Total"},
        {"Instruction Received", "Instructio"},
        {"Solo", "Solo"},
        {"Pilot In Command", "PIC"},
        {"Second In Command", "SIC"},
        {"XC Instruction Rec'd", "XC_Instruction"},
        {"XC Solo", "XC_Solo"},
        {"XC Pilot In Command", "XC_PIC"},
        {"XC Second in Command", "XC_SIC"},
        {"Instrument", "Instrument"},
        {"Night Instruction Received", "NightInstruction"},
        {"Night Take-off/Landing", "NightTakeOffLanding"},
        {"Night Pilot In Command", "NightPIC"},
        {"Night Second In Command", "NightSIC"},
        {"Night Take-off/Landing as PIC", "NightTakeOffLandingPIC"},
        {"Night Take-off/Landing as SIC", "NightTakeOffLandingSIC"},
        {"Number of Flights", "NumberFlights"},
        {"Number of Aero-Tows", "NumberAeroTows"},
        {"Number of Ground Launches", "NumberGroundLaunches"},
        {"Number of Powered Launches", "NumberPoweredLaunches"},
    };
    // Indexed by the page number for pages 0 to 4, so this list must follow SSTab2's page order.
    const QStringList category = {"Airplane", "Rotorcraft", "PoweredLift", "Glider", "LighterThanAir"};
    // Used only on the Other / Sim page, where it is indexed by the box's row, so rows there run
    // from 0 to 2.
    const QStringList device = {"Simulator", "TrainingDevice", "PCATD"};
    const EditorControls& c = m_editor->controls();

    // One empty list per page. Each box's index is appended to the list of its page in the order
    // boxes() gives them, and the result is compared with `order` at the end.
    QList<QList<int>> seen(HoursTable::TabCount);
    for (const HoursTable::Box& b : HoursTable::boxes()) {
        seen[b.tab] << b.index;
        QLineEdit* box = c.txtH[size_t(b.index)];
        // The label standing just left of the box names the member's measure.
        QLabel* label = nullptr;
        // Candidates are labels directly inside the box's parent with the same top edge whose
        // right edge lies left of the box. The candidate with the largest x, the one nearest the
        // box, wins.
        for (QLabel* l : box->parentWidget()->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
            if (l->geometry().top() == box->geometry().top() && l->geometry().right() < box->x() &&
                (!label || l->x() > label->x()))
                label = l;
        // The record member's name, used as the failure message if no label is found.
        const char* member = cls8710::field(b.member).name;
        QVERIFY2(label, member);
        QVERIFY2(measureOfLabel.contains(label->text()), qPrintable(label->text()));
        // For example, a box on page 1 next to "Pilot In Command" must be Rotorcraft_PIC, and a
        // box in row 1 of Other / Sim next to "Total" must be TrainingDevice_Total.
        const QString prefix = b.tab == HoursTable::OtherSim ? device[b.row] : category[b.tab];
        QCOMPARE(QString::fromLatin1(member), prefix + u'_' + measureOfLabel[label->text()]);
    }
    // Within each page, boxes() must list the indices in exactly the reading order above.
    QCOMPARE(seen, order);
}

// Checks each drop-down's built-in entries and their order, that it is editable and starts with no
// text, and that typing a new text and pressing Enter leaves the list unchanged.
void TestEditorLayout::choiceLists()
{
    const EditorControls& c = m_editor->controls();
    // Collects the entries' texts in index order.
    auto items = [](QComboBox* combo) {
        QStringList out;
        for (int i = 0; i < combo->count(); ++i)
            out << combo->itemText(i);
        return out;
    };
    QCOMPARE(items(c.cmbService),
             QStringList({"United States Air Force", "United States Army", "United States Coast Guard",
                          "United States Marines", "United States Navy"}));
    QCOMPARE(items(c.cmbHair), QStringList({"Bald", "Black", "Blond", "Brown", "Red", "Grey"}));
    QCOMPARE(items(c.cmbMC), QStringList({"First", "Second", "Third"}));
    QCOMPARE(items(c.cmbEyes), QStringList({"Blue", "Brown", "Black", "Hazel", "Green", "Gray"}));
    QCOMPARE(items(c.cmbGradePC),
             QStringList({"Student", "Recreational", "Private", "Commercial", "Airline Transport"}));
    for (QComboBox* combo : {c.cmbService, c.cmbHair, c.cmbMC, c.cmbEyes, c.cmbGradePC}) {
        QVERIFY(combo->isEditable());
        // The drop-downs start blank even though each one has entries.
        QVERIFY(combo->currentText().isEmpty());
        // Typing a new text and pressing Enter does not add it to the list.
        const int before = combo->count();
        // Typed into the edit field, then sent Enter. If the drop-down took the typed text as a
        // new entry, its count would be one higher.
        combo->lineEdit()->setText(QStringLiteral("Purple"));
        QTest::keyClick(combo, Qt::Key_Return);
        QCOMPARE(combo->count(), before);
    }
}

// Each row is the text of an ini file plus the service and grade lists expected after an Editor
// reads it.
void TestEditorLayout::extraEntriesFromConfiguration_data()
{
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<QStringList>("services");
    QTest::addColumn<QStringList>("grades");
    const QStringList builtInServices = {"United States Air Force", "United States Army", "United States Coast Guard",
                                         "United States Marines", "United States Navy"};
    const QStringList builtInGrades = {"Student", "Recreational", "Private", "Commercial", "Airline Transport"};
    // Extra services are merged with the built-in ones and sorted without regard to case. With a
    // case-sensitive order, "air national guard" would come after every capitalised entry instead
    // of first.
    QTest::newRow("two services, sorted in")
        << QByteArray("[Service]\nService1=Royal Air Force\nService2=air national guard\n")
        << QStringList({"air national guard", "Royal Air Force", "United States Air Force", "United States Army",
                        "United States Coast Guard", "United States Marines", "United States Navy"})
        << builtInGrades;
    // Reading starts at key 1. With no Service1, Service2 is never read, and the list stays as
    // built in.
    QTest::newRow("numbering starts at 1")
        << QByteArray("[Service]\nService2=Royal Air Force\n") << builtInServices << builtInGrades;
    // GradePC1 and GradePC2 are read, but GradePC3 is absent, so reading stops and GradePC4 is
    // ignored. Unlike services, the grades are added after the built-in ones, in key order,
    // without sorting.
    QTest::newRow("ends at the first gap")
        << QByteArray("[GradePC]\nGradePC1=Sport\nGradePC2=Flight Instructor\nGradePC4=Lost\n") << builtInServices
        << builtInGrades + QStringList({"Sport", "Flight Instructor"});
}

// Builds its own Session and Editor instead of using m_editor, because the configuration path must
// be set before the Editor is constructed. The Editor lives on the stack and is gone when the
// function returns.
void TestEditorLayout::extraEntriesFromConfiguration()
{
    QFETCH(QByteArray, ini);
    QFETCH(QStringList, services);
    QFETCH(QStringList, grades);
    TestInstall install(false);
    const QString config = install.path(QStringLiteral("8710.ini"));
    writeFile(config, ini);
    Session session;
    session.ConfigFilePath = config;
    Editor editor(session);
    // Same collecting helper as in choiceLists.
    auto items = [](QComboBox* combo) {
        QStringList out;
        for (int i = 0; i < combo->count(); ++i)
            out << combo->itemText(i);
        return out;
    };
    QCOMPARE(items(editor.controls().cmbService), services);
    QCOMPARE(items(editor.controls().cmbGradePC), grades);
}

namespace {

// Direct child widgets of `container` that are part of its design.
QList<QWidget*> designChildren(QWidget* container)
{
    // children() also returns non-widget objects such as layouts; qobject_cast drops those.
    // Top-level windows parented to the container are dropped too, because they are not drawn
    // inside it.
    QList<QWidget*> out;
    for (QObject* o : container->children())
        if (auto* w = qobject_cast<QWidget*>(o); w && !w->isWindow())
            out << w;
    return out;
}

// A name for fault messages. It is the object name if set; otherwise, for a label, the first 40
// characters of its text; otherwise the class name.
QString describe(QWidget* w)
{
    if (!w->objectName().isEmpty())
        return w->objectName();
    if (auto* l = qobject_cast<QLabel*>(w))
        return QStringLiteral("label \"%1\"").arg(l->text().left(40));
    return QString::fromLatin1(w->metaObject()->className());
}

// Why `w` does not show all of its content in its box; empty when it does.
QString cutOff(QWidget* w)
{
    // Each kind of control is judged by the measure that fits it. Any kind not handled below
    // always passes.
    const QSize size = w->size();
    if (auto* b = qobject_cast<WrapButton*>(w)) {
        // A WrapButton fails if, at its present width, its caption needs more height than it has,
        // or if its smallest width is larger than its present width.
        if (b->heightForWidth(size.width()) > size.height() || b->minimumSizeHint().width() > size.width())
            return QStringLiteral("caption does not fit");
    } else if (auto* l = qobject_cast<QLabel*>(w)) {
        // A word-wrapping label is judged by the height it needs at its present width; any other
        // label is judged by its size hint in both directions. A single-line label whose text
        // needs 120 pixels, for example, fails in a 100-pixel-wide box.
        if (l->wordWrap() ? l->heightForWidth(size.width()) > size.height()
                          : (l->sizeHint().width() > size.width() || l->sizeHint().height() > size.height()))
            return QStringLiteral("text needs %1x%2, has %3x%4")
                .arg(l->sizeHint().width())
                .arg(l->wordWrap() ? l->heightForWidth(size.width()) : l->sizeHint().height())
                .arg(size.width())
                .arg(size.height());
    } else if (auto* button = qobject_cast<QAbstractButton*>(w);
               qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w)) {
        // The caption is drawn from the end of the indicator and its spacing.
        QStyleOptionButton option;
        // The option is filled from the button itself, so the style measures the contents area
        // just as it does when drawing that button.
        option.initFrom(button);
        option.text = button->text();
        const QStyle::SubElement contents =
            qobject_cast<QCheckBox*>(w) ? QStyle::SE_CheckBoxContents : QStyle::SE_RadioButtonContents;
        // The space needed is the left edge of the contents area (the indicator plus its spacing)
        // plus the caption's width in the control's font.
        const int needed = w->style()->subElementRect(contents, &option, w).left() +
                           w->fontMetrics().horizontalAdvance(button->text());
        // One pixel of slack is allowed in height but none in width.
        if (needed > size.width() || w->minimumSizeHint().height() > size.height() + 1)
            return QStringLiteral("caption needs %1x%2, has %3x%4")
                .arg(needed)
                .arg(w->minimumSizeHint().height())
                .arg(size.width())
                .arg(size.height());
    } else if (auto* d = qobject_cast<DateBox*>(w)) {
        // A date box must fit "00/00/0000" plus 12 pixels in width, and its smallest height.
        if (d->fontMetrics().horizontalAdvance(QStringLiteral("00/00/0000")) + 12 > size.width() ||
            d->minimumSizeHint().height() > size.height())
            return QStringLiteral("date does not fit");
    } else if (qobject_cast<QLineEdit*>(w)) {
        // A text box only has to be tall enough; long text can scroll sideways.
        if (w->minimumSizeHint().height() > size.height())
            return QStringLiteral("text box too low");
    } else if (qobject_cast<QComboBox*>(w)) {
        // A drop-down is measured by its preferred height (sizeHint), not by its smallest height.
        if (w->sizeHint().height() > size.height())
            return QStringLiteral("combo box too low");
    }
    // An empty string means that the whole content shows.
    return {};
}

} // namespace

// Checks the font first, because every measure below depends on font metrics. It then shows the
// editor, checks both tab rows, and for every page and frame collects each child that sticks out,
// is cut off, or overlaps a sibling.
void TestEditorLayout::nothingOverlapsOrIsCutOff()
{
    // Measured with any other font family, the sizes would mean nothing, so the test stops here if
    // the expected family is not the one in use.
    QCOMPARE(QFontInfo(m_editor->font()).family(), QStringLiteral("Liberation Sans"));
    // Controls are measured only after the editor is shown and exposed, so that style and sizes
    // are applied as they are on screen.
    m_editor->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_editor));

    // The tab rows show every caption in full, in one row.
    for (QTabWidget* tabs : {static_cast<QTabWidget*>(m_editor), m_editor->controls().SSTab2}) {
        QTabBar* bar = tabs->tabBar();
        // The last tab must end inside the control's width, so every tab is in view in one row.
        QVERIFY(bar->tabRect(bar->count() - 1).right() < tabs->width());
        // Each tab must be at least 6 pixels wider than its caption's text.
        for (int i = 0; i < bar->count(); ++i)
            QVERIFY2(bar->tabRect(i).width() >= bar->fontMetrics().horizontalAdvance(bar->tabText(i)) + 6,
                     qPrintable(bar->tabText(i)));
    }

    // Checked containers are every page of both tab controls and every group box anywhere in the
    // editor.
    QList<QWidget*> containers;
    for (int i = 0; i < m_editor->count(); ++i)
        containers << m_editor->widget(i);
    for (int i = 0; i < m_editor->controls().SSTab2->count(); ++i)
        containers << m_editor->controls().SSTab2->widget(i);
    for (QGroupBox* frame : m_editor->findChildren<QGroupBox*>())
        containers << frame;

    QStringList faults;
    for (QWidget* container : containers) {
        // The room a page really has is the tab control's page area.
        const QRect room = container->rect();
        const QList<QWidget*> children = designChildren(container);
        for (int i = 0; i < children.size(); ++i) {
            QWidget* a = children[i];
            // A child passes only if its whole rectangle lies inside the container; touching the
            // border is allowed.
            if (!room.contains(a->geometry()))
                faults << QStringLiteral("%1 sticks out of %2 (%3,%4 %5x%6 in %7x%8)")
                              .arg(describe(a), describe(container))
                              .arg(a->x())
                              .arg(a->y())
                              .arg(a->width())
                              .arg(a->height())
                              .arg(room.width())
                              .arg(room.height());
            if (const QString why = cutOff(a); !why.isEmpty())
                faults << QStringLiteral("%1 in %2: %3").arg(describe(a), describe(container), why);
            // Starting j at i + 1 checks each pair of siblings once.
            for (int j = i + 1; j < children.size(); ++j) {
                QWidget* b = children[j];
                // A pair of framBasis frames may overlap, since they share one place; any other
                // overlapping pair is reported.
                const bool bothBasis = a->objectName().startsWith(QLatin1String("framBasis")) &&
                                       b->objectName().startsWith(QLatin1String("framBasis"));
                if (!bothBasis && a->geometry().intersects(b->geometry()))
                    faults << QStringLiteral("%1 overlaps %2 in %3").arg(describe(a), describe(b), describe(container));
            }
        }
    }
    // All faults are gathered first and reported in one failure, so a single run lists every
    // problem.
    if (!faults.isEmpty())
        QFAIL(qPrintable(faults.join(QLatin1Char('\n'))));
}

// For each pair of neighbours in a chain, follows Qt's focus chain from the first control to the
// next one that Tab would land on, and requires it to be the second control.
void TestEditorLayout::focusFollowsReadingOrder()
{
    // The focus moves through each page in the order the controls are read:
    // spot checks across frames and columns.
    const QList<QStringList> chains = {
        {"txtD(0)",        "txtD(1)",   "txtD(2)",   "txtD(5)",           "gtDOB",
         "txtD(6)",        "optSex(0)", "optSex(1)", "optNationality(0)", "optNationality(1)",
         "txtNationality", "txtD(3)",   "txtD(4)",   "optEnglish(0)",     "optEnglish(1)",
         "txtD(7)",        "txtD(8)",   "Command3",  "cmbHair",           "cmbEyes"},
        {"chkCert(0)",  "chkCert(2)",  "chkCert(3)",  "chkCert(1)",   "chkCert(5)",         "chkCert(4)",
         "chkCert(12)", "chkCert(19)", "chkCert(13)", "optCFI(0)",    "optCFI(1)",          "optCFI(2)",
         "optCFI(3)",   "chkCert(15)", "chkCert(16)", "chkCert(17)",  "txtSomeCertificate", "chkCert(18)",
         "txtOther",    "chkCert(6)",  "chkCert(7)",  "chkCert(8)",   "chkCert(9)",         "chkCert(11)",
         "chkCert(20)", "chkCert(10)", "chkCert(21)", "optFailed(0)", "optFailed(1)"},
        {"optPc(0)", "optPc(1)", "cmbGradePC", "txtD(9)", "gtPCdate"},
        {"optDrugs(0)", "optDrugs(1)", "gtDateFinalConviction", "optMC(0)", "optMC(1)", "cmbMC", "gtMCdate",
         "txtD(10)"},
        {"optBasis(5)", "optBasis(0)",      "optBasis(1)",      "optBasis(2)",     "optBasis(3)", "optBasis(4)",
         "txtD(11)",    "txtD(12)",         "txtD(13)",         "cmbService",      "gtRatedDate", "txtD(25)",
         "txtD(26)",    "txtD(23)",         "txtD(16)",         "txtD(17)",        "txtD(18)",    "gtDateGraduated",
         "txtD(19)",    "txtD(20)",         "txtD(21)",         "txtD(22)",        "txtD(14)",    "gtAirCarrierDate",
         "txtD(15)",    "chkCurriculum(0)", "chkCurriculum(1)", "chkCurriculum(2)"},
        {"Command7", "txtH(0)", "txtH(1)", "txtH(2)", "txtH(3)", "txtH(4)", "txtH(5)", "txtH(6)", "txtH(7)", "txtH(61)",
         "txtH(8)", "txtH(9)", "txtH(10)", "txtH(11)", "txtH(62)", "txtH(12)", "txtH(63)", "txtH(25)"},
        {"txtH(26)", "txtH(27)", "txtH(28)", "txtH(29)", "txtH(34)", "txtH(35)", "txtH(31)", "txtH(39)", "txtH(40)",
         "txtH(41)", "txtH(42)"},
        {"txtH(59)", "txtH(60)", "txtH(32)", "txtH(30)", "txtH(36)", "txtH(33)"},
        {"txtTitle", "cmdSave", "Command4(0)", "chkSignature", "Command4(2)"},
    };
    for (const QStringList& chain : chains) {
        for (int i = 0; i + 1 < chain.size(); ++i) {
            QWidget* from = find(chain[i]);
            QVERIFY(from);
            // The next widget in the focus chain that takes the Tab key.
            QWidget* next = from->nextInFocusChain();
            // True if `w` or any of its parents is a QTabBar, checked up to the top-level widget.
            auto inTabBar = [](QWidget* w) {
                for (; w; w = w->parentWidget())
                    if (qobject_cast<QTabBar*>(w))
                        return true;
                return false;
            };
            // Skips controls that do not take Tab focus, controls that hand focus to a proxy,
            // anything inside a tab bar, and unnamed widgets. Stopping when the walk returns to
            // `from` ends the loop even if no control qualifies; the comparison then fails.
            while (next != from && (!(next->focusPolicy() & Qt::TabFocus) || next->focusProxy() || inTabBar(next) ||
                                    next->objectName().isEmpty()))
                next = next->nextInFocusChain();
            QVERIFY2(next->objectName() == chain[i + 1],
                     qPrintable(
                         QStringLiteral("after %1 comes %2, not %3").arg(chain[i], next->objectName(), chain[i + 1])));
        }
    }
}

// Creates the application object and runs every private slot. The .moc include is needed because
// the Q_OBJECT class is defined in this .cpp file.
QTEST_MAIN(TestEditorLayout)
#include "tst_editor_layout.moc"
