#include "record/HoursConsistency.h"

#include "record/HoursTable.h"

#include <cmath>

namespace velarin::HoursConsistency {

namespace {

constexpr double Slack = HoursFinding::Slack;

struct Row
{
    const char* prefix; // of the member names
    const char* caption;
    bool device;
};

constexpr Row kRows[] = {
    {"Airplane", "Airplanes", false},
    {"Rotorcraft", "Rotorcraft", false},
    {"PoweredLift", "Powered Lift", false},
    {"Glider", "Gliders", false},
    {"LighterThanAir", "Lighter Than Air", false},
    {"Simulator", "Simulator", true},
    {"TrainingDevice", "Training Device", true},
    {"PCATD", "PCATD", true},
};

struct Measure
{
    const char* suffix;
    const char* words;
    bool count;
};

constexpr Measure kMeasures[] = {
    {"Total", "total time", false},
    {"Instructio", "instruction received", false},
    {"Solo", "solo", false},
    {"PIC", "PIC", false},
    {"SIC", "SIC", false},
    {"XC_Instruction", "cross-country instruction received", false},
    {"XC_Solo", "cross-country solo", false},
    {"XC_PIC", "cross-country PIC", false},
    {"XC_SIC", "cross-country SIC", false},
    {"Instrument", "instrument time", false},
    {"NightInstruction", "night instruction received", false},
    {"NightTakeOffLanding", "night take-offs/landings", true},
    {"NightPIC", "night PIC", false},
    {"NightSIC", "night SIC", false},
    {"NightTakeOffLandingPIC", "night take-offs/landings as PIC", true},
    {"NightTakeOffLandingSIC", "night take-offs/landings as SIC", true},
    {"NumberFlights", "flights", true},
    {"NumberAeroTows", "aero-tows", true},
    {"NumberGroundLaunches", "ground launches", true},
    {"NumberPoweredLaunches", "powered launches", true},
};

// A combined box and the box it is a part of; `why` in a pilot's words.
struct PartRule
{
    const char* part;
    const char* whole;
    const char* why;
};

// Parts of the row's total: more than the total is a probable typo.
constexpr PartRule kWithinTotal[] = {
    {"Instructio", "Total", "Instruction received is part of the total time."},
    {"Solo", "Total", "Solo time is part of the total time."},
    {"PIC", "Total", "PIC time is part of the total time."},
    {"SIC", "Total", "SIC time is part of the total time."},
    {"Instrument", "Total", "Instrument time flown is part of the total time."},
};

// Combined boxes: the time is counted in both columns, so it cannot exceed
// either.
constexpr PartRule kWithinPart[] = {
    {"XC_Instruction", "Instructio", "Cross-country instruction received is part of the instruction received."},
    {"NightInstruction", "Instructio", "Night instruction received is part of the instruction received."},
    {"XC_Solo", "Solo", "Cross-country solo time is part of the solo time."},
    {"XC_PIC", "PIC", "Cross-country PIC time is part of the PIC time."},
    {"NightPIC", "PIC", "Night PIC time is part of the PIC time."},
    {"XC_SIC", "SIC", "Cross-country SIC time is part of the SIC time."},
    {"NightSIC", "SIC", "Night SIC time is part of the SIC time."},
    {"NightTakeOffLandingPIC", "NightTakeOffLanding",
     "Night take-offs/landings as PIC are counted in the night take-offs/landings too."},
    {"NightTakeOffLandingSIC", "NightTakeOffLanding",
     "Night take-offs/landings as SIC are counted in the night take-offs/landings too."},
};

const Measure& measure(const char* suffix)
{
    for (const Measure& m : kMeasures)
        if (qstrcmp(m.suffix, suffix) == 0)
            return m;
    Q_UNREACHABLE();
}

// The member of the row and measure when the form has that box.
double cls8710::*box(const Row& row, const char* suffix)
{
    const QString name = QLatin1StringView(row.prefix) + u'_' + QLatin1StringView(suffix);
    const HoursTable::Box* b = HoursTable::boxOf(cls8710::field(name));
    return b ? b->member : nullptr;
}

QString shown(double v, bool count) { return count ? QString::number(v, 'f', 0) : HoursFinding::hoursText(v); }

class Checker
{
public:
    explicit Checker(const cls8710& record) : m_record(record) {}

    std::vector<HoursFinding> findings;

