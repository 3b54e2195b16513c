#pragma once

#include "record/cls8710.h"

#include <QString>

#include <optional>
#include <vector>

namespace velarin {

// One thing the hours check says about the Record of Pilot Time: a rule the
// boxes break among themselves, or a minimum of what is applied for, met,
// short or only to be found in the logbook.
struct HoursFinding
{
    enum class Kind { Consistency, Minimum };
    enum class Status {
        Inconsistent, // two boxes contradict each other
        Typo,         // a value no applicant plausibly has
        Met,
        Short,
        Logbook, // the boxes cannot tell; the logbook can
    };

    Kind kind = Kind::Consistency;
    Status status = Status::Inconsistent;
    // The paragraph of 14 CFR part 61 ("61.109(a)(2)") or the consistency
    // rule's name ("XC_PIC <= PIC").
    QString rule;
    // The hours members read, in the order the rule names them.
    std::vector<double cls8710::*> boxes;
    std::optional<double> value;
    std::optional<double> minimum;
    // As the user reads it.
    QString text;

    friend bool operator==(const HoursFinding&, const HoursFinding&) = default;

    // "consistency", "minimum"; "inconsistent", "typo", "met", "short",
    // "logbook".
    static QString kindName(Kind kind);
    static QString statusName(Status status);
    // The member's name as the record and the logbook totals spell it
    // ("Airplane_XC_PIC").
    static QString boxName(double cls8710::*box);
    // Hours as a box shows them: "40", "39.99", "0.5".
    static QString hoursText(double hours);
    // Half a hundredth: hours are compared as the boxes show them (to the
    // hundredth), not as a sum of doubles happens to hold them.
    static constexpr double Slack = 0.005;
};

} // namespace velarin
