// The editor's binding to the record: loading, collecting and storing,
// emptying, the "stored only when" conditions, the conversions each way and
// the lenient reading of numbers put in by code.
#include "store/catalogue/Roster.h"
#include "store/catalogue/StoredApplications.h"
#include "support/EditorFixture.h"
#include "support/StoreRecord.h"
#include "ui/editor/DateBox.h"
#include "ui/editor/EditorBinding.h"
#include "util/NumberText.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMap>
#include <QRadioButton>
#include <QSet>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

using namespace velarin;
using velarin::test::EditorFixture;
using Entry = EditorBinding::Entry;
using Way = EditorBinding::Way;
using When = EditorBinding::When;

// Lets When be held in a QVariant, which Qt requires of any type that travels through a test's
// data table or a QVariant-based check.
Q_DECLARE_METATYPE(When)

namespace {

// Which control shows which record member, written out here on its own so
// that a control bound to the wrong member cannot pass by agreeing with the
// program's table. `kind` says how the control holds the value; `partner`
// is the other option of a yes/no pair (or the "none" option of a group, or
// the nationality text); `when` names the control that opens the section the
// member is stored in ("" when it is always stored).
struct Pair
{
    // Name handed to EditorFixture::control to find the widget, such as "txtD(0)"; pairSnapshot
    // reads it back under the same name.
    const char* control;
    // Must equal a Field's name exactly: bindingPairs looks it up with cls8710::field, and its
    // QVERIFY(field) fails for a misspelling.
    const char* member;
    // bindingPairs chooses by this string how to type or click and which value to expect; a string
    // it does not test for leaves the expected QVariant empty.
    const char* kind;
    // Empty means no partner: pairSnapshot skips names whose first character is the terminating
    // zero, and bindingPairs expects only `control` to change.
    const char* partner = "";
    // When non-empty, bindingPairs clicks this button before collecting the baseline record, so
    // the section's own switch does not count as a difference.
    const char* when = "";
};

// Each row becomes one bindingPairs row, and k is numbered from 1 in this order and then through
// kHours, so inserting a row shifts the letters, dates and numbers of every row after it.
const Pair kPairs[] = {
    {"txtD(0)", "LastName", "text"},
    {"txtD(1)", "FirstName", "text"},
    {"txtD(2)", "MiddleName", "text"},
    {"txtD(5)", "SSN", "text"},
    {"optSex(1)", "isFemale", "yesno", "optSex(0)"},
    {"gtDOB", "DateOfBirth", "date"},
    {"txtD(6)", "PlaceOfBirth", "text"},
    {"optNationality(1)", "Nationality", "nationality", "txtNationality"},
    {"txtD(3)", "Address", "text"},
    {"txtD(4)", "CityStateZip", "text"},
    {"txtD(7)", "Height", "whole"},
    {"txtD(8)", "Weight", "whole"},
    {"cmbHair", "Hair", "list"},
    {"cmbEyes", "Eyes", "list"},
    {"optEnglish(0)", "English", "yesno", "optEnglish(1)"},
    {"chkCert(0)", "isStudent", "check"},
    {"chkCert(1)", "isRecreational", "check"},
    {"chkCert(2)", "isPrivate", "check"},
    {"chkCert(3)", "isCommercial", "check"},
    {"chkCert(4)", "isAirlineTransport", "check"},
    {"chkCert(5)", "isInstrument", "check"},
    {"chkCert(6)", "isAdditionalAircraftRating", "check"},
    {"chkCert(7)", "isAirplaneSingleEngine", "check"},
    {"chkCert(8)", "isAirplaneMultiEngine", "check"},
    {"chkCert(9)", "isRotorcraft", "check"},
    {"chkCert(10)", "isGlider", "check"},
    {"chkCert(11)", "isBalloon", "check"},
    {"chkCert(20)", "isAirship", "check"},
    {"chkCert(21)", "isPoweredLift", "check"},
    {"chkCert(12)", "isFlightInstructor", "check"},
    {"chkCert(13)", "isAdditionalInstructorRating", "check"},
    {"chkCert(19)", "isGroundInstructor", "check"},
    {"optCFI(0)", "isFlightInstructorInitial", "option", "optCFI(3)", "chkCert(13)"},
    {"optCFI(1)", "isFlightInstructorRenewal", "option", "optCFI(3)", "chkCert(19)"},
    {"optCFI(2)", "isFlightInstructorReinstatement", "option", "optCFI(3)", "chkCert(12)"},
    {"chkCert(15)", "isMedicalFlightTest", "check"},
    {"chkCert(16)", "isReexamination", "check"},
    {"chkCert(17)", "isReissueanceofSomeCertificate", "check"},
    {"txtSomeCertificate", "SomeCertificate", "text", "", "chkCert(17)"},
    {"chkCert(18)", "isOther", "check"},
    {"txtOther", "OtherIs", "text", "", "chkCert(18)"},
    {"optFailed(0)", "HaveFailed", "yesno", "optFailed(1)"},
    {"optPc(0)", "PilotCertificateHold", "yesno", "optPc(1)"},
    {"cmbGradePC", "PilotCertificateGrade", "list", "", "optPc(0)"},
    {"txtD(9)", "PilotCertificateNumber", "text", "", "optPc(0)"},
    {"gtPCdate", "PilotCertificateDateIssued", "date", "", "optPc(0)"},
    {"optDrugs(0)", "ConvictedDrugs", "yesno", "optDrugs(1)"},
    {"gtDateFinalConviction", "ConvictedDrugsFinalDate", "date", "", "optDrugs(0)"},
    {"optMC(0)", "MedicalCertificateHold", "yesno", "optMC(1)"},
    {"cmbMC", "MedicalCertificateClass", "medical", "", "optMC(0)"},
    {"gtMCdate", "MedicalCertificateDateIssued", "date", "", "optMC(0)"},
    {"txtD(10)", "MedicalCertificateExaminer", "text", "", "optMC(0)"},
    {"optBasis(0)", "isA", "option", "optBasis(5)"},
    {"optBasis(1)", "isB", "option", "optBasis(5)"},
    {"optBasis(2)", "isC", "option", "optBasis(5)"},
    {"optBasis(3)", "isD", "option", "optBasis(5)"},
    {"optBasis(4)", "isE", "option", "optBasis(5)"},
    {"txtD(11)", "A_AircraftToBeUsed", "text", "", "optBasis(0)"},
    {"txtD(12)", "A_TotalTimeInThisAircraft", "text", "", "optBasis(0)"},
    {"txtD(13)", "A_PilotInCommand", "text", "", "optBasis(0)"},
    {"cmbService", "B_Service", "list", "", "optBasis(1)"},
    {"gtRatedDate", "B_DateRated", "date", "", "optBasis(1)"},
    {"txtD(25)", "B_RankAndServiceNumber", "text", "", "optBasis(1)"},
    {"txtD(26)", "B_MilitaryTypesPIC", "text", "", "optBasis(1)"},
    {"txtD(23)", "B_MilitaryTypesInstrument", "text", "", "optBasis(1)"},
    {"txtD(16)", "C_TrainingAgency", "text", "", "optBasis(2)"},
    {"txtD(17)", "C_Curriculum", "text", "", "optBasis(2)"},
    {"txtD(18)", "C_CertificationNumber", "text", "", "optBasis(2)"},
    {"gtDateGraduated", "C_DateGraduated", "date", "", "optBasis(2)"},
    {"txtD(19)", "D_Country", "text", "", "optBasis(3)"},
    {"txtD(20)", "D_Grade", "text", "", "optBasis(3)"},
    {"txtD(21)", "D_Number", "text", "", "optBasis(3)"},
    {"txtD(22)", "D_Ratings", "text", "", "optBasis(3)"},
    {"txtD(14)", "E_AirCarrier", "text", "", "optBasis(4)"},
    {"gtAirCarrierDate", "E_Date", "date", "", "optBasis(4)"},
    {"txtD(15)", "E_WhichCurriculum", "text", "", "optBasis(4)"},
    {"chkCurriculum(0)", "E_isInitial", "check", "", "optBasis(4)"},
    {"chkCurriculum(1)", "E_isUpgrade", "check", "", "optBasis(4)"},
    {"chkCurriculum(2)", "E_isTransition", "check", "", "optBasis(4)"},
};

// The hours boxes: txtH(index) and its member.
const std::pair<int, const char*> kHours[] = {{0, "Airplane_Total"},
                                              {1, "Airplane_Instructio"},
                                              {2, "Airplane_Solo"},
                                              {3, "Airplane_PIC"},
                                              {4, "Airplane_SIC"},
                                              {5, "Airplane_XC_Instruction"},
                                              {6, "Airplane_XC_Solo"},
                                              {7, "Airplane_XC_PIC"},
                                              {8, "Airplane_Instrument"},
                                              {9, "Airplane_NightInstruction"},
                                              {10, "Airplane_NightTakeOffLanding"},
                                              {11, "Airplane_NightPIC"},
                                              {12, "Airplane_NightTakeOffLandingPIC"},
                                              {13, "Rotorcraft_NightTakeOffLandingPIC"},
                                              {14, "Rotorcraft_NightPIC"},
                                              {15, "Rotorcraft_NightTakeOffLanding"},
                                              {16, "Rotorcraft_XC_Solo"},
                                              {17, "Rotorcraft_XC_Instruction"},
                                              {18, "Rotorcraft_NightInstruction"},
                                              {19, "Rotorcraft_Instrument"},
                                              {20, "Rotorcraft_XC_PIC"},
                                              {21, "Rotorcraft_SIC"},
                                              {22, "Rotorcraft_PIC"},
                                              {23, "Rotorcraft_Solo"},
                                              {24, "Rotorcraft_Instructio"},
                                              {25, "Rotorcraft_Total"},
                                              {26, "Glider_Total"},
                                              {27, "Glider_Instructio"},
                                              {28, "Glider_Solo"},
                                              {29, "Glider_PIC"},
                                              {30, "TrainingDevice_Instrument"},
                                              {31, "Glider_XC_PIC"},
                                              {32, "TrainingDevice_Instructio"},
                                              {33, "PCATD_Instrument"},
                                              {34, "Glider_XC_Instruction"},
                                              {35, "Glider_XC_Solo"},
                                              {36, "PCATD_Instructio"},
                                              {39, "Glider_NumberFlights"},
                                              {40, "Glider_NumberAeroTows"},
                                              {41, "Glider_NumberGroundLaunches"},
                                              {42, "Glider_NumberPoweredLaunches"},
                                              {43, "LighterThanAir_Total"},
                                              {44, "LighterThanAir_Instructio"},
                                              {45, "LighterThanAir_Solo"},
                                              {46, "LighterThanAir_PIC"},
                                              {48, "LighterThanAir_XC_PIC"},
                                              {49, "LighterThanAir_Instrument"},
                                              {50, "LighterThanAir_NightInstruction"},
                                              {51, "LighterThanAir_XC_Instruction"},
                                              {52, "LighterThanAir_XC_Solo"},
                                              {53, "LighterThanAir_NightTakeOffLanding"},
                                              {56, "LighterThanAir_NumberFlights"},
                                              {59, "Simulator_Instructio"},
                                              {60, "Simulator_Instrument"},
                                              {61, "Airplane_XC_SIC"},
                                              {62, "Airplane_NightSIC"},
                                              {63, "Airplane_NightTakeOffLandingSIC"},
                                              {64, "Rotorcraft_XC_SIC"},
                                              {65, "Rotorcraft_NightSIC"},
                                              {66, "Rotorcraft_NightTakeOffLandingSIC"},
                                              {67, "PoweredLift_NightTakeOffLandingPIC"},
                                              {68, "PoweredLift_NightPIC"},
                                              {69, "PoweredLift_NightTakeOffLanding"},
                                              {70, "PoweredLift_XC_Solo"},
                                              {71, "PoweredLift_XC_Instruction"},
                                              {72, "PoweredLift_NightInstruction"},
                                              {73, "PoweredLift_Instrument"},
                                              {74, "PoweredLift_XC_PIC"},
                                              {75, "PoweredLift_SIC"},
                                              {76, "PoweredLift_PIC"},
                                              {77, "PoweredLift_Solo"},
                                              {78, "PoweredLift_Instructio"},
                                              {79, "PoweredLift_Total"},
                                              {80, "PoweredLift_XC_SIC"},
                                              {81, "PoweredLift_NightSIC"},
                                              {82, "PoweredLift_NightTakeOffLandingSIC"}};

// Fields of the record that no editor control shows, on purpose (none
// today). A field of the record that is neither bound nor listed here fails
// bindingCoversEveryFieldAndControl and bindingPairs.
const QList<cls8710::Member> kNotBound = {};

// The members of `r` whose value differs from `other`'s.
QStringList differing(const cls8710& r, const cls8710& other)
{
    // Names are added in cls8710::fields() order, so one differing member yields a one-element
    // list that bindingPairs compares directly.
    QStringList out;
    // Both records are read through value(field), the same accessor bindingPairs and
    // storedOnlyWhen compare with.
    for (const cls8710::Field& field : cls8710::fields())
        if (r.value(field) != other.value(field))
            out << QLatin1StringView(field.name);
    // Empty when the two records agree on every field.
    return out;
}

} // namespace

