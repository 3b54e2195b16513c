#include "ui/editor/HoursTable.h"

#include <array>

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

constexpr std::array kBoxes = {
    // "Airplanes"
    Box{0, "Airplane_Total", Airplanes, 0, 0, Total},
    Box{1, "Airplane_Instructio", Airplanes, 0, 1, Instruction},
    Box{2, "Airplane_Solo", Airplanes, 0, 2, Solo},
    Box{3, "Airplane_PIC", Airplanes, 0, 3, Pic},
    Box{4, "Airplane_SIC", Airplanes, 0, 4, Sic},
    Box{5, "Airplane_XC_Instruction", Airplanes, 0, 5, XcInstruction},
    Box{6, "Airplane_XC_Solo", Airplanes, 0, 6, XcSolo},
    Box{7, "Airplane_XC_PIC", Airplanes, 0, 7, XcPic},
    Box{61, "Airplane_XC_SIC", Airplanes, 0, 8, XcSic},
    Box{8, "Airplane_Instrument", Airplanes, 1, 0, Instrument},
    Box{9, "Airplane_NightInstruction", Airplanes, 1, 1, NightInstruction},
    Box{10, "Airplane_NightTakeOffLanding", Airplanes, 1, 2, NightTol},
    Box{11, "Airplane_NightPIC", Airplanes, 1, 3, NightPic},
    Box{62, "Airplane_NightSIC", Airplanes, 1, 4, NightSic},
    Box{12, "Airplane_NightTakeOffLandingPIC", Airplanes, 1, 5, NightTolPic},
    Box{63, "Airplane_NightTakeOffLandingSIC", Airplanes, 1, 6, NightTolSic},
    // "Rotorcraft"
    Box{25, "Rotorcraft_Total", Rotorcraft, 0, 0, Total},
    Box{24, "Rotorcraft_Instructio", Rotorcraft, 0, 1, Instruction},
    Box{23, "Rotorcraft_Solo", Rotorcraft, 0, 2, Solo},
    Box{22, "Rotorcraft_PIC", Rotorcraft, 0, 3, Pic},
    Box{21, "Rotorcraft_SIC", Rotorcraft, 0, 4, Sic},
    Box{17, "Rotorcraft_XC_Instruction", Rotorcraft, 0, 5, XcInstruction},
    Box{16, "Rotorcraft_XC_Solo", Rotorcraft, 0, 6, XcSolo},
    Box{20, "Rotorcraft_XC_PIC", Rotorcraft, 0, 7, XcPic},
    Box{64, "Rotorcraft_XC_SIC", Rotorcraft, 0, 8, XcSic},
    Box{19, "Rotorcraft_Instrument", Rotorcraft, 1, 0, Instrument},
    Box{18, "Rotorcraft_NightInstruction", Rotorcraft, 1, 1, NightInstruction},
    Box{15, "Rotorcraft_NightTakeOffLanding", Rotorcraft, 1, 2, NightTol},
    Box{14, "Rotorcraft_NightPIC", Rotorcraft, 1, 3, NightPic},
    Box{65, "Rotorcraft_NightSIC", Rotorcraft, 1, 4, NightSic},
    Box{13, "Rotorcraft_NightTakeOffLandingPIC", Rotorcraft, 1, 5, NightTolPic},
    Box{66, "Rotorcraft_NightTakeOffLandingSIC", Rotorcraft, 1, 6, NightTolSic},
    // "Powered Lift"
    Box{79, "PoweredLift_Total", PoweredLift, 0, 0, Total},
    Box{78, "PoweredLift_Instructio", PoweredLift, 0, 1, Instruction},
    Box{77, "PoweredLift_Solo", PoweredLift, 0, 2, Solo},
    Box{76, "PoweredLift_PIC", PoweredLift, 0, 3, Pic},
    Box{75, "PoweredLift_SIC", PoweredLift, 0, 4, Sic},
    Box{71, "PoweredLift_XC_Instruction", PoweredLift, 0, 5, XcInstruction},
    Box{70, "PoweredLift_XC_Solo", PoweredLift, 0, 6, XcSolo},
    Box{74, "PoweredLift_XC_PIC", PoweredLift, 0, 7, XcPic},
    Box{80, "PoweredLift_XC_SIC", PoweredLift, 0, 8, XcSic},
    Box{73, "PoweredLift_Instrument", PoweredLift, 1, 0, Instrument},
    Box{72, "PoweredLift_NightInstruction", PoweredLift, 1, 1, NightInstruction},
    Box{69, "PoweredLift_NightTakeOffLanding", PoweredLift, 1, 2, NightTol},
    Box{68, "PoweredLift_NightPIC", PoweredLift, 1, 3, NightPic},
    Box{81, "PoweredLift_NightSIC", PoweredLift, 1, 4, NightSic},
    Box{67, "PoweredLift_NightTakeOffLandingPIC", PoweredLift, 1, 5, NightTolPic},
    Box{82, "PoweredLift_NightTakeOffLandingSIC", PoweredLift, 1, 6, NightTolSic},
    // "Gliders": row 4 of the left column is left free so that the rows
    // line up with the other tabs.
    Box{26, "Glider_Total", Gliders, 0, 0, Total},
    Box{27, "Glider_Instructio", Gliders, 0, 1, Instruction},
    Box{28, "Glider_Solo", Gliders, 0, 2, Solo},
    Box{29, "Glider_PIC", Gliders, 0, 3, Pic},
    Box{34, "Glider_XC_Instruction", Gliders, 0, 5, XcInstruction},
    Box{35, "Glider_XC_Solo", Gliders, 0, 6, XcSolo},
    Box{31, "Glider_XC_PIC", Gliders, 1, 0, XcPic},
    Box{39, "Glider_NumberFlights", Gliders, 0, 7, "Number of Flights"},
    Box{40, "Glider_NumberAeroTows", Gliders, 0, 8, "Number of Aero-Tows"},
    Box{41, "Glider_NumberGroundLaunches", Gliders, 1, 7, "Number of Ground Launches"},
    Box{42, "Glider_NumberPoweredLaunches", Gliders, 1, 8, "Number of Powered Launches"},
    // "Lighter Than Air"
    Box{43, "LighterThanAir_Total", LighterThanAir, 0, 0, Total},
    Box{44, "LighterThanAir_Instructio", LighterThanAir, 0, 1, Instruction},
    Box{45, "LighterThanAir_Solo", LighterThanAir, 0, 2, Solo},
    Box{46, "LighterThanAir_PIC", LighterThanAir, 0, 3, Pic},
    Box{51, "LighterThanAir_XC_Instruction", LighterThanAir, 0, 5, XcInstruction},
    Box{52, "LighterThanAir_XC_Solo", LighterThanAir, 0, 6, XcSolo},
    Box{48, "LighterThanAir_XC_PIC", LighterThanAir, 1, 0, XcPic},
    Box{49, "LighterThanAir_Instrument", LighterThanAir, 1, 1, Instrument},
    Box{50, "LighterThanAir_NightInstruction", LighterThanAir, 1, 2, NightInstruction},
    Box{53, "LighterThanAir_NightTakeOffLanding", LighterThanAir, 1, 3, NightTol},
    Box{56, "LighterThanAir_NumberFlights", LighterThanAir, 0, 7, "Number of Flights"},
    // "Other / Sim": one block per device, instruction left, instrument right.
    Box{59, "Simulator_Instructio", OtherSim, 0, 0, Instruction},
    Box{60, "Simulator_Instrument", OtherSim, 1, 0, Instrument},
    Box{32, "TrainingDevice_Instructio", OtherSim, 0, 1, Instruction},
    Box{30, "TrainingDevice_Instrument", OtherSim, 1, 1, Instrument},
    Box{36, "PCATD_Instructio", OtherSim, 0, 2, Instruction},
    Box{33, "PCATD_Instrument", OtherSim, 1, 2, Instrument},
};
static_assert(kBoxes.size() == 76);

} // namespace

std::span<const Box> boxes() { return kBoxes; }

const char* tabCaption(Tab tab)
{
    static constexpr std::array captions = {"Airplanes",   "Rotorcraft",       "Powered Lift",
                                            "Gliders",     "Lighter Than Air", "Other / Sim"};
    return captions[size_t(tab)];
}

int separatorRow(Tab tab) { return tab == Gliders || tab == LighterThanAir ? 7 : -1; }

} // namespace velarin::HoursTable
