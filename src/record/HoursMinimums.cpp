#include "record/HoursMinimums.h"

#include <algorithm>
#include <iterator>

namespace velarin::HoursMinimums {

namespace {

using C = cls8710;
using enum Certificate;
using enum Category;

constexpr Boxes AllTotals{&C::Airplane_Total, &C::Rotorcraft_Total, &C::PoweredLift_Total, &C::Glider_Total,
                          &C::LighterThanAir_Total};
constexpr Boxes PoweredTotals{&C::Airplane_Total, &C::Rotorcraft_Total, &C::PoweredLift_Total};
constexpr Boxes HeavierTotals{&C::Airplane_Total, &C::Rotorcraft_Total, &C::PoweredLift_Total, &C::Glider_Total};
constexpr Boxes AllPic{&C::Airplane_PIC, &C::Rotorcraft_PIC, &C::PoweredLift_PIC, &C::Glider_PIC,
                       &C::LighterThanAir_PIC};
constexpr Boxes AllXcPic{&C::Airplane_XC_PIC, &C::Rotorcraft_XC_PIC, &C::PoweredLift_XC_PIC, &C::Glider_XC_PIC,
                         &C::LighterThanAir_XC_PIC};
constexpr Boxes AircraftInstrument{&C::Airplane_Instrument, &C::Rotorcraft_Instrument, &C::PoweredLift_Instrument,
                                   &C::LighterThanAir_Instrument};
constexpr Boxes DeviceInstruction{&C::Simulator_Instructio, &C::TrainingDevice_Instructio};
constexpr Boxes AnyDeviceInstruction{&C::Simulator_Instructio, &C::TrainingDevice_Instructio, &C::PCATD_Instructio};
constexpr Boxes DeviceInstrument{&C::Simulator_Instrument, &C::TrainingDevice_Instrument, &C::PCATD_Instrument};

constexpr const char* Prep2Months =
    "3 hours of flight training in preparation for the practical test within the 2 calendar months before the test";
constexpr const char* Part141B = "part 141 appendix B (approved private pilot course)";
constexpr const char* Part141D = "part 141 appendix D (approved commercial pilot course)";
constexpr const char* Part141C = "part 141 appendix C (approved instrument rating course)";
constexpr const char* InstrumentDevices =
    "61.65(h)-(j) count up to 20 hours of instrument time in a flight simulator, flight training device or aviation "
    "training device with an instructor (10 in a basic aviation training device, 30 in a part 142 course)";
constexpr const char* AirshipTime =
    "time in airships is powered too, and the Lighter Than Air row does not tell airships from balloons";
constexpr const char* PrivateDevices =
    "61.109(k) counts up to 2.5 hours of instruction in a full flight simulator or flight training device (5 in a "
    "part 142 course)";
constexpr const char* EveryNightLanding = "the box counts every night take-off and landing, not only full-stop ones";
constexpr const char* AllPicTime = "the PIC box holds all PIC time";
constexpr const char* SicAsPic = "SIC time performing the duties of PIC under the supervision of the PIC counts too";
constexpr const char* AllInstruction = "the box holds all instruction received, also that for earlier certificates";
constexpr const char* InstrumentNotTraining = "instrument time is not all training from an instructor";

constexpr Requirement kTable[] = {
    // Private pilot, airplane: 61.109(a) (single-engine; 61.109(b) sets the
    // same hours for multiengine).
    {.certificate = Private,
     .category = Airplane,
     .paragraph = "61.109(a)",
     .text = "40 hours of flight time",
     .minimum = 40,
     .boxes = {&C::Airplane_Total},
     .mayAdd = DeviceInstruction,
     .mayAddCap = 2.5,
     .mayAddRule = PrivateDevices,
     .courseRule = Part141B},
    {.certificate = Private,
     .category = Airplane,
     .paragraph = "61.109(a)",
     .text = "20 hours of flight training from an instructor",
     .minimum = 20,
     .boxes = {&C::Airplane_Instructio},
     .courseRule = Part141B},
    {.certificate = Private,
     .category = Airplane,
     .paragraph = "61.109(a)(1)",
     .text = "3 hours of cross-country flight training",
     .minimum = 3,
     .boxes = {&C::Airplane_XC_Instruction}},
    {.certificate = Private,
     .category = Airplane,
     .paragraph = "61.109(a)(2)",
     .text = "3 hours of night flight training",
     .minimum = 3,
     .boxes = {&C::Airplane_NightInstruction}},
    {.certificate = Private,
     .category = Airplane,
     .paragraph = "61.109(a)(2)(i)",
     .text = "one cross-country flight at night of over 100 nautical miles total distance"},
    {.certificate = Private,
     .category = Airplane,
     .paragraph = "61.109(a)(2)(ii)",
     .text = "10 take-offs and 10 landings to a full stop at night, each with a flight in the traffic pattern",
     .minimum = 10,
     .boxes = {&C::Airplane_NightTakeOffLanding},
     .boundOnly = EveryNightLanding},
    {.certificate = Private,
     .category = Airplane,
     .paragraph = "61.109(a)(3)",
     .text = "3 hours of flight training by reference to instruments",
     .minimum = 3,
     .boxes = {&C::Airplane_Instrument},
     .boundOnly = InstrumentNotTraining},
    {.certificate = Private, .category = Airplane, .paragraph = "61.109(a)(4)", .text = Prep2Months},
    {.certificate = Private,
     .category = Airplane,
     .paragraph = "61.109(a)(5)",
     .text = "10 hours of solo flight",
     .minimum = 10,
     .boxes = {&C::Airplane_Solo},
     .courseRule = Part141B},
    {.certificate = Private,
     .category = Airplane,
     .paragraph = "61.109(a)(5)(i)",
     .text = "5 hours of solo cross-country time",
     .minimum = 5,
     .boxes = {&C::Airplane_XC_Solo}},
    {.certificate = Private,
     .category = Airplane,
     .paragraph = "61.109(a)(5)(ii)",
     .text = "one solo cross-country flight of 150 nautical miles total distance, with full-stop landings at three "
             "points and one leg of over 50 nautical miles"},
    {.certificate = Private,
     .category = Airplane,
     .paragraph = "61.109(a)(5)(iii)",
     .text = "three take-offs and landings to a full stop at an airport with an operating control tower"},

    // Private pilot, rotorcraft: 61.109(c), helicopter.
    {.certificate = Private,
     .category = Rotorcraft,
     .paragraph = "61.109(c)",
     .text = "40 hours of flight time",
     .minimum = 40,
     .boxes = {&C::Rotorcraft_Total},
     .mayAdd = DeviceInstruction,
     .mayAddCap = 2.5,
     .mayAddRule = PrivateDevices,
     .courseRule = Part141B},
    {.certificate = Private,
     .category = Rotorcraft,
     .paragraph = "61.109(c)",
     .text = "20 hours of flight training from an instructor",
     .minimum = 20,
     .boxes = {&C::Rotorcraft_Instructio},
     .courseRule = Part141B},
    {.certificate = Private,
     .category = Rotorcraft,
     .paragraph = "61.109(c)(1)",
     .text = "3 hours of cross-country flight training",
     .minimum = 3,
     .boxes = {&C::Rotorcraft_XC_Instruction}},
    {.certificate = Private,
     .category = Rotorcraft,
     .paragraph = "61.109(c)(2)",
     .text = "3 hours of night flight training",
     .minimum = 3,
     .boxes = {&C::Rotorcraft_NightInstruction}},
    {.certificate = Private,
     .category = Rotorcraft,
     .paragraph = "61.109(c)(2)(i)",
     .text = "one cross-country flight at night of over 50 nautical miles total distance"},
    {.certificate = Private,
     .category = Rotorcraft,
     .paragraph = "61.109(c)(2)(ii)",
     .text = "10 take-offs and 10 landings to a full stop at night, each with a flight in the traffic pattern",
     .minimum = 10,
     .boxes = {&C::Rotorcraft_NightTakeOffLanding},
     .boundOnly = EveryNightLanding},
    {.certificate = Private, .category = Rotorcraft, .paragraph = "61.109(c)(3)", .text = Prep2Months},
    {.certificate = Private,
     .category = Rotorcraft,
     .paragraph = "61.109(c)(4)",
     .text = "10 hours of solo flight",
     .minimum = 10,
     .boxes = {&C::Rotorcraft_Solo},
     .courseRule = Part141B},
    {.certificate = Private,
     .category = Rotorcraft,
     .paragraph = "61.109(c)(4)(i)",
     .text = "3 hours of solo cross-country time",
     .minimum = 3,
     .boxes = {&C::Rotorcraft_XC_Solo}},
    {.certificate = Private,
     .category = Rotorcraft,
     .paragraph = "61.109(c)(4)(ii)",
     .text = "one solo cross-country flight of 75 nautical miles total distance, with landings at three points and "
             "one leg of over 25 nautical miles"},
    {.certificate = Private,
     .category = Rotorcraft,
     .paragraph = "61.109(c)(4)(iii)",
     .text = "three take-offs and landings to a full stop at an airport with an operating control tower"},
    {.certificate = Private,
     .category = Rotorcraft,
     .paragraph = "61.109(d)",
     .text = "a gyroplane rating has minimums of its own; the Rotorcraft row does not tell gyroplanes from "
             "helicopters, and the rows above are the helicopter's"},

    // Private pilot, glider: 61.109(f)(1) below 40 hours in heavier-than-air
    // aircraft, 61.109(f)(2) from 40 hours.
    {.certificate = Private,
     .category = Glider,
     .paragraph = "61.109(f)(1)",
     .text = "10 hours of flight time in a glider",
     .minimum = 10,
     .boxes = {&C::Glider_Total},
     .heavierBelow = 40},
    {.certificate = Private,
     .category = Glider,
     .paragraph = "61.109(f)(1)",
     .text = "20 flights in a glider",
     .minimum = 20,
     .boxes = {&C::Glider_NumberFlights},
     .heavierBelow = 40},
    {.certificate = Private,
     .category = Glider,
     .paragraph = "61.109(f)(1)(i)",
     .text = "3 hours of flight training in a glider",
     .minimum = 3,
     .boxes = {&C::Glider_Instructio},
     .heavierBelow = 40},
    {.certificate = Private,
     .category = Glider,
     .paragraph = "61.109(f)(1)(i)",
     .text = "10 training flights",
     .heavierBelow = 40},
    {.certificate = Private,
     .category = Glider,
     .paragraph = "61.109(f)(1)(ii)",
     .text = "2 hours of solo flight time in a glider",
     .minimum = 2,
     .boxes = {&C::Glider_Solo},
     .heavierBelow = 40},
    {.certificate = Private,
     .category = Glider,
     .paragraph = "61.109(f)(1)(ii)",
     .text = "10 solo launches and landings",
     .heavierBelow = 40},
    {.certificate = Private,
     .category = Glider,
     .paragraph = "61.109(f)(1)(iii)",
     .text = "three training flights in preparation for the practical test within the 2 calendar months before the "
             "test",
     .heavierBelow = 40},
    {.certificate = Private,
     .category = Glider,
     .paragraph = "61.109(f)(2)",
     .text = "3 hours of flight time in a glider",
     .minimum = 3,
     .boxes = {&C::Glider_Total},
     .heavierFrom = 40},
    {.certificate = Private,
     .category = Glider,
     .paragraph = "61.109(f)(2)",
     .text = "10 solo flights in a glider",
     .minimum = 10,
     .boxes = {&C::Glider_NumberFlights},
     .boundOnly = "the box counts every glider flight, not only solo ones",
     .heavierFrom = 40},
    {.certificate = Private,
     .category = Glider,
     .paragraph = "61.109(f)(2)",
     .text = "three training flights in preparation for the practical test within the 2 calendar months before the "
             "test",
     .heavierFrom = 40},

    // Commercial pilot, airplane: 61.129(a) (single-engine; 61.129(b) for
    // multiengine differs only in the class of the training).
    {.certificate = Commercial,
     .category = Airplane,
     .paragraph = "61.129(a)",
     .text = "250 hours of flight time as a pilot",
     .minimum = 250,
     .boxes = AllTotals,
     .mayAdd = DeviceInstruction,
     .mayAddCap = 50,
     .mayAddRule = "61.129(i) counts up to 50 hours of instruction in a full flight simulator or flight training "
                   "device (100 in a part 142 course)",
     .courseRule = Part141D},
    {.certificate = Commercial,
     .category = Airplane,
     .paragraph = "61.129(a)(1)",
     .text = "100 hours in powered aircraft",
     .minimum = 100,
     .boxes = PoweredTotals,
     .mayAdd = {&C::LighterThanAir_Total},
     .mayAddRule = AirshipTime},
    {.certificate = Commercial,
     .category = Airplane,
     .paragraph = "61.129(a)(1)",
     .text = "50 hours in airplanes",
     .minimum = 50,
     .boxes = {&C::Airplane_Total}},
    {.certificate = Commercial,
     .category = Airplane,
     .paragraph = "61.129(a)(2)",
     .text = "100 hours of PIC time",
     .minimum = 100,
     .boxes = AllPic},
    {.certificate = Commercial,
     .category = Airplane,
     .paragraph = "61.129(a)(2)(i)",
     .text = "50 hours of PIC time in airplanes",
     .minimum = 50,
     .boxes = {&C::Airplane_PIC}},
    {.certificate = Commercial,
     .category = Airplane,
     .paragraph = "61.129(a)(2)(ii)",
     .text = "50 hours of cross-country PIC time",
     .minimum = 50,
     .boxes = AllXcPic},
    {.certificate = Commercial,
     .category = Airplane,
     .paragraph = "61.129(a)(2)(ii)",
     .text = "10 hours of cross-country PIC time in airplanes",
     .minimum = 10,
     .boxes = {&C::Airplane_XC_PIC}},
    {.certificate = Commercial,
     .category = Airplane,
     .paragraph = "61.129(a)(3)",
     .text = "20 hours of training on the commercial areas of operation",
     .minimum = 20,
     .boxes = {&C::Airplane_Instructio},
     .boundOnly = AllInstruction,
     .courseRule = Part141D},
    {.certificate = Commercial,
     .category = Airplane,
     .paragraph = "61.129(a)(3)(i)",
     .text = "10 hours of instrument training, 5 of them in a single-engine airplane",
     .minimum = 10,
     .boxes = {&C::Airplane_Instrument},
     .boundOnly = InstrumentNotTraining,
     .mayAdd = DeviceInstrument,
     .mayAddCap = 5,
     .mayAddRule = "5 of the 10 hours may be in a training device"},
    {.certificate = Commercial,
     .category = Airplane,
     .paragraph = "61.129(a)(3)(ii)",
     .text = "10 hours of training in a complex, turbine-powered or technically advanced airplane"},
    {.certificate = Commercial,
     .category = Airplane,
     .paragraph = "61.129(a)(3)(iii)",
     .text = "one 2-hour cross-country flight in daytime of over 100 nautical miles straight-line distance"},
    {.certificate = Commercial,
     .category = Airplane,
     .paragraph = "61.129(a)(3)(iv)",
     .text = "one 2-hour cross-country flight at night of over 100 nautical miles straight-line distance"},
    {.certificate = Commercial, .category = Airplane, .paragraph = "61.129(a)(3)(v)", .text = Prep2Months},
    {.certificate = Commercial,
     .category = Airplane,
     .paragraph = "61.129(a)(4)",
     .text = "10 hours of solo flight, or as PIC with an instructor on board, on the commercial areas of operation",
     .minimum = 10,
     .boxes = {&C::Airplane_PIC},
     .boundOnly = AllPicTime},
    {.certificate = Commercial,
     .category = Airplane,
     .paragraph = "61.129(a)(4)(i)",
     .text = "one cross-country flight of at least 300 nautical miles total distance, with landings at three points "
             "and one leg of at least 250 nautical miles straight-line distance"},
    {.certificate = Commercial,
     .category = Airplane,
     .paragraph = "61.129(a)(4)(ii)",
     .text = "5 hours of night flight as PIC",
     .minimum = 5,
     .boxes = {&C::Airplane_NightPIC},
     .boundOnly = "the hours must be solo or with an instructor on board, on the commercial areas of operation"},
    {.certificate = Commercial,
     .category = Airplane,
     .paragraph = "61.129(a)(4)(ii)",
     .text = "10 night take-offs and landings at an airport with an operating control tower",
     .minimum = 10,
     .boxes = {&C::Airplane_NightTakeOffLandingPIC},
     .boundOnly = "the box does not say where the take-offs and landings were"},

    // Commercial pilot, rotorcraft: 61.129(c), helicopter.
    {.certificate = Commercial,
     .category = Rotorcraft,
     .paragraph = "61.129(c)",
     .text = "150 hours of flight time as a pilot",
     .minimum = 150,
     .boxes = AllTotals,
     .mayAdd = DeviceInstruction,
     .mayAddCap = 25,
     .mayAddRule = "61.129(i) counts up to 25 hours of instruction in a full flight simulator or flight training "
                   "device for a helicopter (50 in a part 142 course)",
     .courseRule = Part141D},
    {.certificate = Commercial,
     .category = Rotorcraft,
     .paragraph = "61.129(c)(1)",
     .text = "100 hours in powered aircraft",
     .minimum = 100,
     .boxes = PoweredTotals,
     .mayAdd = {&C::LighterThanAir_Total},
     .mayAddRule = AirshipTime},
    {.certificate = Commercial,
     .category = Rotorcraft,
     .paragraph = "61.129(c)(1)",
     .text = "50 hours in helicopters",
     .minimum = 50,
     .boxes = {&C::Rotorcraft_Total}},
    {.certificate = Commercial,
     .category = Rotorcraft,
     .paragraph = "61.129(c)(2)",
     .text = "100 hours of PIC time",
     .minimum = 100,
     .boxes = AllPic},
    {.certificate = Commercial,
     .category = Rotorcraft,
     .paragraph = "61.129(c)(2)(i)",
     .text = "35 hours of PIC time in helicopters",
     .minimum = 35,
     .boxes = {&C::Rotorcraft_PIC}},
    {.certificate = Commercial,
     .category = Rotorcraft,
     .paragraph = "61.129(c)(2)(ii)",
     .text = "10 hours of cross-country PIC time in helicopters",
     .minimum = 10,
     .boxes = {&C::Rotorcraft_XC_PIC}},
    {.certificate = Commercial,
     .category = Rotorcraft,
     .paragraph = "61.129(c)(3)",
     .text = "20 hours of training on the commercial areas of operation",
     .minimum = 20,
     .boxes = {&C::Rotorcraft_Instructio},
     .boundOnly = AllInstruction,
     .courseRule = Part141D},
    {.certificate = Commercial,
     .category = Rotorcraft,
     .paragraph = "61.129(c)(3)(i)",
     .text = "5 hours of instrument training in an aircraft",
     .minimum = 5,
     .boxes = AircraftInstrument,
     .boundOnly = InstrumentNotTraining},
    {.certificate = Commercial,
     .category = Rotorcraft,
     .paragraph = "61.129(c)(3)(ii)",
     .text = "one 2-hour cross-country flight in daytime of over 50 nautical miles straight-line distance"},
    {.certificate = Commercial,
     .category = Rotorcraft,
     .paragraph = "61.129(c)(3)(iii)",
     .text = "one 2-hour cross-country flight at night of over 50 nautical miles straight-line distance"},
    {.certificate = Commercial, .category = Rotorcraft, .paragraph = "61.129(c)(3)(iv)", .text = Prep2Months},
    {.certificate = Commercial,
     .category = Rotorcraft,
     .paragraph = "61.129(c)(4)",
     .text = "10 hours of solo flight on the commercial areas of operation",
     .minimum = 10,
     .boxes = {&C::Rotorcraft_PIC},
     .boundOnly = AllPicTime},
    {.certificate = Commercial,
     .category = Rotorcraft,
     .paragraph = "61.129(c)(4)(i)",
     .text = "one cross-country flight with landings at three points and one leg of over 50 nautical miles"},
    {.certificate = Commercial,
     .category = Rotorcraft,
     .paragraph = "61.129(c)(4)(ii)",
     .text = "5 hours of night flight with 10 take-offs and landings, each with a flight in the traffic pattern",
     .minimum = 5,
     .boxes = {&C::Rotorcraft_NightPIC},
     .boundOnly = "the hours must be solo flight on the commercial areas of operation"},
    {.certificate = Commercial,
     .category = Rotorcraft,
     .paragraph = "61.129(d)",
     .text = "a gyroplane rating has minimums of its own; the Rotorcraft row does not tell gyroplanes from "
             "helicopters, and the rows above are the helicopter's"},

    // Instrument rating: 61.65(d) airplane, 61.65(e) helicopter.
    {.certificate = Instrument,
     .category = Airplane,
     .paragraph = "61.65(d)(1)",
     .text = "50 hours of cross-country PIC time",
     .minimum = 50,
     .boxes = AllXcPic},
    {.certificate = Instrument,
     .category = Airplane,
     .paragraph = "61.65(d)(1)",
     .text = "10 hours of cross-country PIC time in airplanes",
     .minimum = 10,
     .boxes = {&C::Airplane_XC_PIC}},
    {.certificate = Instrument,
     .category = Airplane,
     .paragraph = "61.65(d)(2)",
     .text = "40 hours of actual or simulated instrument time",
     .minimum = 40,
     .boxes = AircraftInstrument,
     .mayAdd = DeviceInstrument,
     .mayAddCap = 20,
     .mayAddRule = InstrumentDevices,
     .courseRule = Part141C},
    {.certificate = Instrument,
     .category = Airplane,
     .paragraph = "61.65(d)(2)",
     .text = "15 hours of instrument training from an instructor with an instrument-airplane rating"},
    {.certificate = Instrument,
     .category = Airplane,
     .paragraph = "61.65(d)(2)(i)",
     .text = "3 hours of instrument training in an airplane within the 2 calendar months before the test"},
    {.certificate = Instrument,
     .category = Airplane,
     .paragraph = "61.65(d)(2)(ii)",
     .text = "one cross-country flight under IFR with an instructor of 250 nautical miles along airways or directed "
             "routing, with an instrument approach at each airport and three kinds of approach"},
    {.certificate = Instrument,
     .category = Rotorcraft,
     .paragraph = "61.65(e)(1)",
     .text = "50 hours of cross-country PIC time",
     .minimum = 50,
     .boxes = AllXcPic},
    {.certificate = Instrument,
     .category = Rotorcraft,
     .paragraph = "61.65(e)(1)",
     .text = "10 hours of cross-country PIC time in helicopters",
     .minimum = 10,
     .boxes = {&C::Rotorcraft_XC_PIC}},
    {.certificate = Instrument,
     .category = Rotorcraft,
     .paragraph = "61.65(e)(2)",
     .text = "40 hours of actual or simulated instrument time",
     .minimum = 40,
     .boxes = AircraftInstrument,
     .mayAdd = DeviceInstrument,
     .mayAddCap = 20,
     .mayAddRule = InstrumentDevices,
     .courseRule = Part141C},
    {.certificate = Instrument,
     .category = Rotorcraft,
     .paragraph = "61.65(e)(2)",
     .text = "15 hours of instrument training from an instructor with an instrument-helicopter rating"},
    {.certificate = Instrument,
     .category = Rotorcraft,
     .paragraph = "61.65(e)(2)(i)",
     .text = "3 hours of instrument training in a helicopter within the 2 calendar months before the test"},
    {.certificate = Instrument,
     .category = Rotorcraft,
     .paragraph = "61.65(e)(2)(ii)",
     .text = "one cross-country flight under IFR with an instructor of 100 nautical miles along airways or directed "
             "routing, with an instrument approach at each airport and three kinds of approach"},

    // Airline transport pilot, airplane: 61.159(a).
    {.certificate = AirlineTransport,
     .category = Airplane,
     .paragraph = "61.159(a)",
     .text = "1500 hours of total time as a pilot",
     .minimum = 1500,
     .boxes = AllTotals,
     .mayAdd = DeviceInstruction,
     .mayAddCap = 100,
     .mayAddRule = "61.159(a)(6) counts up to 100 hours in a full flight simulator or flight training device in an "
                   "approved part 121, 135, 141 or 142 course",
     .lowerMinimum = 750,
     .lowerRule = "61.160 lowers the total to 750, 1000 or 1250 hours for former military pilots and graduates of "
                  "approved aviation degree programs"},
    {.certificate = AirlineTransport,
     .category = Airplane,
     .paragraph = "61.159(a)(1)",
     .text = "500 hours of cross-country time",
     .minimum = 500,
     .boxes = {&C::Airplane_XC_PIC, &C::Airplane_XC_SIC, &C::Rotorcraft_XC_PIC, &C::Rotorcraft_XC_SIC,
               &C::PoweredLift_XC_PIC, &C::PoweredLift_XC_SIC},
     .mayAdd = {&C::Airplane_XC_Instruction, &C::Rotorcraft_XC_Instruction, &C::PoweredLift_XC_Instruction,
                &C::Glider_XC_PIC, &C::LighterThanAir_XC_PIC},
     .mayAddRule = "cross-country instruction received counts where it was not logged as PIC too, and so does "
                   "glider and lighter-than-air time"},
    {.certificate = AirlineTransport,
     .category = Airplane,
     .paragraph = "61.159(a)(2)",
     .text = "100 hours of night time",
     .minimum = 100,
     .boxes = {&C::Airplane_NightPIC, &C::Airplane_NightSIC, &C::Rotorcraft_NightPIC, &C::Rotorcraft_NightSIC,
               &C::PoweredLift_NightPIC, &C::PoweredLift_NightSIC},
     .mayAdd = {&C::Airplane_NightInstruction, &C::Rotorcraft_NightInstruction, &C::PoweredLift_NightInstruction,
                &C::LighterThanAir_NightInstruction},
     .mayAddRule = "night instruction received counts where it was not logged as PIC too"},
    {.certificate = AirlineTransport,
     .category = Airplane,
     .paragraph = "61.159(a)(3)",
     .text = "50 hours in the class of airplane of the rating sought",
     .minimum = 50,
     .boxes = {&C::Airplane_Total},
     .boundOnly = "the Airplanes row does not tell single-engine from multiengine time"},
    {.certificate = AirlineTransport,
     .category = Airplane,
     .paragraph = "61.159(a)(4)",
     .text = "75 hours of actual or simulated instrument time",
     .minimum = 75,
     .boxes = AircraftInstrument,
     .mayAdd = {&C::Simulator_Instrument, &C::TrainingDevice_Instrument},
     .mayAddCap = 25,
     .mayAddRule = "61.159(a)(4) counts up to 25 hours in a full flight simulator or flight training device (50 in a "
                   "part 142 course)"},
    {.certificate = AirlineTransport,
     .category = Airplane,
     .paragraph = "61.159(a)(5)",
     .text = "250 hours in airplanes as PIC",
     .minimum = 250,
     .boxes = {&C::Airplane_PIC},
     .mayAdd = {&C::Airplane_SIC},
     .mayAddRule = SicAsPic},
    {.certificate = AirlineTransport,
     .category = Airplane,
     .paragraph = "61.159(a)(5)(i)",
     .text = "100 hours of cross-country time in airplanes as PIC",
     .minimum = 100,
     .boxes = {&C::Airplane_XC_PIC},
     .mayAdd = {&C::Airplane_XC_SIC},
     .mayAddRule = SicAsPic},
    {.certificate = AirlineTransport,
     .category = Airplane,
     .paragraph = "61.159(a)(5)(ii)",
     .text = "25 hours of night time in airplanes as PIC",
     .minimum = 25,
     .boxes = {&C::Airplane_NightPIC},
     .mayAdd = {&C::Airplane_NightSIC},
     .mayAddRule = SicAsPic},

    // Sport pilot, airplane: 61.313(a) as in force since 22 October 2025.
    {.certificate = Sport,
     .category = Airplane,
     .paragraph = "61.313(a)(1)",
     .text = "20 hours of flight time",
     .minimum = 20,
     .boxes = {&C::Airplane_Total},
     .mayAdd = AnyDeviceInstruction,
     .mayAddCap = 2.5,
     .mayAddRule = "the 2025 sport pilot rule counts up to 2.5 hours of instruction in a flight simulation training "
                   "device or aviation training device"},
    {.certificate = Sport,
     .category = Airplane,
     .paragraph = "61.313(a)(1)",
     .text = "15 hours of flight training from an instructor",
     .minimum = 15,
     .boxes = {&C::Airplane_Instructio}},
    {.certificate = Sport,
     .category = Airplane,
     .paragraph = "61.313(a)(1)",
     .text = "5 hours of solo flight training",
     .minimum = 5,
     .boxes = {&C::Airplane_Solo}},
    {.certificate = Sport,
     .category = Airplane,
     .paragraph = "61.313(a)(1)(i)",
     .text = "2 hours of cross-country flight training",
     .minimum = 2,
     .boxes = {&C::Airplane_XC_Instruction}},
    {.certificate = Sport,
     .category = Airplane,
     .paragraph = "61.313(a)(1)(ii)",
     .text = "10 take-offs and landings to a full stop, each with a flight in the traffic pattern"},
    {.certificate = Sport,
     .category = Airplane,
     .paragraph = "61.313(a)(1)(iii)",
     .text = "one solo cross-country flight of at least 75 nautical miles total distance, with full-stop landings "
             "at two points and one leg of at least 25 nautical miles"},
    {.certificate = Sport,
     .category = Airplane,
     .paragraph = "61.313(a)(1)(iv)",
     .text = "2 hours of flight training in preparation for the practical test within the 2 calendar months before "
             "the test"},

    // Recreational pilot: 61.99(a), the same for airplanes and rotorcraft.
    {.certificate = Recreational,
     .category = Airplane,
     .paragraph = "61.99(a)",
     .text = "30 hours of flight time",
     .minimum = 30,
     .boxes = {&C::Airplane_Total}},
    {.certificate = Recreational,
     .category = Airplane,
     .paragraph = "61.99(a)(1)",
     .text = "15 hours of flight training from an instructor",
     .minimum = 15,
     .boxes = {&C::Airplane_Instructio}},
    {.certificate = Recreational,
     .category = Airplane,
     .paragraph = "61.99(a)(1)(i)",
     .text = "2 hours of flight training on a flight to an airport more than 25 nautical miles away, with three "
             "take-offs and three landings there"},
    {.certificate = Recreational, .category = Airplane, .paragraph = "61.99(a)(1)(ii)", .text = Prep2Months},
    {.certificate = Recreational,
     .category = Airplane,
     .paragraph = "61.99(a)(2)",
     .text = "3 hours of solo flight",
     .minimum = 3,
     .boxes = {&C::Airplane_Solo}},
    {.certificate = Recreational,
     .category = Rotorcraft,
     .paragraph = "61.99(a)",
     .text = "30 hours of flight time",
     .minimum = 30,
     .boxes = {&C::Rotorcraft_Total}},
    {.certificate = Recreational,
     .category = Rotorcraft,
     .paragraph = "61.99(a)(1)",
     .text = "15 hours of flight training from an instructor",
     .minimum = 15,
     .boxes = {&C::Rotorcraft_Instructio}},
    {.certificate = Recreational,
     .category = Rotorcraft,
     .paragraph = "61.99(a)(1)(i)",
     .text = "2 hours of flight training on a flight to an airport more than 25 nautical miles away, with three "
             "take-offs and three landings there"},
    {.certificate = Recreational, .category = Rotorcraft, .paragraph = "61.99(a)(1)(ii)", .text = Prep2Months},
    {.certificate = Recreational,
     .category = Rotorcraft,
     .paragraph = "61.99(a)(2)",
     .text = "3 hours of solo flight",
     .minimum = 3,
     .boxes = {&C::Rotorcraft_Solo}},
};

constexpr double Slack = HoursFinding::Slack;

double sum(const cls8710& r, const Boxes& boxes)
{
    double s = 0;
    for (double cls8710::*b : boxes)
        if (b)
            s += r.*b;
    return s;
}

std::vector<double cls8710::*> members(const Boxes& boxes)
{
    std::vector<double cls8710::*> out;
    for (double cls8710::*b : boxes)
        if (b)
            out.push_back(b);
    return out;
}

QString h(double v) { return HoursFinding::hoursText(v); }

HoursFinding judge(const cls8710& record, const Requirement& q)
{
    using S = HoursFinding::Status;
    HoursFinding f;
    f.kind = HoursFinding::Kind::Minimum;
    f.rule = QLatin1StringView(q.paragraph);
    f.boxes = members(q.boxes);
    const QString what = QString::fromUtf8(q.text);
    if (f.boxes.empty()) {
        f.status = S::Logbook;
        f.text = what + QStringLiteral(": to be checked in the logbook.");
        return f;
    }
    const double value = sum(record, q.boxes);
    f.value = value;
    f.minimum = q.minimum;
    const QString shown = QStringLiteral("%1: %2 of %3").arg(what, h(value), h(q.minimum));
    if (value >= q.minimum - Slack) {
        if (q.boundOnly) {
            f.status = S::Logbook;
            f.text =
                shown + QStringLiteral(", but %1: to be checked in the logbook.").arg(QLatin1StringView(q.boundOnly));
        } else {
            f.status = S::Met;
            f.text = shown + QStringLiteral(", met.");
        }
        return f;
    }
    const QString shortBy = shown + QStringLiteral(", short by %1").arg(h(q.minimum - value));
    const double added = std::min(q.mayAddCap, sum(record, q.mayAdd));
    if (q.mayAddRule && added > 0 && value + added >= q.minimum - Slack) {
        for (double cls8710::*b : members(q.mayAdd))
            if (record.*b > 0)
                f.boxes.push_back(b);
        f.status = S::Logbook;
        f.text = shortBy + QStringLiteral("; %1, which may make up the difference: to be checked in the logbook.")
                               .arg(QLatin1StringView(q.mayAddRule));
        return f;
    }
    if (q.lowerRule && value >= q.lowerMinimum - Slack) {
        f.status = S::Logbook;
        f.text =
            shortBy + QStringLiteral("; %1: whether it applies is to be checked.").arg(QLatin1StringView(q.lowerRule));
        return f;
    }
    if (q.courseRule && record.isC) {
        f.status = S::Logbook;
        f.text = shortBy + QStringLiteral("; as a graduate of an approved course the minimums of %1 apply instead: "
                                          "to be checked in the course records.")
                               .arg(QLatin1StringView(q.courseRule));
        return f;
    }
    f.status = S::Short;
    f.text = shortBy + u'.';
    return f;
}

} // namespace

std::span<const Requirement> requirements() { return kTable; }

QString certificateName(Certificate c)
{
    switch (c) {
    case Private:
        return QStringLiteral("private");
    case Commercial:
        return QStringLiteral("commercial");
    case Instrument:
        return QStringLiteral("instrument");
    case AirlineTransport:
        return QStringLiteral("atp");
    case Sport:
        return QStringLiteral("sport");
    case Recreational:
        break;
    }
    return QStringLiteral("recreational");
}

std::optional<Certificate> certificateNamed(QStringView name)
{
    for (Certificate c : {Private, Commercial, Instrument, AirlineTransport, Sport, Recreational})
        if (name == certificateName(c))
            return c;
    return std::nullopt;
}

QString categoryName(Category c)
{
    switch (c) {
    case Airplane:
        return QStringLiteral("airplane");
    case Rotorcraft:
        return QStringLiteral("rotorcraft");
    case PoweredLift:
        return QStringLiteral("powered lift");
    case Glider:
        return QStringLiteral("glider");
    case LighterThanAir:
        break;
    }
    return QStringLiteral("lighter than air");
}

QString certificateWords(Certificate c)
{
    switch (c) {
    case Private:
        return QStringLiteral("a private pilot certificate");
    case Commercial:
        return QStringLiteral("a commercial pilot certificate");
    case Instrument:
        return QStringLiteral("an instrument rating");
    case AirlineTransport:
        return QStringLiteral("an airline transport pilot certificate");
    case Sport:
        return QStringLiteral("a sport pilot certificate");
    case Recreational:
        break;
    }
    return QStringLiteral("a recreational pilot certificate");
}

std::vector<HoursFinding> check(const cls8710& record, Certificate certificate, Category category)
{
    std::vector<HoursFinding> out;
    const double heavier = sum(record, HeavierTotals);
    bool known = false;
    for (const Requirement& q : kTable) {
        if (q.certificate != certificate || q.category != category)
            continue;
        known = true;
        if (heavier < q.heavierFrom - Slack || heavier >= q.heavierBelow - Slack)
            continue;
        out.push_back(judge(record, q));
    }
    if (!known) {
        HoursFinding f;
        f.kind = HoursFinding::Kind::Minimum;
        f.status = HoursFinding::Status::Logbook;
        f.rule = QStringLiteral("14 CFR part 61");
        f.text = QStringLiteral("The minimums of %1 for %2 are not among those this program checks: to be checked "
                                "in the logbook against 14 CFR part 61.")
                     .arg(certificateWords(certificate), categoryName(category));
        out.push_back(std::move(f));
    }
    return out;
}

} // namespace velarin::HoursMinimums