// QTest runs each private slot with init before it and cleanup after it; each _data slot fills the
// table its namesake then runs once per row.
class TestEditorBinding : public QObject
{
    Q_OBJECT

private slots:
    // Builds a new fixture per test function, so no widget or database state carries over from an
    // earlier test.
    void init();
    void cleanup();

    // Checks the program's own binding table against the record's fields and the editor's input
    // widgets.
    void bindingCoversEveryFieldAndControl();
    void bindingPairs_data();
    // Checks each control/member pair in both directions against the hand-written kPairs and
    // kHours.
    void bindingPairs();
    void roundTrip_data();
    // Fills every control, stores, empties, reloads and compares what is shown and collected.
    void roundTrip();
    // Fills every control, closes sections, empties, and checks that every control shows what it
    // showed at the start.
    void resetLeavesNothingBehind();
    void storedOnlyWhen_data();
    // Checks that a member of a closed section is neither collected nor shown after a reload.
    void storedOnlyWhen();
    void medicalClassTypedInLowerCase();
    void americaUnderOther();
    void storedSsnWithoutCertificateNumber_data();
    void storedSsnWithoutCertificateNumber();
    void missingApplicationShowsFreshRecord();
    void loadLeavesTitleAndPrintOption();
    void saveWithAndWithoutTitle();
    void dateBox_data();
    void dateBox();
    void dateBoxPaste_data();
    void dateBoxPaste();
    void dateTypedOverStoredOne_data();
    void dateTypedOverStoredOne();
    void numbersPutInByCode_data();
    void numbersPutInByCode();
    void numbersBeyondRangeStillSave();
    void hoursReopenUnchanged_data();
    void hoursReopenUnchanged();
    void longValuesOpenWhole_data();
    void longValuesOpenWhole();

private:
    // Gives the control of `e` a value of its own through the widgets, as
    // the user would. `k` makes dates and hours differ from box to box.
    void fill(const Entry& e, int k);
    // The control that opens the section of the condition `when` (`open`),
    // or closes it again; null when the member is always stored.
    QAbstractButton* sectionSwitch(When when, bool open) const;
    // Opens (or closes) what the condition `when` asks for.
    void open(When when) { clickSwitch(sectionSwitch(when, true)); }
    // For the check-box sections sectionSwitch returns the same box for open and close, so close
    // only undoes an earlier open; calling it alone would open the section instead.
    void close(When when) { clickSwitch(sectionSwitch(when, false)); }
    // sectionSwitch gives null for When::Always and any condition it does not handle, so open and
    // close do nothing for members that are always stored.
    void clickSwitch(QAbstractButton* b)
    {
        if (b)
            f->click(b);
    }
    // Every member of the record is named in `members` once, but those
    // deliberately not shown.
    static void everyMemberOnce(const QStringList& members);
    // What every control of the binding shows, by name.
    QMap<QString, QString> snapshot() const;
    // What every control of the pairs written out above shows, by name.
    QMap<QString, QString> pairSnapshot() const;
    static QString shown(QWidget* w);
    // qobject_cast yields null when the named control is not a button, so callers that click or
    // read the result rely on the name being a button's.
    QAbstractButton* button(const QString& name) const { return qobject_cast<QAbstractButton*>(f->control(name)); }

