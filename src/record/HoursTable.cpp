#include "record/HoursTable.h"

#include <iterator>

namespace velarin::HoursTable {

namespace {

constexpr const char* Total = "Total";
constexpr const char* Instruction = "Instruction Received";
constexpr const char* Solo = "Solo";
constexpr const char* Pic = "Pilot In Command";
constexpr const char* Sic = "Second In Command";
constexpr const char* XcInstruction = "XC Instruction Rec'd";
constexpr const char* XcSolo = "XC Solo";
constexpr const char* XcPic = "XC Pilot In Command";
constexpr const char* XcSic = "XC Second in Command";
constexpr const char* Instrument = "Instrument";
constexpr const char* NightInstruction = "Night Instruction Received";
constexpr const char* NightTol = "Night Take-off/Landing";
constexpr const char* NightPic = "Night Pilot In Command";
constexpr const char* NightSic = "Night Second In Command";
constexpr const char* NightTolPic = "Night Take-off/Landing as PIC";
constexpr const char* NightTolSic = "Night Take-off/Landing as SIC";
constexpr const char* Flights = "Number of Flights";

constexpr Box kBoxes[] = {
    // "Airplanes"
    {&cls8710::Airplane_Total, 0, Airplanes, 0, 0, Total, "a1", Line::Airplane},
    {&cls8710::Airplane_Instructio, 1, Airplanes, 0, 1, Instruction, "a2", Line::Airplane},
    {&cls8710::Airplane_Solo, 2, Airplanes, 0, 2, Solo, "a3", Line::Airplane},
    {&cls8710::Airplane_PIC, 3, Airplanes, 0, 3, Pic, "a4p", Line::AirplanePic},
    {&cls8710::Airplane_SIC, 4, Airplanes, 0, 4, Sic, "a4s", Line::AirplaneSic},
    {&cls8710::Airplane_XC_Instruction, 5, Airplanes, 0, 5, XcInstruction, "a5", Line::Airplane},
    {&cls8710::Airplane_XC_Solo, 6, Airplanes, 0, 6, XcSolo, "a6", Line::Airplane},
    {&cls8710::Airplane_XC_PIC, 7, Airplanes, 0, 7, XcPic, "a7p", Line::AirplanePic},
    {&cls8710::Airplane_XC_SIC, 61, Airplanes, 0, 8, XcSic, "a7s", Line::AirplaneSic},
    {&cls8710::Airplane_Instrument, 8, Airplanes, 1, 0, Instrument, "a8", Line::Airplane},
    {&cls8710::Airplane_NightInstruction, 9, Airplanes, 1, 1, NightInstruction, "a9", Line::Airplane},
    {&cls8710::Airplane_NightTakeOffLanding, 10, Airplanes, 1, 2, NightTol, "a10", Line::Airplane},
    {&cls8710::Airplane_NightPIC, 11, Airplanes, 1, 3, NightPic, "a11p", Line::AirplanePic},
    {&cls8710::Airplane_NightSIC, 62, Airplanes, 1, 4, NightSic, "a11s", Line::AirplaneSic},
    {&cls8710::Airplane_NightTakeOffLandingPIC, 12, Airplanes, 1, 5, NightTolPic, "a12p", Line::AirplanePic},
    {&cls8710::Airplane_NightTakeOffLandingSIC, 63, Airplanes, 1, 6, NightTolSic, "a12s", Line::AirplaneSic},
    // "Rotorcraft"
    {&cls8710::Rotorcraft_Total, 25, Rotorcraft, 0, 0, Total, "r1", Line::Rotorcraft},
    {&cls8710::Rotorcraft_Instructio, 24, Rotorcraft, 0, 1, Instruction, "r2", Line::Rotorcraft},
    {&cls8710::Rotorcraft_Solo, 23, Rotorcraft, 0, 2, Solo, "r3", Line::Rotorcraft},
    {&cls8710::Rotorcraft_PIC, 22, Rotorcraft, 0, 3, Pic, "r4p", Line::RotorcraftPic},
    {&cls8710::Rotorcraft_SIC, 21, Rotorcraft, 0, 4, Sic, "r4s", Line::RotorcraftSic},
    {&cls8710::Rotorcraft_XC_Instruction, 17, Rotorcraft, 0, 5, XcInstruction, "r5", Line::Rotorcraft},
    {&cls8710::Rotorcraft_XC_Solo, 16, Rotorcraft, 0, 6, XcSolo, "r6", Line::Rotorcraft},
    {&cls8710::Rotorcraft_XC_PIC, 20, Rotorcraft, 0, 7, XcPic, "r7p", Line::RotorcraftPic},
    {&cls8710::Rotorcraft_XC_SIC, 64, Rotorcraft, 0, 8, XcSic, "r7s", Line::RotorcraftSic},
    {&cls8710::Rotorcraft_Instrument, 19, Rotorcraft, 1, 0, Instrument, "r8", Line::Rotorcraft},
    {&cls8710::Rotorcraft_NightInstruction, 18, Rotorcraft, 1, 1, NightInstruction, "r9", Line::Rotorcraft},
    {&cls8710::Rotorcraft_NightTakeOffLanding, 15, Rotorcraft, 1, 2, NightTol, "r10", Line::Rotorcraft},
    {&cls8710::Rotorcraft_NightPIC, 14, Rotorcraft, 1, 3, NightPic, "r11p", Line::RotorcraftPic},
    {&cls8710::Rotorcraft_NightSIC, 65, Rotorcraft, 1, 4, NightSic, "r11s", Line::RotorcraftSic},
    {&cls8710::Rotorcraft_NightTakeOffLandingPIC, 13, Rotorcraft, 1, 5, NightTolPic, "r12p", Line::RotorcraftPic},
    {&cls8710::Rotorcraft_NightTakeOffLandingSIC, 66, Rotorcraft, 1, 6, NightTolSic, "r12s", Line::RotorcraftSic},
    // "Powered Lift"
    {&cls8710::PoweredLift_Total, 79, PoweredLift, 0, 0, Total, "p1", Line::PoweredLift},
    {&cls8710::PoweredLift_Instructio, 78, PoweredLift, 0, 1, Instruction, "p2", Line::PoweredLift},
    {&cls8710::PoweredLift_Solo, 77, PoweredLift, 0, 2, Solo, "p3", Line::PoweredLift},
    {&cls8710::PoweredLift_PIC, 76, PoweredLift, 0, 3, Pic, "p4p", Line::PoweredLiftPic},
    {&cls8710::PoweredLift_SIC, 75, PoweredLift, 0, 4, Sic, "p4s", Line::PoweredLiftSic},
    {&cls8710::PoweredLift_XC_Instruction, 71, PoweredLift, 0, 5, XcInstruction, "p5", Line::PoweredLift},
    {&cls8710::PoweredLift_XC_Solo, 70, PoweredLift, 0, 6, XcSolo, "p6", Line::PoweredLift},
    {&cls8710::PoweredLift_XC_PIC, 74, PoweredLift, 0, 7, XcPic, "p7p", Line::PoweredLiftPic},
    {&cls8710::PoweredLift_XC_SIC, 80, PoweredLift, 0, 8, XcSic, "p7s", Line::PoweredLiftSic},
    {&cls8710::PoweredLift_Instrument, 73, PoweredLift, 1, 0, Instrument, "p8", Line::PoweredLift},
    {&cls8710::PoweredLift_NightInstruction, 72, PoweredLift, 1, 1, NightInstruction, "p9", Line::PoweredLift},
    {&cls8710::PoweredLift_NightTakeOffLanding, 69, PoweredLift, 1, 2, NightTol, "p10", Line::PoweredLift},
    {&cls8710::PoweredLift_NightPIC, 68, PoweredLift, 1, 3, NightPic, "p11p", Line::PoweredLiftPic},
    {&cls8710::PoweredLift_NightSIC, 81, PoweredLift, 1, 4, NightSic, "p11s", Line::PoweredLiftSic},
    {&cls8710::PoweredLift_NightTakeOffLandingPIC, 67, PoweredLift, 1, 5, NightTolPic, "p12p", Line::PoweredLiftPic},
    {&cls8710::PoweredLift_NightTakeOffLandingSIC, 82, PoweredLift, 1, 6, NightTolSic, "p12s", Line::PoweredLiftSic},
    // "Gliders": row 4 of the left column is left free so that the rows
    // line up with the other tabs.
    {&cls8710::Glider_Total, 26, Gliders, 0, 0, Total, "g1", Line::Glider},
    {&cls8710::Glider_Instructio, 27, Gliders, 0, 1, Instruction, "g2", Line::Glider},
    {&cls8710::Glider_Solo, 28, Gliders, 0, 2, Solo, "g3", Line::Glider},
    {&cls8710::Glider_PIC, 29, Gliders, 0, 3, Pic, "g4", Line::Glider},
    {&cls8710::Glider_XC_Instruction, 34, Gliders, 0, 5, XcInstruction, "g5", Line::Glider},
    {&cls8710::Glider_XC_Solo, 35, Gliders, 0, 6, XcSolo, "g6", Line::Glider},
    {&cls8710::Glider_XC_PIC, 31, Gliders, 1, 0, XcPic, "g7", Line::Glider},
    {&cls8710::Glider_NumberFlights, 39, Gliders, 0, 7, Flights, "g13", Line::Glider},
    {&cls8710::Glider_NumberAeroTows, 40, Gliders, 0, 8, "Number of Aero-Tows", "g14", Line::Glider},
    {&cls8710::Glider_NumberGroundLaunches, 41, Gliders, 1, 7, "Number of Ground Launches", "g15", Line::Glider},
    {&cls8710::Glider_NumberPoweredLaunches, 42, Gliders, 1, 8, "Number of Powered Launches", "g16", Line::Glider},
    // "Lighter Than Air"
    {&cls8710::LighterThanAir_Total, 43, LighterThanAir, 0, 0, Total, "l1", Line::LighterThanAir},
    {&cls8710::LighterThanAir_Instructio, 44, LighterThanAir, 0, 1, Instruction, "l2", Line::LighterThanAir},
    {&cls8710::LighterThanAir_Solo, 45, LighterThanAir, 0, 2, Solo, "l3", Line::LighterThanAir},
    {&cls8710::LighterThanAir_PIC, 46, LighterThanAir, 0, 3, Pic, "l4", Line::LighterThanAir},
    {&cls8710::LighterThanAir_XC_Instruction, 51, LighterThanAir, 0, 5, XcInstruction, "l5", Line::LighterThanAir},
    {&cls8710::LighterThanAir_XC_Solo, 52, LighterThanAir, 0, 6, XcSolo, "l6", Line::LighterThanAir},
    {&cls8710::LighterThanAir_XC_PIC, 48, LighterThanAir, 1, 0, XcPic, "l7", Line::LighterThanAir},
    {&cls8710::LighterThanAir_Instrument, 49, LighterThanAir, 1, 1, Instrument, "l8", Line::LighterThanAir},
    {&cls8710::LighterThanAir_NightInstruction, 50, LighterThanAir, 1, 2, NightInstruction, "l9", Line::LighterThanAir},
    {&cls8710::LighterThanAir_NightTakeOffLanding, 53, LighterThanAir, 1, 3, NightTol, "l10", Line::LighterThanAir},
    {&cls8710::LighterThanAir_NumberFlights, 56, LighterThanAir, 0, 7, Flights, "l13", Line::LighterThanAir},
    // "Other / Sim": one block per device, instruction left, instrument right.
    {&cls8710::Simulator_Instructio, 59, OtherSim, 0, 0, Instruction, "s2", Line::Simulator},
    {&cls8710::Simulator_Instrument, 60, OtherSim, 1, 0, Instrument, "s8", Line::Simulator},
    {&cls8710::TrainingDevice_Instructio, 32, OtherSim, 0, 1, Instruction, "d2", Line::TrainingDevice},
    {&cls8710::TrainingDevice_Instrument, 30, OtherSim, 1, 1, Instrument, "d8", Line::TrainingDevice},
    {&cls8710::PCATD_Instructio, 36, OtherSim, 0, 2, Instruction, "c2", Line::Pcatd},
    {&cls8710::PCATD_Instrument, 33, OtherSim, 1, 2, Instrument, "c8", Line::Pcatd},
};
static_assert(std::size(kBoxes) == 76);

} // namespace

std::span<const Box> boxes() { return kBoxes; }

const Box* boxOf(const cls8710::Field* field)
{
    if (!field)
        return nullptr;
    for (const Box& b : kBoxes)
        if (cls8710::Member(b.member) == field->member)
            return &b;
    return nullptr;
}

} // namespace velarin::HoursTable
