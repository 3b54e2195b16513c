#include "support/Side1Layout.h"

#include <stdexcept>

namespace velarin::test::Side1Layout {

const QList<Mark>& marks()
{
    static const QList<Mark> list = {
        {"I_1", 2850, 1650, 150, "isStudent", false},
        {"I_2", 4020, 1650, 150, "isRecreational", false},
        {"I_3", 5550, 1650, 150, "isPrivate", false},
        {"I_4", 6630, 1650, 150, "isCommercial", false},
        {"I_5", 7890, 1650, 150, "isAirlineTransport", false},
        {"I_6", 9600, 1650, 150, "isInstrument", false},
        {"I_7", 840, 1860, 150, "isAdditionalAircraftRating", false},
        {"I_8", 2850, 1860, 150, "isAirplaneSingleEngine", false},
        {"I_9", 4860, 1860, 150, "isAirplaneMultiEngine", false},
        {"I_10", 6630, 1860, 150, "isRotorcraft", false},
        {"I_11", 7890, 1860, 150, "isBalloon", false},
        {"I_12", 8790, 1860, 150, "isAirship", false},
        {"I_13", 9600, 1860, 150, "isGlider", false},
        {"I_14", 10350, 1860, 150, "isPoweredLift", false},
        {"I_15", 840, 2070, 150, "isFlightInstructor", false},
        {"I_16", 2280, 2070, 0, "isFlightInstructorInitial", false},
        {"I_17", 3030, 2070, 0, "isFlightInstructorRenewal", false},
        {"I_18", 4020, 2070, 0, "isFlightInstructorReinstatement", false},
        {"I_19", 5460, 2070, 150, "isAdditionalInstructorRating", false},
        {"I_20", 7890, 2070, 150, "isGroundInstructor", false},
        {"I_21", 840, 2280, 150, "isMedicalFlightTest", false},
        {"I_22", 2850, 2280, 150, "isReexamination", false},
        {"I_23", 4830, 2280, 150, "isReissueanceofSomeCertificate", false},
        {"I_25", 8790, 2280, 150, "isOther", false},
        {"Label279", 5730, 3210, 180, "Nationality", false},
        {"Label280", 6870, 3210, 180, "Nationality", true},
        {"Label281", 10350, 3210, 180, "English", false},
        {"Label282", 11040, 3210, 180, "English", true},
        {"Label283", 10860, 3540, 150, "isFemale", true},
        {"Label284", 10860, 3690, 150, "isFemale", false},
        {"Label285", 3720, 4170, 180, "PilotCertificateHold", false},
        {"Label286", 4560, 4170, 180, "PilotCertificateHold", true},
        {"Label287", 2490, 4410, 180, "MedicalCertificateHold", false},
        {"Label289", 2490, 4620, 180, "MedicalCertificateHold", true},
        {"Label290", 6600, 5130, 180, "ConvictedDrugs", false},
        {"Label291", 7920, 5130, 180, "ConvictedDrugs", true},
        {"Label303", 870, 5670, 180, "isA", false},
        {"Label304", 870, 6120, 180, "isB", false},
        {"Label305", 870, 7050, 180, "isC", false},
        {"Label306", 870, 7950, 180, "isD", false},
        {"Label307", 870, 8910, 180, "isE", false},
        {"Label308", 8010, 9330, 180, "E_isInitial", false},
        {"Label309", 9120, 9330, 180, "E_isUpgrade", false},
        {"Label310", 10260, 9330, 180, "E_isTransition", false},
        {"Label311", 5160, 13740, 180, "HaveFailed", false},
        {"Label312", 6510, 13740, 180, "HaveFailed", true},
    };
    return list;
}

const QList<Field>& textFields()
{
    static const QList<Field> list = {
        {"I_24", 6090, 2280, 1230, 180, 'l', "SomeCertificate"},
        {"I_26", 9450, 2280, 2070, 180, 'l', "OtherIs"},
        {"Label297", 870, 2760, 4680, 180, 'l', "name"},
        {"Label298", 5700, 2760, 1920, 180, 'c', "SSN"},
        {"Label299", 7740, 2760, 1740, 180, 'c', "DateOfBirth"},
        {"Label300", 9540, 2760, 1980, 180, 'c', "PlaceOfBirth"},
        {"Label301", 870, 3240, 4680, 180, 'l', "Address"},
        {"Label408", 7440, 3210, 1350, 180, 'l', "Nationality"},
        {"Label302", 870, 3690, 4650, 180, 'l', "CityStateZip"},
        {"Label315", 5730, 3690, 780, 180, 'r', "Height"},
        {"Label316", 6960, 3690, 660, 180, 'r', "Weight"},
        {"Label317", 8040, 3690, 1080, 180, 'c', "Hair"},
        {"Label318", 9210, 3690, 1020, 180, 'c', "Eyes"},
        {"Label319", 5700, 4200, 2310, 180, 'c', "PilotCertificateGrade"},
        {"Label320", 8070, 4200, 1860, 180, 'c', "PilotCertificateNumber"},
        {"Label321", 10050, 4200, 1380, 180, 'c', "PilotCertificateDateIssued"},
        {"Label322", 3330, 4650, 2280, 180, 'c', "MedicalCertificateClass"},
        {"Label323", 5760, 4650, 2190, 180, 'c', "MedicalCertificateDateIssued"},
        {"Label324", 8100, 4650, 3330, 180, 'c', "MedicalCertificateExaminer"},
        {"Label325", 10020, 5160, 1500, 180, 'c', "ConvictedDrugsFinalDate"},
        {"Label327", 2640, 5910, 2940, 180, 'l', "A_AircraftToBeUsed"},
        {"Label328", 5790, 5910, 2430, 180, 'r', "A_TotalTimeInThisAircraft"},
        {"Label329", 9210, 5910, 1470, 180, 'r', "A_PilotInCommand"},
        {"Label330", 2670, 6390, 2910, 180, 'l', "B_Service"},
        {"Label331", 5760, 6390, 2100, 180, 'c', "B_DateRated"},
        {"Label332", 9210, 6390, 2250, 180, 'l', "B_RankAndServiceNumber"},
        {"Label333", 2640, 6810, 4290, 180, 'l', "B_MilitaryTypesPIC"},
        {"Label444", 7050, 6810, 4380, 180, 'l', "B_MilitaryTypesInstrument"},
        {"Label334", 2670, 7290, 7140, 180, 'l', "C_TrainingAgency"},
        {"Label335", 9960, 7290, 1470, 180, 'c', "C_CertificationNumber"},
        {"Label336", 2670, 7740, 7140, 180, 'l', "C_Curriculum"},
        {"Label337", 9960, 7740, 1500, 180, 'c', "C_DateGraduated"},
        {"Label338", 2670, 8250, 2850, 180, 'l', "D_Country"},
        {"Label339", 5790, 8250, 2790, 180, 'l', "D_Grade"},
        {"Label340", 8820, 8250, 2580, 180, 'l', "D_Number"},
        {"Label342", 2670, 8700, 8700, 180, 'l', "D_Ratings"},
        {"Label343", 2640, 9240, 3000, 180, 'l', "E_AirCarrier"},
        {"Label344", 5880, 9240, 1770, 180, 'c', "E_Date"},
        {"Label345", 8010, 9120, 3450, 210, 'l', "E_WhichCurriculum"},
        {"Label500", 8700, 14670, 2520, 180, 'c', "signature"},
    };
    return list;
}

const QList<Field>& hoursCells()
{
    static const QList<Field> list = [] {
        QList<Field> out;
        // The three rows split into PIC and SIC halves share their shape.
        struct Split
        {
            QString letter, category;
            int t1, t8, tp, ts;
        };
        const Split splits[] = {{"a", "Airplane", 10590, 10560, 10470, 10740},
                                {"r", "Rotorcraft", 11160, 11130, 11040, 11310},
                                {"p", "PoweredLift", 11730, 11700, 11610, 11880}};
        for (const Split& s : splits) {
            auto add = [&](const char* suffix, int left, int top, int width, int height, char align,
                           const char* measure) {
                out.append(Field{s.letter + QLatin1String(suffix), left, top, width, height, align,
                                 s.category + QLatin1Char('_') + QLatin1String(measure)});
            };
            add("1", 1410, s.t1, 1080, 270, 'c', "Total");
            add("2", 2580, s.t1, 540, 270, 'c', "Instructio");
            add("3", 3180, s.t1, 510, 240, 'c', "Solo");
            add("4p", 3810, s.tp, 540, 240, 'r', "PIC");
            add("4s", 3810, s.ts, 540, 240, 'r', "SIC");
            add("5", 4440, s.t1, 390, 240, 'c', "XC_Instruction");
            add("6", 5040, s.t1, 390, 300, 'c', "XC_Solo");
            add("7p", 5610, s.tp, 540, 240, 'r', "XC_PIC");
            add("7s", 5610, s.ts, 540, 240, 'r', "XC_SIC");
            add("8", 6180, s.t8, 540, 270, 'c', "Instrument");
            add("9", 6810, s.t8, 510, 270, 'c', "NightInstruction");
            add("10", 7410, s.t8, 480, 270, 'c', "NightTakeOffLanding");
            add("11p", 8010, s.tp - 30, 540, 240, 'r', "NightPIC");
            add("11s", 8010, s.ts - 30, 540, 240, 'r', "NightSIC");
            add("12p", 8610, s.tp - 30, 540, 240, 'r', "NightTakeOffLandingPIC");
            add("12s", 8610, s.ts - 30, 540, 240, 'r', "NightTakeOffLandingSIC");
        }
        out += QList<Field>{
            {"g1", 1410, 12180, 1080, 270, 'c', "Glider_Total"},
            {"g2", 2580, 12180, 540, 270, 'c', "Glider_Instructio"},
            {"g3", 3180, 12180, 510, 240, 'c', "Glider_Solo"},
            {"g4", 3780, 12210, 540, 240, 'r', "Glider_PIC"},
            {"g5", 4440, 12180, 390, 240, 'c', "Glider_XC_Instruction"},
            {"g6", 5040, 12180, 390, 300, 'c', "Glider_XC_Solo"},
            {"g7", 5580, 12210, 540, 240, 'r', "Glider_XC_PIC"},
            {"g13", 9180, 12180, 540, 270, 'c', "Glider_NumberFlights"},
            {"g14", 9810, 12180, 510, 270, 'c', "Glider_NumberAeroTows"},
            {"g15", 10410, 12180, 480, 270, 'c', "Glider_NumberGroundLaunches"},
            {"g16", 11010, 12180, 480, 270, 'c', "Glider_NumberPoweredLaunches"},
            {"l1", 1410, 12570, 1080, 270, 'c', "LighterThanAir_Total"},
            {"l2", 2580, 12540, 540, 270, 'c', "LighterThanAir_Instructio"},
            {"l3", 3180, 12540, 510, 240, 'c', "LighterThanAir_Solo"},
            {"l4", 3780, 12570, 540, 240, 'r', "LighterThanAir_PIC"},
            {"l5", 4440, 12540, 390, 240, 'c', "LighterThanAir_XC_Instruction"},
            {"l6", 5040, 12540, 390, 300, 'c', "LighterThanAir_XC_Solo"},
            {"l7", 5580, 12570, 540, 240, 'r', "LighterThanAir_XC_PIC"},
            {"l8", 6180, 12570, 540, 270, 'c', "LighterThanAir_Instrument"},
            {"l9", 6810, 12570, 510, 270, 'c', "LighterThanAir_NightInstruction"},
            {"l10", 7410, 12570, 480, 270, 'c', "LighterThanAir_NightTakeOffLanding"},
            {"l13", 9180, 12540, 510, 270, 'c', "LighterThanAir_NumberFlights"},
            {"s2", 2580, 12900, 540, 270, 'c', "Simulator_Instructio"},
            {"s8", 6180, 12930, 540, 270, 'c', "Simulator_Instrument"},
            {"d2", 2580, 13200, 540, 270, 'c', "TrainingDevice_Instructio"},
            {"d8", 6180, 13230, 540, 270, 'c', "TrainingDevice_Instrument"},
            {"c2", 2580, 13470, 540, 270, 'c', "PCATD_Instructio"},
            {"c8", 6180, 13500, 540, 270, 'c', "PCATD_Instrument"},
        };
        return out;
    }();
    return list;
}

const Field& field(const QString& name)
{
    for (const Field& f : textFields())
        if (f.name == name)
            return f;
    for (const Field& f : hoursCells())
        if (f.name == name)
            return f;
    throw std::runtime_error("no side-1 field " + name.toStdString());
}

const QList<LevelGroup>& levelGroups()
{
    static const QList<LevelGroup> list = {
        {"a1", {"a2", "a3", "a5", "a6", "a8", "a9", "a10"}, 10590},
        {"a4p", {"a7p", "a11p", "a12p"}, 10470},
        {"a4s", {"a7s", "a11s", "a12s"}, 10740},
        {"r1", {"r2", "r3", "r5", "r6", "r8", "r9", "r10"}, 11160},
        {"r4p", {"r7p", "r11p", "r12p"}, 11040},
        {"r4s", {"r7s", "r11s", "r12s"}, 11310},
        {"p1", {"p2", "p3", "p5", "p6", "p8", "p9", "p10"}, 11730},
        {"p4p", {"p7p", "p11p", "p12p"}, 11610},
        {"p4s", {"p7s", "p11s", "p12s"}, 11880},
        {"g1", {"g2", "g3", "g4", "g5", "g6", "g7", "g13", "g14", "g15", "g16"}, 12180},
        {"l1", {"l2", "l3", "l4", "l5", "l6", "l7", "l13", "l8", "l9", "l10"}, 12570},
        {"s2", {"s8"}, 12900},
        {"d2", {"d8"}, 13200},
        {"c2", {"c8"}, 13470},
    };
    return list;
}

const QList<QPair<QString, QString>>& pairs()
{
    static const QList<QPair<QString, QString>> list = {
        {"Label279", "Label280"}, {"Label281", "Label282"}, {"Label283", "Label284"}, {"Label285", "Label286"},
        {"Label287", "Label289"}, {"Label290", "Label291"}, {"Label311", "Label312"},
    };
    return list;
}

} // namespace velarin::test::Side1Layout