    // Owned here, created in init and destroyed in cleanup; every helper reaches the editor and
    // its controls through it.
    std::unique_ptr<EditorFixture> f;
};

void TestEditorBinding::init()
{
    // Tests that only move values between controls and records, or read
    // text, need no database (whose key derivation is most of a fixture's
    // cost).
    static const QSet<QByteArray> withoutDatabase{"bindingPairs", "dateBox", "dateBoxPaste", "dateTypedOverStoredOne"};
    // currentTestFunction names the slot about to run, so only the four listed slots get a fixture
    // without a database; any test that stores or loads must stay out of this set.
    f = std::make_unique<EditorFixture>(!withoutDatabase.contains(QTest::currentTestFunction()));
    // ResetAllFields and then CheckEnableds put the editor in the emptied state that snapshot() at
    // a test's start records as "empty".
    f->editor().ResetAllFields();
    f->editor().CheckEnableds();
}

// Destroying the fixture here keeps its editor and database from outliving the test function that
// made them.
void TestEditorBinding::cleanup() { f.reset(); }

void TestEditorBinding::fill(const Entry& e, int k)
{
    // Not used by the Nationality case, which reaches its two controls through EditorControls
    // directly.
    QWidget* w = f->control(e.control);
    const QString member = QLatin1StringView(e.field->name);
    switch (e.way) {
    case Way::Text:
        // SSN gets digits in its own pattern; any other text member gets its own name plus "!", so
        // no two text controls receive the same value and none matches the emptied one.
        if (member == QLatin1String("SSN"))
            f->type(w, QStringLiteral("123-45-6789"));
        else
            f->type(w, member + QStringLiteral("!"));
        break;
    // The member's name typed into the list's edit text, e.g. "Hair" for cmbHair.
    case Way::ListText:
        f->type(w, member);
        break;
    // Clicked only when off, so a box that is already on stays on instead of toggling off.
    case Way::Check:
        if (!button(e.control)->isChecked())
            f->click(button(e.control));
        break;
    // With e.resetYes the partner is clicked, otherwise the control.
    case Way::YesNo:
        // The answer that emptying does not give.
        f->click(button(e.resetYes ? e.partner : e.control));
        break;
    // Clicking a radio option selects it; roundTrip skips options, and storedOnlyWhen reaches this
    // case for the instructor options that carry a condition.
    case Way::Option:
        f->click(button(e.control));
        break;
    // Height gets 71 and any other whole box 185; both fit the three characters the whole-number
    // boxes hold.
    case Way::Whole:
        f->type(w, member == QLatin1String("Height") ? QStringLiteral("71") : QStringLiteral("185"));
        break;
    // k = 7 types "7.5", so each hours box holds its own value.
    case Way::Hours:
        f->type(w, QStringLiteral("%1.5").arg(k));
        break;
    // k = 7 types "03171957", 17 March 1957; k % 18 keeps the day between 10 and 27, which every
    // March has.
    case Way::Date:
        f->type(w, QStringLiteral("03%1%2").arg(10 + k % 18).arg(1950 + k));
        break;
    // The entry's own control is not used: the "other" answer is selected, then the nationality
    // text is typed.
    case Way::Nationality:
        f->click(f->c().optNationality[1]);
        f->type(f->c().txtNationality, QStringLiteral("Canada"));
        break;
    // Typed in capitals; medicalClassTypedInLowerCase covers other casings and blanks.
    case Way::MedicalClass:
        f->type(w, QStringLiteral("THIRD"));
        break;
    }
}

// Maps a condition to the button that opens or closes its section; open() and close() click what
// it returns.
QAbstractButton* TestEditorBinding::sectionSwitch(When when, bool open) const
{
    const EditorControls& c = f->c();
    // Relies on the basis conditions coming last in When, in order from Basis0, so the difference
    // below is the optBasis index 0 to 4.
    if (when >= When::Basis0) {
        // Another basis closes one: for the air carrier's fields that is the
        // military one.
        const int basis = int(when) - int(When::Basis0);
        // Basis 4 closes through (4 + 2) % 5 = 1 and basis 0 through 2; adding 2 modulo 5 never
        // gives the basis itself, so closing always selects a different basis.
        return c.optBasis[size_t(open ? basis : (basis + 2) % 5)];
    }
    // A yes/no question opens with Yes and closes with No; a check box
    // closes when clicked again.
    switch (when) {
    // optPc[0] is Yes and optPc[1] No; the two following questions use the same index rule.
    case When::PilotCertificate:
        return c.optPc[open ? 0 : 1];
    case When::Drugs:
        return c.optDrugs[open ? 0 : 1];
    case When::Medical:
        return c.optMC[open ? 0 : 1];
    // The same check box both opens and closes the instructor section, because a click toggles it.
    case When::Instructor:
        return c.chkCert[12];
    case When::Reissuance:
        return c.chkCert[17];
    case When::Other:
        return c.chkCert[18];
    // When::Always and any condition not listed here have no switch.
    default:
        return nullptr;
    }
}

void TestEditorBinding::everyMemberOnce(const QStringList& members)
{
    // A duplicated name counts 2 and an absent one 0; the QVERIFY2 message is the field's name.
    for (const cls8710::Field& field : cls8710::fields())
        QVERIFY2(members.count(QLatin1StringView(field.name)) == (kNotBound.contains(field.member) ? 0 : 1),
                 field.name);
    // Catches names that match no field, such as a misspelled member, which the per-field counts
    // above cannot see.
    QCOMPARE(members.size(), int(cls8710::fields().size() - kNotBound.size()));
}

QString TestEditorBinding::shown(QWidget* w)
{
    // Checked before QLineEdit so a date box is read through dateText(), the text the date tests
    // compare, whatever other class it also casts to.
    if (auto* d = qobject_cast<DateBox*>(w))
        return d->dateText();
    if (auto* l = qobject_cast<QLineEdit*>(w))
        return l->text();
    if (auto* cb = qobject_cast<QComboBox*>(w))
        return cb->currentText();
    // Check boxes and radio buttons both become "on" or "off".
    if (auto* b = qobject_cast<QAbstractButton*>(w))
        return b->isChecked() ? QStringLiteral("on") : QStringLiteral("off");
    // Any other widget, or null from an unknown name, reads as an empty string.
    return QString();
}

QMap<QString, QString> TestEditorBinding::snapshot() const
{
    QMap<QString, QString> out;
    // Control and partner names are both read; keyed by name, so a control named in several
    // entries appears once.
    for (const Entry& e : EditorBinding::entries())
        for (const QString& name : {e.control, e.partner})
            if (!name.isEmpty())
                out[name] = shown(f->control(name));
    return out;
}

QMap<QString, QString> TestEditorBinding::pairSnapshot() const
{
    QMap<QString, QString> out;
    for (const Pair& p : kPairs)
        for (const char* name : {p.control, p.partner})
            if (*name)
                out[QLatin1StringView(name)] = shown(f->control(QLatin1StringView(name)));
    // The table names optNationality(1) and txtNationality but not the first answer, so it is read
    // here by hand.
    out[QStringLiteral("optNationality(0)")] = shown(f->control(QStringLiteral("optNationality(0)")));
    // Hours boxes are keyed "txtH(n)" with the numbers kHours lists.
    for (const auto& [index, member] : kHours)
        out[QStringLiteral("txtH(%1)").arg(index)] = shown(f->control(QStringLiteral("txtH(%1)").arg(index)));
    return out;
}

