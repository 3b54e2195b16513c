#pragma once

#include "record/cls8710.h"

#include <span>

namespace velarin {

// The 76 hours fields of the record, each once: the txtH box of the editor's
// "Flight Record" tab that shows it and where that box stands, and the cell
// of the printed pilot-time table that shows it. The editor's page, its
// binding and the printed page all walk this table. The box indices are not
// in order.
namespace HoursTable {

// The categories of pilot time: one tab of the editor each, and one row of
// the printed table each (the last for simulator, training device and PCATD).
enum Tab { Airplanes = 0, Rotorcraft, PoweredLift, Gliders, LighterThanAir, OtherSim, TabCount };

// The printed lines of the pilot-time table: one per row, and for the first
// three rows also the upper (PIC) and lower (SIC) halves of the split cells;
// simulator, training device and PCATD have a line each.
enum class Line {
    Airplane,
    AirplanePic,
    AirplaneSic,
    Rotorcraft,
    RotorcraftPic,
    RotorcraftSic,
    PoweredLift,
    PoweredLiftPic,
    PoweredLiftSic,
    Glider,
    LighterThanAir,
    Simulator,
    TrainingDevice,
    Pcatd,
};

struct Box
{
    double cls8710::*member;
    int index; // txtH(index)
    Tab tab;
    int column;        // 0 left, 1 right
    int row;           // 0 at the top; on "Other / Sim" the block (Simulator, Training Device, PCATD)
    const char* label; // on "Other / Sim" the label of the column
    // The side-1 label that prints the member: the row letter and the column
    // number of the cell, with "p" or "s" for the PIC or SIC half.
    const char* cell;
    // The printed line the cell stands on. The cells of one line are levelled
    // to the first of them in this table.
    Line line;
};

// All 76 boxes, tab by tab, each tab in reading order (left column top to
// bottom, then the right column; below a separating line, left then right).
std::span<const Box> boxes();

// The box of `field` (from cls8710::field); null when `field` is null or not
// an hours member.
const Box* boxOf(const cls8710::Field* field);

} // namespace HoursTable

} // namespace velarin
