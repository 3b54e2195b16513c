#include "print/FillForm.h"

#include "print/PrintedValues.h"
#include "print/TemplateInstance.h"
#include "store/cls8710.h"

#include <iterator>

namespace velarin {

namespace {

struct MarkRule
{
    const char* label;
    bool cls8710::*member;
};

// Section I marks in the order they are written.
const MarkRule kSectionOneMarks[] = {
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
};

struct HoursCell
{
    int row; // 0 airplane … 5 ground trainers
    const char* label;
    double cls8710::*member;
};

#define VELARIN_SPLIT_ROW(N, L, C)                                                                                \
    {N, L "1", &cls8710::C##_Total}, {N, L "2", &cls8710::C##_Instructio}, {N, L "3", &cls8710::C##_Solo},       \
        {N, L "4p", &cls8710::C##_PIC}, {N, L "4s", &cls8710::C##_SIC},                                           \
        {N, L "5", &cls8710::C##_XC_Instruction}, {N, L "6", &cls8710::C##_XC_Solo},                              \
        {N, L "7p", &cls8710::C##_XC_PIC}, {N, L "7s", &cls8710::C##_XC_SIC}, {N, L "8", &cls8710::C##_Instrument}, \
        {N, L "9", &cls8710::C##_NightInstruction}, {N, L "10", &cls8710::C##_NightTakeOffLanding},               \
        {N, L "11p", &cls8710::C##_NightPIC}, {N, L "11s", &cls8710::C##_NightSIC},                               \
        {N, L "12p", &cls8710::C##_NightTakeOffLandingPIC}, {N, L "12s", &cls8710::C##_NightTakeOffLandingSIC}

// The cells of the pilot-time table, row by row in the order they are written.
const HoursCell kHoursCells[] = {
    VELARIN_SPLIT_ROW(0, "a", Airplane),
    VELARIN_SPLIT_ROW(1, "r", Rotorcraft),
    VELARIN_SPLIT_ROW(2, "p", PoweredLift),
    {3, "g1", &cls8710::Glider_Total},
    {3, "g2", &cls8710::Glider_Instructio},
    {3, "g3", &cls8710::Glider_Solo},
    {3, "g4", &cls8710::Glider_PIC},
    {3, "g5", &cls8710::Glider_XC_Instruction},
    {3, "g6", &cls8710::Glider_XC_Solo},
    {3, "g7", &cls8710::Glider_XC_PIC},
    {3, "g13", &cls8710::Glider_NumberFlights},
    {3, "g14", &cls8710::Glider_NumberAeroTows},
    {3, "g15", &cls8710::Glider_NumberGroundLaunches},
    {3, "g16", &cls8710::Glider_NumberPoweredLaunches},
    {4, "l1", &cls8710::LighterThanAir_Total},
    {4, "l2", &cls8710::LighterThanAir_Instructio},
    {4, "l3", &cls8710::LighterThanAir_Solo},
    {4, "l4", &cls8710::LighterThanAir_PIC},
    {4, "l5", &cls8710::LighterThanAir_XC_Instruction},
    {4, "l6", &cls8710::LighterThanAir_XC_Solo},
    {4, "l7", &cls8710::LighterThanAir_XC_PIC},
    {4, "l8", &cls8710::LighterThanAir_Instrument},
    {4, "l9", &cls8710::LighterThanAir_NightInstruction},
    {4, "l10", &cls8710::LighterThanAir_NightTakeOffLanding},
    {4, "l13", &cls8710::LighterThanAir_NumberFlights},
    {5, "s2", &cls8710::Simulator_Instructio},
    {5, "s8", &cls8710::Simulator_Instrument},
    {5, "d2", &cls8710::TrainingDevice_Instructio},
    {5, "d8", &cls8710::TrainingDevice_Instrument},
    {5, "c2", &cls8710::PCATD_Instructio},
    {5, "c8", &cls8710::PCATD_Instrument},
};
#undef VELARIN_SPLIT_ROW
static_assert(std::size(kHoursCells) == 76);

// Cells of one table row stand on the line of the group's first cell. Each
// line lists the first cell, then the cells given its Top.
const char* const kLevelGroups[][11] = {
    {"a1", "a2", "a3", "a5", "a6", "a8", "a9", "a10"},
    {"a4p", "a7p", "a11p", "a12p"},
    {"a4s", "a7s", "a11s", "a12s"},
    {"r1", "r2", "r3", "r5", "r6", "r8", "r9", "r10"},
    {"r4p", "r7p", "r11p", "r12p"},
    {"r4s", "r7s", "r11s", "r12s"},
    {"p1", "p2", "p3", "p5", "p6", "p8", "p9", "p10"},
    {"p4p", "p7p", "p11p", "p12p"},
    {"p4s", "p7s", "p11s", "p12s"},
    {"g1", "g2", "g3", "g4", "g5", "g6", "g7", "g13", "g14", "g15", "g16"},
    {"l1", "l2", "l3", "l4", "l5", "l6", "l7", "l13", "l8", "l9", "l10"},
    {"s2", "s8"},
    {"d2", "d8"},
    {"c2", "c8"},
};

QString L(const char* name) { return QString::fromLatin1(name); }

} // namespace

void FillForm(cls8710& r, TemplateInstance& page, const FillOptions& options)
{
    auto mark = [&page](const char* label, bool shown) { page.setVisible(L(label), shown); };
    auto text = [&page](const char* label, const QString& value) { page.setText(L(label), value); };
    using PrintedValues::date;

    // Section I
    for (const MarkRule& m : kSectionOneMarks)
        mark(m.label, r.*m.member);
    text("I_24", r.SomeCertificate);
    mark("I_25", r.isOther);
    text("I_26", r.OtherIs);

    // Personal block
    text("Label297", PrintedValues::applicantName(r.LastName, r.FirstName, r.MiddleName));
    text("Label298", r.SSN);
    text("Label299", date(r.DateOfBirth));
    text("Label300", r.PlaceOfBirth);
    text("Label301", r.Address);
    const bool usa = cls8710::isUSA(r.Nationality);
    mark("Label279", usa);
    mark("Label280", !usa);
    text("Label408", usa ? QString() : r.Nationality);
    mark("Label281", r.English);
    mark("Label282", !r.English);
    text("Label302", r.CityStateZip);
    text("Label315", PrintedValues::wholeNumber(r.Height));
    text("Label316", PrintedValues::wholeNumber(r.Weight));
    text("Label317", r.Hair);
    text("Label318", r.Eyes);
    mark("Label283", !r.isFemale);
    mark("Label284", r.isFemale);
    mark("Label285", r.PilotCertificateHold);
    mark("Label286", !r.PilotCertificateHold);
    text("Label319", r.PilotCertificateGrade);
    text("Label320", r.PilotCertificateNumber);
    text("Label321", date(r.PilotCertificateDateIssued));
    mark("Label287", r.MedicalCertificateHold);
    mark("Label289", !r.MedicalCertificateHold);
    text("Label322", PrintedValues::medicalClass(r.MedicalCertificateClass));
    text("Label323", date(r.MedicalCertificateDateIssued));
    text("Label324", r.MedicalCertificateExaminer);
    mark("Label290", r.ConvictedDrugs);
    mark("Label291", !r.ConvictedDrugs);
    text("Label325", date(r.ConvictedDrugsFinalDate));

    // Section II
    mark("Label303", r.isA);
    mark("Label304", r.isB);
    mark("Label305", r.isC);
    mark("Label306", r.isD);
    mark("Label307", r.isE);
    text("Label327", r.A_AircraftToBeUsed);
    text("Label328", r.A_TotalTimeInThisAircraft);
    text("Label329", r.A_PilotInCommand);
    text("Label330", r.B_Service);
    text("Label331", date(r.B_DateRated));
    text("Label332", r.B_RankAndServiceNumber);
    text("Label333", r.B_MilitaryTypesPIC);
    text("Label444", r.B_MilitaryTypesInstrument);

    // Signature date
    mark("Label500", true);
    text("Label500", QString());
    if (options.signatureDate)
        text("Label500", PrintedValues::today());

    text("Label334", r.C_TrainingAgency);
    text("Label335", r.C_CertificationNumber);
    text("Label336", r.C_Curriculum);
    text("Label337", date(r.C_DateGraduated));
    text("Label338", r.D_Country);
    text("Label339", r.D_Grade);
    text("Label340", r.D_Number);
    text("Label342", r.D_Ratings);
    text("Label343", r.E_AirCarrier);
    text("Label344", date(r.E_Date));
    text("Label345", r.E_WhichCurriculum);
    mark("Label308", r.E_isInitial);
    mark("Label309", r.E_isUpgrade);
    mark("Label310", r.E_isTransition);

    // Section III, row by row; a row's zeros are blanked as soon as it is written.
    const auto* cell = std::begin(kHoursCells);
    while (cell != std::end(kHoursCells)) {
        const auto* rowEnd = cell;
        while (rowEnd != std::end(kHoursCells) && rowEnd->row == cell->row)
            ++rowEnd;
        for (const auto* c = cell; c != rowEnd; ++c)
            text(c->label, PrintedValues::hours(r.*c->member));
        for (const auto* c = cell; c != rowEnd; ++c)
            if (page.text(L(c->label)) == QLatin1String("0"))
                text(c->label, QString());
        cell = rowEnd;
    }

    // Section IV
    mark("Label311", r.HaveFailed);
    mark("Label312", !r.HaveFailed);

    // One line per table row
    for (const auto& group : kLevelGroups) {
        const int top = page.top(L(group[0]));
        for (std::size_t i = 1; i < std::size(group) && group[i]; ++i)
            page.setTop(L(group[i]), top);
    }
}

} // namespace velarin