void TestEditorBinding::bindingCoversEveryFieldAndControl()
{
    // Every member of the record once, but those deliberately not shown.
    QStringList members;
    // Collected in table order; duplicates are kept so everyMemberOnce can count them.
    for (const Entry& e : EditorBinding::entries())
        members << QLatin1StringView(e.field->name);
    everyMemberOnce(members);
    // A QVERIFY2 failing inside everyMemberOnce returns only from that helper, so the test checks
    // here before going on to the widgets.
    if (QTest::currentTestFailed())
        return;

    // Every input control of the editor feeds the record, except the title
    // and the print option.
    QSet<QString> bound;
    // Both names of each entry count as bound; an empty partner adds an empty string, which the
    // loop below skips by name.
    for (const Entry& e : EditorBinding::entries()) {
        bound << e.control << e.partner;
        // The nationality entry names one answer and the text; the other answer belongs to the
        // same entry.
        if (e.way == Way::Nationality)
            bound << QStringLiteral("optNationality(1)"); // the other answer of the same entry
    }
    // Walks every descendant widget of the editor, nested ones included.
    for (QWidget* w : f->editor().findChildren<QWidget*>()) {
        const QString name = w->objectName();
        // Only line edits, combo boxes, check boxes and radio buttons count as inputs; labels,
        // push buttons and other widgets are not checked.
        const bool input = qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) || qobject_cast<QCheckBox*>(w) ||
                           qobject_cast<QRadioButton*>(w);
        // Skips unnamed widgets, the title and print option, and names beginning "qt_", which Qt
        // gives widgets it creates inside its own.
        if (!input || name.isEmpty() || name == QLatin1String("txtTitle") || name == QLatin1String("chkSignature") ||
            name.startsWith(QLatin1String("qt_")))
            continue;
        // The message names the input that no entry binds.
        QVERIFY2(bound.contains(name), qPrintable(name));
    }
}

void TestEditorBinding::bindingPairs_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("member");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("partner");
    QTest::addColumn<QString>("when");
    // Numbered from 1 through kPairs, then on through kHours, so every row has a distinct k.
    QTest::addColumn<int>("k"); // makes dates and hours differ from row to row
    int k = 0;
    for (const Pair& p : kPairs)
        QTest::addRow("%s %s", p.control, p.member) << p.control << p.member << p.kind << p.partner << p.when << ++k;
    // Hours rows have kind "hours" with no partner and no condition.
    for (const auto& [index, member] : kHours)
        QTest::addRow("txtH(%d) %s", index, member) << QStringLiteral("txtH(%1)").arg(index) << member << "hours"
                                                    << ""
                                                    << "" << ++k;
    // Every member of the record is in the table once, but those
    // deliberately not shown.
    QStringList members;
    for (const Pair& p : kPairs)
        members << QLatin1StringView(p.member);
    for (const auto& [index, member] : kHours)
        members << QLatin1StringView(member);
    // Checks the hand-written tables themselves, so a record member missing from both fails here
    // even if the program binds it.
    everyMemberOnce(members);
}

// A value of its own in the control reaches exactly its member; the member
// given a value of its own shows in exactly that control (and the option
// that pairs with it).
void TestEditorBinding::bindingPairs()
{
    QFETCH(QString, control);
    QFETCH(QString, member);
    QFETCH(QString, kind);
    QFETCH(QString, partner);
    QFETCH(QString, when);
    QFETCH(int, k);
    // Null when the table names no such member; the QVERIFY below stops the row there.
    const cls8710::Field* field = cls8710::field(member);
    QVERIFY(field);
    QWidget* w = f->control(control);
    // Letters only: a digit in the SSN would reach the certificate number.
    const QString text = QStringLiteral("v") + QChar(u'a' + k / 26) + QChar(u'a' + k % 26);
    // k = 5 gives 6 June 1945; the day stays at or below 28, so every month has it.
    const QDate date(1940 + k, 1 + k % 12, 1 + k % 28);

    // Control to member.
    if (!when.isEmpty())
        f->click(button(when));
    // Taken after the section is opened, so the switch's own member does not show up in
    // differing().
    const cls8710 before = f->editor().collectRecord();
    QVariant expected;
    // Text and list controls both receive the letters-only text.
    if (kind == QLatin1String("text") || kind == QLatin1String("list")) {
        expected = text;
        f->type(w, text);
    } else if (kind == QLatin1String("check") || kind == QLatin1String("option")) {
        expected = true;
        f->click(button(control));
    } else if (kind == QLatin1String("yesno")) {
        // The answer that an emptied editor does not give.
        expected = !button(control)->isChecked();
        // optEnglish(0) is on after emptying, so expected is false and optEnglish(1) is clicked;
        // optPc(0) is off, so it is clicked itself and expected is true.
        f->click(button(expected.toBool() ? control : partner));
    } else if (kind == QLatin1String("nationality")) {
        expected = QStringLiteral("Canada");
        f->click(button(control));
        f->type(f->control(partner), QStringLiteral("Canada"));
    } else if (kind == QLatin1String("whole")) {
        // k = 11 types "111", three digits like the box holds.
        expected = 100 + k;
        f->type(w, QString::number(100 + k));
    } else if (kind == QLatin1String("hours")) {
        // k = 7 types "7.5" and expects 7.5.
        expected = k + 0.5;
        f->type(w, QStringLiteral("%1.5").arg(k));
    } else if (kind == QLatin1String("date")) {
        expected = date;
        // Typed as eight digits, e.g. "06061945" for the date above.
        f->type(w, date.toString(QStringLiteral("MMddyyyy")));
    } else if (kind == QLatin1String("medical")) {
        expected = 2;
        // Mixed case must still read as class 2.
        f->type(w, QStringLiteral("Second"));
    }
    const cls8710 after = f->editor().collectRecord();
    // Exactly one member may change: a control writing into a neighbour's member, or into two
    // members, fails here.
    QCOMPARE(differing(after, before), QStringList{member});
    QCOMPARE(after.value(*field), expected);

    // Member to control: a record with only this member set shows
    // differing from a fresh one in this control alone.
    const QVariant stored = kind == QLatin1String("yesno") ? QVariant(true) : expected;
    cls8710 one;
    one.setValue(*field, stored);
    // Built over the fixture's controls and editor, so reset and load can run without Load8710 and
    // the database this slot's fixture lacks.
    const EditorBinding binding(f->c(), f->editor());
    binding.reset();
    // Loading a fresh record rather than only resetting gives the baseline a loaded record shows,
    // which differs from the emptied editor.
    binding.load(cls8710());
    const QMap<QString, QString> shownPlain = pairSnapshot();
    binding.reset();
    binding.load(one);
    const QMap<QString, QString> shownOne = pairSnapshot();
    // Names whose shown text differs; QMap iteration is in key order.
    QStringList changed;
    for (auto it = shownOne.begin(); it != shownOne.end(); ++it)
        if (shownPlain.value(it.key()) != it.value())
            changed << it.key();
    QStringList expectedChanged;
    if (kind == QLatin1String("nationality")) {
        // Neither a plain application's empty nationality nor Canada is the
        // United States: only the text differs.
        expectedChanged << partner;
    } else {
        // The partner changes too: the other answer of a yes/no pair, or the "none" option that
        // loses its selection when an option is set.
        expectedChanged << control;
        if (!partner.isEmpty())
            expectedChanged << partner;
    }
    // Sorted with the same QString ordering QMap used, so a correct list compares equal to
    // `changed`.
    std::sort(expectedChanged.begin(), expectedChanged.end());
    QCOMPARE(changed, expectedChanged);
    QString shown;
    if (kind == QLatin1String("text") || kind == QLatin1String("list"))
        shown = text;
    else if (kind == QLatin1String("check") || kind == QLatin1String("option") || kind == QLatin1String("yesno"))
        shown = QStringLiteral("on");
    else if (kind == QLatin1String("whole"))
        shown = QString::number(100 + k);
    else if (kind == QLatin1String("hours"))
        shown = QStringLiteral("%1.5").arg(k);
    else if (kind == QLatin1String("date"))
        shown = date.toString(DateBox::format());
    else if (kind == QLatin1String("medical"))
        shown = QStringLiteral("SECOND");
    // The nationality row checks only the text, since neither answer changes for it.
    if (kind == QLatin1String("nationality"))
        QCOMPARE(shownOne.value(partner), QStringLiteral("Canada"));
    else
        QCOMPARE(shownOne.value(control), shown);
}