    void row(const Row& r)
    {
        for (const Measure& m : kMeasures)
            if (double cls8710::*b = box(r, m.suffix))
                single(r, m, b);
        for (const PartRule& rule : kWithinTotal)
            partRule(r, rule, HoursFinding::Status::Typo);
        for (const PartRule& rule : kWithinPart)
            partRule(r, rule, HoursFinding::Status::Inconsistent);
        instructionAndSolo(r);
    }

private:
    const cls8710& m_record;

    double value(double cls8710::*b) const { return m_record.*b; }

    void add(HoursFinding::Status status, QString rule, std::vector<double cls8710::*> boxes, double v, QString text)
    {
        HoursFinding f;
        f.kind = HoursFinding::Kind::Consistency;
        f.status = status;
        f.rule = std::move(rule);
        f.boxes = std::move(boxes);
        f.value = v;
        f.text = std::move(text);
        findings.push_back(std::move(f));
    }

    // Typos a box shows on its own.
    void single(const Row& r, const Measure& m, double cls8710::*b)
    {
        const double v = value(b);
        const QString where = QLatin1StringView(r.caption) + QStringLiteral(": ");
        if (v < 0) {
            add(HoursFinding::Status::Typo, QStringLiteral("not negative"), {b}, v,
                where + QStringLiteral("%1 is %2: no time or count is below zero.")
                            .arg(QLatin1StringView(m.words), shown(v, m.count)));
            return;
        }
        if (m.count && v != std::floor(v)) {
            add(HoursFinding::Status::Typo, QStringLiteral("whole number"), {b}, v,
                where + QStringLiteral("%1 is %2: a count has no fraction. Was it typed into the wrong box?")
                            .arg(QLatin1StringView(m.words), HoursFinding::hoursText(v)));
            return;
        }
        const bool standsAlone = qstrcmp(m.suffix, "Total") == 0 || r.device;
        if (!m.count && standsAlone && v > MostHours + Slack)
            add(HoursFinding::Status::Typo, QStringLiteral("at most %1 hours").arg(MostHours, 0, 'f', 0), {b}, v,
                where + QStringLiteral("%1 is %2 hours, more than any pilot has flown: is a decimal point missing?")
                            .arg(QLatin1StringView(m.words), shown(v, false)));
    }

    void partRule(const Row& r, const PartRule& rule, HoursFinding::Status status)
    {
        double cls8710::*part = box(r, rule.part);
        double cls8710::*whole = box(r, rule.whole);
        if (!part || !whole)
            return;
        const double p = value(part), w = value(whole);
        if (p <= w + Slack || p < 0 || w < 0) // a negative value is a typo of its own
            return;
        const Measure &pm = measure(rule.part), &wm = measure(rule.whole);
        QString text =
            QLatin1StringView(r.caption) +
            QStringLiteral(": %1 (%2) is more than %3 (%4). ")
                .arg(QLatin1StringView(pm.words), shown(p, pm.count), QLatin1StringView(wm.words), shown(w, wm.count)) +
            QLatin1StringView(rule.why);
        if (status == HoursFinding::Status::Typo)
            text += QStringLiteral(" Probably a typing error.");
        add(status, QLatin1StringView(rule.part) + QStringLiteral(" <= ") + QLatin1StringView(rule.whole),
            {part, whole}, p, text);
    }

    void instructionAndSolo(const Row& r)
    {
        double cls8710::*instruction = box(r, "Instructio");
        double cls8710::*solo = box(r, "Solo");
        double cls8710::*total = box(r, "Total");
        if (!instruction || !solo || !total)
            return;
        const double i = value(instruction), s = value(solo), t = value(total);
        if (i > t + Slack || s > t + Slack || i < 0 || s < 0 || i + s <= t + Slack)
            return; // each already reported on its own, or no fault
        add(HoursFinding::Status::Inconsistent, QStringLiteral("Instructio + Solo <= Total"),
            {instruction, solo, total}, i + s,
            QLatin1StringView(r.caption) +
                QStringLiteral(": instruction received (%1) and solo (%2) add up to more than the total time (%3). "
                               "Solo time has no instructor on board, so no hour is in both.")
                    .arg(HoursFinding::hoursText(i), HoursFinding::hoursText(s), HoursFinding::hoursText(t)));
    }
};

} // namespace

std::vector<HoursFinding> check(const cls8710& record)
{
    Checker c(record);
    for (const Row& r : kRows)
        c.row(r);
    return std::move(c.findings);
}

} // namespace velarin::HoursConsistency
