#pragma once

#include <span>

namespace velarin {

// The hours boxes of the "Flight Record" tab: which txtH box carries which
// record member, and where it stands. The box indices are not in order.
namespace HoursTable {

enum Tab { Airplanes = 0, Rotorcraft, PoweredLift, Gliders, LighterThanAir, OtherSim, TabCount };

struct Box
{
    int index;          // txtH(index)
    const char* member; // the cls8710 member
    Tab tab;
    int column;         // 0 left, 1 right
    int row;            // 0 at the top; on "Other / Sim" the block (Simulator, Training Device, PCATD)
    const char* label;  // on "Other / Sim" the label of the column
};

// All 76 boxes, tab by tab, each tab in reading order (left column top to
// bottom, then the right column; below a separating line, left then right).
std::span<const Box> boxes();

// Captions of the six tabs.
const char* tabCaption(Tab tab);

// Rows at and below this one lie under the separating line of the tab
// (-1: the tab has no such line).
int separatorRow(Tab tab);

} // namespace HoursTable

} // namespace velarin