void TestEditorBinding::roundTrip_data()
{
    // Bases 0 to 4 each open one basis section; 5 is the "none" option, with every basis section
    // closed.
    QTest::addColumn<int>("basis");
    for (int b = 0; b < 6; ++b)
        QTest::newRow(qPrintable(QStringLiteral("basis %1").arg(b))) << b;
}

void TestEditorBinding::roundTrip()
{
    QFETCH(int, basis);
    const QString title = QStringLiteral("Round trip");
    // Collected before anything changes, as the value each stored member must differ from.
    const cls8710 emptied = f->editor().collectRecord();
    // Open every section, then give every control of it a value of its own.
    for (When when :
         {When::PilotCertificate, When::Drugs, When::Medical, When::Instructor, When::Reissuance, When::Other})
        open(when);
    // For basis 5 no basis section is opened, so every basis member counts as another basis below.
    f->click(f->c().optBasis[size_t(basis)]);
    // basis % 3 gives 0, 1, 2, 0, 1, 2, so each instructor option is stored in two rows; options
    // are skipped by fill, so this click is their only value.
    f->click(f->c().optCFI[size_t(basis % 3)]);
    int k = 0;
    // k grows for every entry, skipped ones included, so an entry gets the same k in every row.
    for (const Entry& e : EditorBinding::entries()) {
        ++k;
        // Members of a basis other than the chosen one are left empty, since their section is
        // closed.
        const bool otherBasis = e.when >= When::Basis0 && int(e.when) - int(When::Basis0) != basis;
        if (otherBasis || e.way == Way::Option)
            continue;
        // Section switches such as optPc(0) are yes/no entries too and are filled here, after
        // open(); fill picks the non-emptied answer, which leaves their sections open.
        fill(e, k);
    }
    const QMap<QString, QString> before = snapshot();
    const cls8710 collected = f->editor().collectRecord();

    // Every member this basis stores differs from an emptied editor's.
    for (const Entry& e : EditorBinding::entries()) {
        const cls8710::Field& field = *e.field;
        // The same rule as the skip above: a member is stored when it was filled.
        const bool stored =
            e.way != Way::Option && !(e.when >= When::Basis0 && int(e.when) - int(When::Basis0) != basis);
        if (stored)
            QVERIFY2(collected.value(field) != emptied.value(field), field.name);
    }

    f->store(title);
    f->editor().ResetAllFields();
    // Makes sure emptying changed what is shown, so the equality after loading is not trivial.
    QVERIFY(snapshot() != before);
    f->editor().Load8710(f->uid(), title);
    // Run after loading, so the snapshot reflects the enablement a loaded record brings.
    f->editor().CheckEnableds();
    const QMap<QString, QString> after = snapshot();
    // The message gives the control's name, its value before storing and its value after loading.
    for (auto it = before.begin(); it != before.end(); ++it)
        QVERIFY2(after.value(it.key()) == it.value(),
                 qPrintable(QStringLiteral("%1: %2 became %3").arg(it.key(), it.value(), after.value(it.key()))));
    // The record collected again equals the one collected before storing, member for member.
    QVERIFY(f->editor().collectRecord() == collected);
}

void TestEditorBinding::resetLeavesNothingBehind()
{
    // Taken right after init's reset, as what every control must show again at the end.
    const QMap<QString, QString> empty = snapshot();
    // Fill every frame, each basis in turn, then hide the details again.
    for (When when :
         {When::PilotCertificate, When::Drugs, When::Medical, When::Instructor, When::Reissuance, When::Other})
        open(when);
    f->click(f->c().optCFI[1]);
    int k = 0;
    // Each basis is selected in turn and its members filled while it is open, so the earlier
    // bases' controls keep values behind a closed section.
    for (int basis = 0; basis < 5; ++basis) {
        f->click(f->c().optBasis[size_t(basis)]);
        // Non-basis conditions come before Basis0, so their difference is negative and never
        // matches 0 to 4.
        for (const Entry& e : EditorBinding::entries())
            if (int(e.when) - int(When::Basis0) == basis)
                fill(e, ++k);
    }
    // Then every member not tied to a basis, Always included; options are left to the clicks
    // above.
    for (const Entry& e : EditorBinding::entries())
        if (e.when < When::Basis0 && e.way != Way::Option)
            fill(e, ++k);
    // Turns the print option off so emptying has to turn it on again.
    f->click(f->c().chkSignature);
    // Closing these three after filling leaves values in controls whose section is closed, which
    // emptying must also clear.
    for (When when : {When::PilotCertificate, When::Drugs, When::Medical})
        close(when);
    f->editor().CheckEnableds();
    // Guards against fill having changed nothing, which would let the comparison below pass
    // trivially.
    QVERIFY(snapshot() != empty);

    f->editor().ResetAllFields();
    const QMap<QString, QString> now = snapshot();
    // The message names the control and the value it kept.
    for (auto it = empty.begin(); it != empty.end(); ++it)
        QVERIFY2(now.value(it.key()) == it.value(),
                 qPrintable(QStringLiteral("%1 kept %2").arg(it.key(), now.value(it.key()))));
    // The defaults of emptying.
    const EditorControls& c = f->c();
    // Each listed option is the one emptying selects in its group.
    for (QRadioButton* o : {c.optCFI[3], c.optBasis[5], c.optFailed[1], c.optPc[1], c.optDrugs[1], c.optMC[1],
                            c.optEnglish[0], c.optNationality[0], c.optSex[0]})
        QVERIFY2(o->isChecked(), qPrintable(o->objectName()));
    // Null slots of txtH are allowed; every real hours box must be empty, not "0" as a loaded
    // fresh record shows.
    for (QLineEdit* box : c.txtH)
        QVERIFY(!box || box->text().isEmpty());
    QVERIFY(c.chkSignature->isChecked());
    // Emptying clears values, not the lists' items.
    QVERIFY(c.cmbHair->count() == 6 && c.cmbService->count() == 5); // the lists stay
}

void TestEditorBinding::storedOnlyWhen_data()
{
    QTest::addColumn<int>("entry");
    const auto& entries = EditorBinding::entries();
    // One row per entry with a condition, named after its member; the row carries the entry's
    // index.
    for (int i = 0; i < int(entries.size()); ++i)
        if (entries[size_t(i)].when != When::Always)
            QTest::newRow(entries[size_t(i)].field->name) << i;
}

