/*
 * Copies one cls8710 record onto a form page, where every printed item is found by its label name.
 * Four tables tie labels to record members through pointers to members: X marks, plain texts,
 * dates and 16-bit numbers. FillForm walks those tables first, then composes the name, the
 * citizenship pair, the signature date and the Section III hours. It finishes by lining up each
 * hours line's Top, after all text has been written.
 */
#include "print/FillForm.h"

#include "print/PrintedValues.h"
#include "print/TemplateInstance.h"
#include "record/HoursTable.h"
#include "record/cls8710.h"

#include <map>

namespace velarin {

namespace {

// An X mark, shown when its member holds `shownWhen`.
struct MarkRule
{
    const char* label;
    bool cls8710::*member;
    // Lets one member drive both halves of a pair. A true member shows the entry with the default
    // and hides its partner, which holds false here.
    bool shownWhen = true;
};

// Yes/No and Male/Female pairs list the same member twice with opposite shownWhen, so exactly one
// box of each pair is marked.
const MarkRule kMarks[] = {
    // Section I: the certificate or rating applied for
    {"I_1", &cls8710::isStudent},
    {"I_2", &cls8710::isRecreational},
    {"I_3", &cls8710::isPrivate},
    {"I_4", &cls8710::isCommercial},
    {"I_5", &cls8710::isAirlineTransport},
    {"I_6", &cls8710::isInstrument},
    {"I_7", &cls8710::isAdditionalAircraftRating},
    {"I_8", &cls8710::isAirplaneSingleEngine},
    {"I_9", &cls8710::isAirplaneMultiEngine},
    {"I_10", &cls8710::isRotorcraft},
    {"I_11", &cls8710::isBalloon},
    {"I_12", &cls8710::isAirship},
    {"I_13", &cls8710::isGlider},
    {"I_14", &cls8710::isPoweredLift},
    {"I_15", &cls8710::isFlightInstructor},
    {"I_16", &cls8710::isFlightInstructorInitial},
    {"I_17", &cls8710::isFlightInstructorRenewal},
    {"I_18", &cls8710::isFlightInstructorReinstatement},
    {"I_19", &cls8710::isAdditionalInstructorRating},
    {"I_20", &cls8710::isGroundInstructor},
    {"I_21", &cls8710::isMedicalFlightTest},
    {"I_22", &cls8710::isReexamination},
    {"I_23", &cls8710::isReissueanceofSomeCertificate},
    {"I_25", &cls8710::isOther},
    // The personal block's pairs: Yes / No, Male / Female
    {"Label281", &cls8710::English},
    {"Label282", &cls8710::English, false},
    {"Label283", &cls8710::isFemale, false},
    {"Label284", &cls8710::isFemale},
    {"Label285", &cls8710::PilotCertificateHold},
    {"Label286", &cls8710::PilotCertificateHold, false},
    {"Label287", &cls8710::MedicalCertificateHold},
    {"Label289", &cls8710::MedicalCertificateHold, false},
    {"Label290", &cls8710::ConvictedDrugs},
    {"Label291", &cls8710::ConvictedDrugs, false},
    // Section II: the basis, and the air carrier's curriculum
    {"Label303", &cls8710::isA},
    {"Label304", &cls8710::isB},
    {"Label305", &cls8710::isC},
    {"Label306", &cls8710::isD},
    {"Label307", &cls8710::isE},
    {"Label308", &cls8710::E_isInitial},
    {"Label309", &cls8710::E_isUpgrade},
    {"Label310", &cls8710::E_isTransition},
    // Section IV: Yes / No
    {"Label311", &cls8710::HaveFailed},
    {"Label312", &cls8710::HaveFailed, false},
};

// A text printed as stored.
struct TextRule
{
    const char* label;
    QString cls8710::*member;
};

const TextRule kTexts[] = {
    {"I_24", &cls8710::SomeCertificate},
    {"I_26", &cls8710::OtherIs},
    {"Label298", &cls8710::SSN},
    {"Label300", &cls8710::PlaceOfBirth},
    {"Label301", &cls8710::Address},
    {"Label302", &cls8710::CityStateZip},
    {"Label317", &cls8710::Hair},
    {"Label318", &cls8710::Eyes},
    {"Label319", &cls8710::PilotCertificateGrade},
    {"Label320", &cls8710::PilotCertificateNumber},
    {"Label324", &cls8710::MedicalCertificateExaminer},
    {"Label327", &cls8710::A_AircraftToBeUsed},
    {"Label328", &cls8710::A_TotalTimeInThisAircraft},
    {"Label329", &cls8710::A_PilotInCommand},
    {"Label330", &cls8710::B_Service},
    {"Label332", &cls8710::B_RankAndServiceNumber},
    {"Label333", &cls8710::B_MilitaryTypesPIC},
    {"Label444", &cls8710::B_MilitaryTypesInstrument},
    {"Label334", &cls8710::C_TrainingAgency},
    {"Label335", &cls8710::C_CertificationNumber},
    {"Label336", &cls8710::C_Curriculum},
    {"Label338", &cls8710::D_Country},
    {"Label339", &cls8710::D_Grade},
    {"Label340", &cls8710::D_Number},
    {"Label342", &cls8710::D_Ratings},
    {"Label343", &cls8710::E_AirCarrier},
    {"Label345", &cls8710::E_WhichCurriculum},
};

// A date in the printed date form.
struct DateRule
{
    const char* label;
    QDate cls8710::*member;
};

const DateRule kDates[] = {
    {"Label299", &cls8710::DateOfBirth},
    {"Label321", &cls8710::PilotCertificateDateIssued},
    {"Label323", &cls8710::MedicalCertificateDateIssued},
    {"Label325", &cls8710::ConvictedDrugsFinalDate},
    {"Label331", &cls8710::B_DateRated},
    {"Label337", &cls8710::C_DateGraduated},
    {"Label344", &cls8710::E_Date},
};

// A 16-bit number in its printed form.
struct NumberRule
{
    const char* label;
    qint16 cls8710::*member;
    // Turns the stored number into the text printed. It takes an int, so the qint16 member is
    // widened first.
    QString (*form)(int);
};

const NumberRule kNumbers[] = {
    {"Label315", &cls8710::Height, PrintedValues::wholeNumber},
    {"Label316", &cls8710::Weight, PrintedValues::wholeNumber},
    {"Label322", &cls8710::MedicalCertificateClass, PrintedValues::medicalClass},
};

QString L(const char* name) { return QString::fromLatin1(name); }

} // namespace

// r is taken as non-const because isUSA normalises Nationality in place.
void FillForm(cls8710& r, TemplateInstance& page, const FillOptions& options)
{
    auto mark = [&page](const char* label, bool shown) { page.setVisible(L(label), shown); };
    auto text = [&page](const char* label, const QString& value) { page.setText(L(label), value); };

    // A mark is visible when its member equals shownWhen. With English false, Label281 is hidden
    // (false != true) and Label282 is shown (false == false).
    for (const MarkRule& m : kMarks)
        mark(m.label, r.*m.member == m.shownWhen);
    for (const TextRule& t : kTexts)
        text(t.label, r.*t.member);
    for (const DateRule& d : kDates)
        text(d.label, PrintedValues::date(r.*d.member));
    for (const NumberRule& n : kNumbers)
        text(n.label, n.form(r.*n.member));

    // Item A, composed of the three names
    text("Label297", PrintedValues::applicantName(r.LastName, r.FirstName, r.MiddleName));

    // Citizenship: USA, or Other with the nationality written out
    const bool usa = cls8710::isUSA(r.Nationality);
    // isUSA upper-cases and trims r.Nationality before answering. The Other line below therefore
    // prints the normalised text, and the record keeps that normalised value.
    mark("Label279", usa);
    mark("Label280", !usa);
    // The nationality line stays blank for USA, so no stale value from an earlier fill remains on
    // the page.
    text("Label408", usa ? QString() : r.Nationality);

    // Signature date
    mark("Label500", true);
    // The box is made visible first, so without options.signatureDate it is still shown but holds
    // empty text.
    text("Label500", options.signatureDate ? PrintedValues::today() : QString());

    // Section III, row by row; a row's zeros are blanked as soon as it is written.
    for (int row = 0; row < HoursTable::TabCount; ++row) {
        // Each row's boxes must all be written before the zero check below, since that check reads
        // the page back.
        for (const HoursTable::Box& b : HoursTable::boxes())
            if (b.tab == row)
                text(b.cell, PrintedValues::hours(r.*b.member));
        // A box whose printed hours read exactly "0" is cleared. Any other text, such as "0.5",
        // stays.
        for (const HoursTable::Box& b : HoursTable::boxes())
            if (b.tab == row && page.text(L(b.cell)) == QLatin1String("0"))
                text(b.cell, QString());
    }

    // One line per table row: every cell of a line takes the Top of the
    // line's first cell.
    std::map<HoursTable::Line, int> lineTops;
    // This runs after all text is set, and each box is visited in the order boxes() returns.
    for (const HoursTable::Box& b : HoursTable::boxes()) {
        // try_emplace inserts only on the first box of a line, and that box's own Top becomes the
        // line's Top. page.top is still called for every box, even when nothing is inserted. For
        // example, if boxes P (Top 120) and Q (Top 123) share a line, P stores 120 and Q is moved
        // to 120.
        const auto [line, first] = lineTops.try_emplace(b.line, page.top(L(b.cell)));
        // A box that did not insert is a later box of an existing line, so it takes the stored
        // Top.
        if (!first)
            page.setTop(L(b.cell), line->second);
    }
}

} // namespace velarin
