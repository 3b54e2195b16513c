#include "print/FillForm.h"

#include "print/PrintedValues.h"
#include "print/TemplateInstance.h"
#include "store/HoursTable.h"
#include "store/cls8710.h"
#include "util/Clock.h"

#include <map>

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
        text("Label500", Clock::instance().today().toString(QStringLiteral("MM-dd-yyyy")));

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
    for (int row = 0; row < HoursTable::TabCount; ++row) {
        for (const HoursTable::Box& b : HoursTable::boxes())
            if (b.tab == row)
                text(b.cell, PrintedValues::hours(r.*b.member));
        for (const HoursTable::Box& b : HoursTable::boxes())
            if (b.tab == row && page.text(L(b.cell)) == QLatin1String("0"))
                text(b.cell, QString());
    }

    // Section IV
    mark("Label311", r.HaveFailed);
    mark("Label312", !r.HaveFailed);

    // One line per table row: every cell of a line takes the Top of the
    // line's first cell.
    std::map<HoursTable::Line, int> lineTops;
    for (const HoursTable::Box& b : HoursTable::boxes()) {
        const auto [line, first] = lineTops.try_emplace(b.line, page.top(L(b.cell)));
        if (!first)
            page.setTop(L(b.cell), line->second);
    }
}

} // namespace velarin