void TestEditorBinding::storedOnlyWhen()
{
    QFETCH(int, entry);
    const Entry& e = EditorBinding::entries()[size_t(entry)];
    const cls8710::Field& field = *e.field;
    open(e.when);
    // k = 7 only sets which date and hours value the control receives.
    fill(e, 7);
    // Opened and filled, the member is collected with a value of its own.
    QVERIFY(f->editor().collectRecord().value(field) != cls8710().value(field));
    close(e.when);
    const cls8710 record = f->editor().collectRecord();
    // Closed again, the member is collected as a fresh record's value although the control still
    // holds what was filled.
    QCOMPARE(record.value(field), cls8710().value(field));

    // Stored and opened again, the control shows nothing of it.
    f->store(QStringLiteral("Closed"));
    f->editor().ResetAllFields();
    const QMap<QString, QString> empty = snapshot();
    f->editor().Load8710(f->uid(), QStringLiteral("Closed"));
    const QMap<QString, QString> loaded = snapshot();
    if (e.way == Way::Option) {
        // An instructor option stored while its section was closed loads as the blank choice.
        QVERIFY(f->c().optCFI[3]->isChecked()); // "(leave blank)"
    } else if (e.way == Way::Text || e.way == Way::ListText || e.way == Way::Date || e.way == Way::MedicalClass) {
        // Text, list, date and medical boxes must show what the emptied editor shows.
        QCOMPARE(loaded.value(e.control), empty.value(e.control));
    } else {
        // Check boxes and yes/no answers come back off.
        QCOMPARE(loaded.value(e.control), QStringLiteral("off"));
    }
    if (e.when >= When::Basis0)
        QVERIFY(f->c().optBasis[size_t((int(e.when) - int(When::Basis0) + 2) % 5)]->isChecked());
}

void TestEditorBinding::medicalClassTypedInLowerCase()
{
    // The medical section is opened first, so the class is stored at all.
    f->click(f->c().optMC[0]);
    // Blanks around the word and lower case still read as class 1.
    f->type(f->c().cmbMC, QStringLiteral(" first "));
    QCOMPARE(f->editor().collectRecord().MedicalCertificateClass, qint16(1));
    f->store(QStringLiteral("Medical"));
    f->editor().ResetAllFields();
    f->editor().Load8710(f->uid(), QStringLiteral("Medical"));
    // Loaded back, the class is shown in capitals.
    QCOMPARE(f->c().cmbMC->currentText(), QStringLiteral("FIRST"));
    // Anything but the three classes is class 0.
    f->erase(f->c().cmbMC);
    // "1st" is none of the three words, so it reads as class 0.
    f->type(f->c().cmbMC, QStringLiteral("1st"));
    QCOMPARE(f->editor().collectRecord().MedicalCertificateClass, qint16(0));
}

void TestEditorBinding::americaUnderOther()
{
    f->click(f->c().optNationality[1]);
    // Trimmed to "America" and kept as typed, not turned into "USA".
    f->type(f->c().txtNationality, QStringLiteral(" America "));
    QCOMPARE(f->editor().collectRecord().Nationality, QStringLiteral("America"));
    f->store(QStringLiteral("Citizen"));
    qint32 uid = f->uid();
    cls8710 stored;
    // Read straight from the database, showing what the store wrote.
    QVERIFY(test::loadRecord(f->session().db(), stored, uid, QStringLiteral("Citizen")));
    QCOMPARE(stored.Nationality, QStringLiteral("America"));

    f->editor().ResetAllFields();
    f->editor().Load8710(f->uid(), QStringLiteral("Citizen"));
    // Loaded back, "America" selects the first nationality answer with an empty text, and
    // collecting again yields "USA".
    QVERIFY(f->c().optNationality[0]->isChecked());
    QVERIFY(f->c().txtNationality->text().isEmpty());
    QCOMPARE(f->editor().collectRecord().Nationality, QStringLiteral("USA"));
}

void TestEditorBinding::storedSsnWithoutCertificateNumber_data()
{
    // Stored social security number and certificate number, the text the certificate box then
    // shows, and whether the copy is armed after loading.
    QTest::addColumn<QString>("ssn");
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("armed");
    // No stored number: the box shows the SSN's nine digits without dashes, and the copy stays
    // armed.
    QTest::newRow("no certificate number") << "123-45-6789"
                                           << ""
                                           << "123456789" << true;
    // A stored number is shown as it is, and the copy is disarmed.
    QTest::newRow("a certificate number") << "123-45-6789"
                                          << "2345678"
                                          << "2345678" << false;
    // Neither stored: the box stays empty and the copy armed.
    QTest::newRow("neither") << ""
                             << ""
                             << "" << true;
}

void TestEditorBinding::storedSsnWithoutCertificateNumber()
{
    QFETCH(QString, ssn);
    QFETCH(QString, number);
    QFETCH(QString, shown);
    QFETCH(bool, armed);
    cls8710 record;
    record.SSN = ssn;
    record.PilotCertificateNumber = number;
    // Holding a certificate, so the number's section is open in the stored record.
    record.PilotCertificateHold = true;
    // Written straight to the database, bypassing the editor.
    test::storeRecord(f->session().db(), record, f->uid(), QStringLiteral("Stored"));
    // Typing in the number box of the previous application disarmed the copy.
    f->type(f->c().txtD[9], QStringLiteral("x"));
    // Confirms the copy is disarmed before loading, so `armed` below comes from Load8710 alone.
    QVERIFY(!f->editor().ssnCopyArmed());

    f->editor().ResetAllFields();
    f->editor().Load8710(f->uid(), QStringLiteral("Stored"));
    // The SSN box shows the stored text, dashes included.
    QCOMPARE(f->c().txtD[5]->text(), ssn);
    QCOMPARE(f->c().txtD[9]->text(), shown);
    QCOMPARE(f->editor().ssnCopyArmed(), armed);
}

void TestEditorBinding::missingApplicationShowsFreshRecord()
{
    // A title with no stored application; the editor then shows a fresh record, which differs from
    // the emptied state in the checks below.
    f->editor().Load8710(f->uid(), QStringLiteral("No such title"));
    const EditorControls& c = f->c();
    for (QLineEdit* box : c.txtH)
        QVERIFY(!box || box->text() == QLatin1String("0"));
    QCOMPARE(c.txtD[7]->text(), QStringLiteral("0"));
    QCOMPARE(c.txtD[8]->text(), QStringLiteral("0"));
    // A fresh record answers No to the English question, where emptying leaves optEnglish(0)
    // selected.
    QVERIFY(c.optEnglish[1]->isChecked()); // every question "No"
    QVERIFY(c.optSex[0]->isChecked());
    QVERIFY(c.optCFI[3]->isChecked());
    QVERIFY(c.optBasis[5]->isChecked());
    // Emptying selects optNationality(0); a fresh record's empty text selects the other answer.
    QVERIFY(c.optNationality[1]->isChecked()); // an empty text is not the USA
    QVERIFY(c.txtNationality->text().isEmpty());
    QVERIFY(c.cmbMC->currentText().isEmpty());
    for (DateBox* d : {c.gtDOB, c.gtPCdate, c.gtMCdate, c.gtDateFinalConviction, c.gtRatedDate, c.gtDateGraduated,
                       c.gtAirCarrierDate})
        QVERIFY(d->dateText().isEmpty() && !d->hasValidDate());
}

void TestEditorBinding::loadLeavesTitleAndPrintOption()
{
    cls8710 record;
    record.isPrivate = true;
    // Only isPrivate set, written straight to the database.
    test::storeRecord(f->session().db(), record, f->uid(), QStringLiteral("Private"));
    f->editor().setTitle(QStringLiteral("Kept title"));
    f->editor().setTitleOrigin(QStringLiteral("1"));
    f->click(f->c().chkSignature);
    f->editor().Load8710(f->uid(), QStringLiteral("Private"));
    // chkCert(2) is bound to isPrivate in kPairs.
    QVERIFY(f->c().chkCert[2]->isChecked());
    // Load8710 replaces the record's controls but not the title or its origin.
    QCOMPARE(f->editor().title(), QStringLiteral("Kept title"));
    QCOMPARE(f->editor().titleOrigin(), QStringLiteral("1"));
    QVERIFY(f->c().chkSignature->isChecked());
}

void TestEditorBinding::saveWithAndWithoutTitle()
{
    // Blanks around the name are trimmed when collected.
    f->type(f->c().txtD[0], QStringLiteral("  Earhart "));
    // Without a title: collected, not stored.
    const cls8710 record = f->editor().collectRecord();
    QCOMPARE(record.LastName, QStringLiteral("Earhart"));
    // Collecting alone stores nothing: the user still has no stored titles.
    QVERIFY(StoredApplications::formTitles(f->session().db(), f->uid()).isEmpty());
    // With one: stored; again under the same title: replaced.
    f->store(QStringLiteral("Checkride"));
    f->type(f->c().txtD[1], QStringLiteral("Amelia"));
    // Stored again under the same title: still one title, holding the newer first name and the
    // earlier last name.
    f->store(QStringLiteral("Checkride"));
    QCOMPARE(StoredApplications::formTitles(f->session().db(), f->uid()), QStringList{QStringLiteral("Checkride")});
    qint32 uid = f->uid();
    cls8710 stored;
    QVERIFY(test::loadRecord(f->session().db(), stored, uid, QStringLiteral("Checkride")));
    QCOMPARE(stored.FirstName, QStringLiteral("Amelia"));
    QCOMPARE(stored.LastName, QStringLiteral("Earhart"));
}

// Keys typed into an empty date box, then the box is left.
void TestEditorBinding::dateBox_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDate>("date");
    // Each row: the keys typed, the text the box then shows, and the date it yields, an invalid
    // QDate for none.
    QTest::newRow("a date") << "03151990"
                            << "03/15/1990" << QDate(1990, 3, 15);
    QTest::newRow("with separators") << "03/15/1990"
                                     << "03/15/1990" << QDate(1990, 3, 15);
    QTest::newRow("one-digit month") << "3/15/1990"
                                     << "03/15/1990" << QDate(1990, 3, 15);
    QTest::newRow("one-digit month and day") << "3/5/1990"
                                             << "03/05/1990" << QDate(1990, 3, 5);
    // Dashes become slashes and a one-digit day is padded.
    QTest::newRow("dashes") << "12-1-2001"
                            << "12/01/2001" << QDate(2001, 12, 1);
    QTest::newRow("dashes, two digits") << "12-01-2001"
                                        << "12/01/2001" << QDate(2001, 12, 1);
    // A doubled or leading separator is passed over.
    QTest::newRow("separator doubled") << "3//15/1990"
                                       << "03/15/1990" << QDate(1990, 3, 15);
    QTest::newRow("leading separator") << "/3/15/1990"
                                       << "03/15/1990" << QDate(1990, 3, 15);
    // A separator inside the year is dropped.
    QTest::newRow("separator in the year") << "3/15/19/90"
                                           << "03/15/1990" << QDate(1990, 3, 15);
    QTest::newRow("leap day") << "02292000"
                              << "02/29/2000" << QDate(2000, 2, 29);
    // An impossible day is shown as typed but yields no date.
    QTest::newRow("no such day") << "2/30/2001"
                                 << "02/30/2001" << QDate();
    QTest::newRow("no such day, digits") << "02302020"
                                         << "02/30/2020" << QDate();
    QTest::newRow("month 13") << "13/01/2000"
                              << "13/01/2000" << QDate();
    QTest::newRow("day 0") << "3/0/2000"
                           << "03/00/2000" << QDate();
    // A two-digit year is not completed, so no date.
    QTest::newRow("two-digit year") << "3/15/90"
                                    << "03/15/90" << QDate();
    // The separators are shown with nothing between them.
    QTest::newRow("month only") << "3/"
                                << "03//" << QDate();
    QTest::newRow("incomplete") << "0315"
                                << "03/15/" << QDate();
    // Letters are not taken, so the box stays empty and is not flagged as not a date.
    QTest::newRow("letters refused") << "ab"
                                     << "" << QDate();
    // Once the stored "no date": a date like any other.
    QTest::newRow("30 January 1980") << "1/30/1980"
                                     << "01/30/1980" << QDate(1980, 1, 30);
}

void TestEditorBinding::dateBox()
{
    QFETCH(QString, typed);
    QFETCH(QString, text);
    QFETCH(QDate, date);
    // The date of birth box, collected as DateOfBirth.
    DateBox* box = f->c().gtDOB;
    f->type(box, typed);
    QCOMPARE(box->dateText(), text);
    QCOMPARE(box->hasValidDate(), date.isValid());
    QCOMPARE(box->date(), date);
    // Saved: the date, or no date when the box holds none.
    QCOMPARE(f->editor().collectRecord().DateOfBirth, date);

    // Left: a box holding something that is not a date says so, plainly.
    const bool notADate = !text.isEmpty() && !date.isValid();
    QCOMPARE(box->holdsNotADate(), notADate);
    // Not shown while the box still has focus.
    QVERIFY(!box->showsNotADate());
    // Moving focus to another box is what "leaving" the box means here.
    f->c().txtD[6]->setFocus();
    QVERIFY(!box->hasFocus());
    QCOMPARE(box->showsNotADate(), notADate);
    QCOMPARE(box->toolTip(), notADate ? DateBox::notADateHint() : QString());
    // A style sheet is set only while the box is flagged.
    QCOMPARE(box->styleSheet().isEmpty(), !notADate);
    if (notADate) {
        // Emptied again, the box is plain again at once.
        f->erase(box);
        QVERIFY(!box->showsNotADate());
        QVERIFY(box->toolTip().isEmpty() && box->styleSheet().isEmpty());
    }

    // Set by code and emptied.
    box->setDate(QDate(1971, 12, 1));
    QCOMPARE(box->dateText(), QStringLiteral("12/01/1971"));
    // An invalid QDate empties the box.
    box->setDate(QDate());
    QCOMPARE(box->dateText(), QString());
    box->setDate(QDate(1980, 1, 30));
    QCOMPARE(box->dateText(), QStringLiteral("01/30/1980"));
    box->setDate(QDate(1971, 12, 1));
    // clearDate leaves no valid date either.
    box->clearDate();
    QVERIFY(!box->hasValidDate());
}

// A date pasted whole goes in as that date.
void TestEditorBinding::dateBoxPaste_data()
{
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QDate>("date");
    QTest::newRow("one-digit month") << "3/15/1990" << QDate(1990, 3, 15);
    // Blanks and the newline around the date are passed over.
    QTest::newRow("dashes, blanks around") << " 12-1-2001\n" << QDate(2001, 12, 1);
    // Eight digits read as month, day and year.
    QTest::newRow("eight digits") << "07241897" << QDate(1897, 7, 24);
    // An impossible date goes in as text that is not a date.
    QTest::newRow("not a date") << "2/30/2001" << QDate();
}

void TestEditorBinding::dateBoxPaste()
{
    QFETCH(QString, clipboard);
    QFETCH(QDate, date);
    DateBox* box = f->c().gtDOB;
    // Made visible so the box can take keyboard focus for the key click.
    f->reveal(box);
    box->setFocus();
    QGuiApplication::clipboard()->setText(clipboard);
    // Cleared first, so the check below proves the paste alone set it.
    f->session().unsavedChanges = false;
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(box->date(), date);
    QVERIFY(f->session().unsavedChanges);
    if (date.isValid())
        QCOMPARE(box->dateText(), date.toString(DateBox::format()));
    else
        QVERIFY2(box->holdsNotADate(), qPrintable(box->displayText()));
}

// A date typed over the one the box shows, the box entered as the user
// enters it.
void TestEditorBinding::dateTypedOverStoredOne_data()
{
    // How the box is entered ("click", "tab" or "start"), the keys typed, and the date expected.
    QTest::addColumn<QString>("entered");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QDate>("date");
    QTest::newRow("clicked, separators") << "click"
                                         << "3/15/1990" << QDate(1990, 3, 15);
    QTest::newRow("clicked, eight digits") << "click"
                                           << "03151990" << QDate(1990, 3, 15);
    QTest::newRow("tabbed into") << "tab"
                                 << "3/5/1990" << QDate(1990, 3, 5);
    // The cursor put back at the start (a second click): a separator after
    // one digit makes that part the one digit.
    QTest::newRow("cursor at the start") << "start"
                                         << "3/5/1990" << QDate(1990, 3, 5);
}

void TestEditorBinding::dateTypedOverStoredOne()
{
    QFETCH(QString, entered);
    QFETCH(QString, typed);
    QFETCH(QDate, date);
    DateBox* box = f->c().gtDOB;
    f->reveal(box);
    // A date already shown, which the typing must replace entirely.
    box->setDate(QDate(1985, 12, 21));
    if (entered == QLatin1String("tab")) {
        // Focus goes to the widget before the box, then Tab moves it in, as a keyboard user enters
        // the box.
        box->previousInFocusChain()->setFocus();
        QTRY_VERIFY(!box->hasFocus());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    } else {
        // Clicked near the right edge, at half height, as a user would click into the shown date.
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->width() - 4, box->height() / 2));
    }
    QTRY_VERIFY(box->hasFocus());
    QTest::qWait(1); // the selection follows the focus after the click
    if (entered == QLatin1String("start"))
        box->setCursorPosition(0);
    QTest::keyClicks(box, typed);
    // The typed date must replace the old one, not merge with it.
    QCOMPARE(box->dateText(), date.toString(DateBox::format()));
    QCOMPARE(f->editor().collectRecord().DateOfBirth, date);
}

// Numbers put into the boxes by code are read the lenient way (the whole
// tables of those readings are in tst_numbertext): one row for each
// kind of box shows that the box's value goes through its reading.
void TestEditorBinding::numbersPutInByCode_data()
{
    // The box's name, the text put in by code, and the number the record must hold.
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("stored");
    // Whole numbers (the boxes hold 3 characters): halves go to the even
    // neighbour.
    QTest::newRow("height 7.5") << "txtD(7)"
                                << "7.5" << 8.0;
    // The blank inside is passed over, giving 18.
    QTest::newRow("weight, blank inside") << "txtD(8)"
                                          << "1 8" << 18.0;
    // Hours.
    QTest::newRow("hours beyond double") << "txtH(0)"
                                         << "9e999" << std::numeric_limits<double>::max();
}

void TestEditorBinding::numbersPutInByCode()
{
    QFETCH(QString, box);
    QFETCH(QString, text);
    QFETCH(double, stored);
    // QLineEdit::setText does not validate its text, so the box's input rules are bypassed and
    // only the lenient reading applies.
    qobject_cast<QLineEdit*>(f->control(box))->setText(text);
    const cls8710 record = f->editor().collectRecord();
    // Picks the member bound to the row's box.
    const double value = box == QLatin1String("txtD(7)")   ? record.Height
                         : box == QLatin1String("txtD(8)") ? record.Weight
                                                           : record.Airplane_Total;
    QCOMPARE(value, stored);
}

void TestEditorBinding::numbersBeyondRangeStillSave()
{
    // Beyond Height's 16-bit range, stored as 32767.
    f->c().txtD[7]->setText(QStringLiteral("1e9"));
    // Beyond double's range in the negative, stored as the lowest double.
    f->c().txtH[0]->setText(QStringLiteral("-9e999"));
    // The store must succeed despite both values.
    f->store(QStringLiteral("Huge"));
    qint32 uid = f->uid();
    cls8710 stored;
    QVERIFY(test::loadRecord(f->session().db(), stored, uid, QStringLiteral("Huge")));
    QCOMPARE(stored.Height, qint16(32767));
    QCOMPARE(stored.Airplane_Total, std::numeric_limits<double>::lowest());
}

// Hours typed key by key, saved and opened again: the box takes only what it
// can show again, so the value opened is the value typed.
void TestEditorBinding::hoursReopenUnchanged_data()
{
    // What is typed key by key, and what the box keeps.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("taken");
    QTest::newRow("five decimals") << ".12345"
                                   << ".12345";
    // A sixth decimal is not taken.
    QTest::newRow("six decimals") << ".123456"
                                  << ".12345";
    // The sixth decimal "1" is refused, leaving five zeros.
    QTest::newRow("a millionth") << ".000001"
                                 << ".00000";
    QTest::newRow("a hundred-thousandth") << "0.00001"
                                          << "0.00001";
    QTest::newRow("seven digits") << "1234567"
                                  << "1234567";
    QTest::newRow("two decimals") << "9999.99"
                                  << "9999.99";
    QTest::newRow("trailing zero") << "12.50"
                                   << "12.50";
    QTest::newRow("leading zeros") << "0001.5"
                                   << "0001.5";
}

void TestEditorBinding::hoursReopenUnchanged()
{
    QFETCH(QString, typed);
    QFETCH(QString, taken);
    QLineEdit* box = f->c().txtH[0];
    // Typed key by key, so the box's input rules decide what it keeps.
    f->type(box, typed);
    QCOMPARE(box->text(), taken);
    const double value = f->editor().collectRecord().Airplane_Total;
    // The collected value is the lenient reading of the kept text.
    QCOMPARE(value, LenientNumber(taken));

    f->store(QStringLiteral("Hours"));
    f->editor().ResetAllFields();
    f->editor().Load8710(f->uid(), QStringLiteral("Hours"));
    // Compared as numbers, since the reloaded text may be written differently, e.g. without a
    // trailing zero.
    QCOMPARE(LenientNumber(box->text()), value);
    QCOMPARE(f->editor().collectRecord().Airplane_Total, value);
}

// Values stored longer than their box holds (before the boxes' limits, or by
// another program) open whole and are saved again whole; emptying gives the
// box its own limit back.
void TestEditorBinding::longValuesOpenWhole_data()
{
    // Each text is longer than its box's maxLength, as the test checks before storing.
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("member");
    QTest::addColumn<QString>("text");
    QTest::newRow("last name") << "txtD(0)"
                               << "LastName"
                               << "Featherstonehaugh-Cholmondeley-Smythe";
    QTest::newRow("first name") << "txtD(1)"
                                << "FirstName"
                                << "Maximiliana Genoveva Philippa Augusta";
    QTest::newRow("certificate number") << "txtD(9)"
                                        << "PilotCertificateNumber"
                                        << "1234567890123456789012345";
    QTest::newRow("nationality") << "txtNationality"
                                 << "Nationality"
                                 << "United Kingdom of Great Britain and NI";
    // Stored as a double; its text is longer than the hours box holds.
    QTest::newRow("hours") << "txtH(0)"
                           << "Airplane_Total"
                           << "0.123456";
}

void TestEditorBinding::longValuesOpenWhole()
{
    QFETCH(QString, control);
    QFETCH(QString, member);
    QFETCH(QString, text);
    auto* box = qobject_cast<QLineEdit*>(f->control(control));
    QVERIFY(box);
    // Kept to check that emptying restores it.
    const int limit = box->maxLength();
    QVERIFY(text.size() > limit);

    const cls8710::Field* field = cls8710::field(member);
    cls8710 stored;
    // Holding a certificate, so the certificate number row's section is open and the number is
    // loaded.
    stored.PilotCertificateHold = true;
    // Hours members take the number the text reads as; the others take the text itself.
    stored.setValue(*field, field->kind == cls8710::Kind::Hours ? QVariant(text.toDouble()) : QVariant(text));
    // Written straight to the database, past the boxes' limits.
    test::storeRecord(f->session().db(), stored, f->uid(), QStringLiteral("Long"));
    f->editor().Load8710(f->uid(), QStringLiteral("Long"));
    // Opened whole, not cut at the box's limit.
    QCOMPARE(box->text(), text);
    // Collected again, the member equals what was stored, so saving keeps it whole.
    QCOMPARE(f->editor().collectRecord().value(*field), stored.value(*field));

    f->editor().ResetAllFields();
    QCOMPARE(box->maxLength(), limit);
    // The applicant's names from the applicant list open whole too.
    if (member == QLatin1String("FirstName")) {
        // With the long text as the second name, the first-name box must show it whole.
        f->editor().setApplicantNames(QStringLiteral("Lee"), text, QString());
        QCOMPARE(box->text(), text);
    }
}

// Creates the application object the widgets need and runs every test slot in order.
QTEST_MAIN(TestEditorBinding)
#include "tst_editor_binding.moc"
