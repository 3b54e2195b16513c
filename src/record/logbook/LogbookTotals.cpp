#include "record/logbook/LogbookTotals.h"

#include "record/HoursTable.h"
#include "record/logbook/Logbook.h"
#include "record/logbook/LogbookCell.h"
#include "record/logbook/LogbookError.h"

#include <algorithm>

namespace velarin {

namespace {

using LogbookColumn::Quantity;

// The boxes of a row, by the second part of the record's member names.
enum Measure {
    Total,
    Instruction,
    Solo,
    Pic,
    Sic,
    XcInstruction,
    XcSolo,
    XcPic,
    XcSic,
    Instrument,
    NightInstruction,
    NightLandings,
    NightPic,
    NightSic,
    NightLandingsPic,
    NightLandingsSic,
    Flights,
    AeroTows,
    GroundLaunches,
    PoweredLaunches,
    MeasureCount
};

constexpr const char* kSuffix[MeasureCount] = {
    "Total",
    "Instructio",
    "Solo",
    "PIC",
    "SIC",
    "XC_Instruction",
    "XC_Solo",
    "XC_PIC",
    "XC_SIC",
    "Instrument",
    "NightInstruction",
    "NightTakeOffLanding",
    "NightPIC",
    "NightSIC",
    "NightTakeOffLandingPIC",
    "NightTakeOffLandingSIC",
    "NumberFlights",
    "NumberAeroTows",
    "NumberGroundLaunches",
    "NumberPoweredLaunches",
};

// What a box needs from the file: every quantity of `all` (None: nothing)
// and one of `any` (None: nothing).
struct Needs
{
    Quantity all[2];
    Quantity any[4];
};

constexpr Quantity N = Quantity::None;
constexpr Quantity Landings[4] = {Quantity::NightLandings, Quantity::NightFullStop, Quantity::NightFullStopNew,
                                  Quantity::NightTouchAndGo};

constexpr Needs kNeeds[MeasureCount] = {
    {{Quantity::Total, N}, {N, N, N, N}},
    {{Quantity::Dual, N}, {N, N, N, N}},
    {{Quantity::Solo, N}, {N, N, N, N}},
    {{Quantity::Pic, N}, {N, N, N, N}},
    {{Quantity::Sic, N}, {N, N, N, N}},
    {{Quantity::CrossCountry, Quantity::Dual}, {N, N, N, N}},
    {{Quantity::CrossCountry, Quantity::Solo}, {N, N, N, N}},
    {{Quantity::CrossCountry, Quantity::Pic}, {N, N, N, N}},
    {{Quantity::CrossCountry, Quantity::Sic}, {N, N, N, N}},
    {{N, N}, {Quantity::ActualInstrument, Quantity::SimulatedInstrument, N, N}},
    {{Quantity::Night, Quantity::Dual}, {N, N, N, N}},
    {{N, N}, {Landings[0], Landings[1], Landings[2], Landings[3]}},
    {{Quantity::Night, Quantity::Pic}, {N, N, N, N}},
    {{Quantity::Night, Quantity::Sic}, {N, N, N, N}},
    {{Quantity::Pic, N}, {Landings[0], Landings[1], Landings[2], Landings[3]}},
    {{Quantity::Sic, N}, {Landings[0], Landings[1], Landings[2], Landings[3]}},
    {{N, N}, {N, N, N, N}},
    {{Quantity::AeroTows, N}, {N, N, N, N}},
    {{Quantity::GroundLaunches, N}, {N, N, N, N}},
    {{Quantity::PoweredLaunches, N}, {N, N, N, N}},
};

bool given(const Logbook& book, const Needs& needs)
{
    for (const Quantity q : needs.all)
        if (q != N && !book.hasColumn(q))
            return false;
    bool anyNeeded = false;
    for (const Quantity q : needs.any) {
        if (q == N)
            continue;
        anyNeeded = true;
        if (book.hasColumn(q))
            return true;
    }
    return !anyNeeded;
}

constexpr bool isCount(int m)
{
    return m == NightLandings || m == NightLandingsPic || m == NightLandingsSic || m >= Flights;
}

struct RowSums
{
    qint64 sum[MeasureCount] = {};
    int flights = 0;

    void add(const LogbookFlight& f, bool device)
    {
        ++flights;
        sum[Instruction] += f.dual;
        sum[Instrument] += f.actualInstrument + f.simulatedInstrument;
        if (device)
            return;
        sum[Total] += f.total;
        sum[Solo] += f.solo;
        sum[Pic] += f.pic;
        sum[Sic] += f.sic;
        sum[XcInstruction] += std::min(f.crossCountry, f.dual);
        sum[XcSolo] += std::min(f.crossCountry, f.solo);
        sum[XcPic] += std::min(f.crossCountry, f.pic);
        sum[XcSic] += std::min(f.crossCountry, f.sic);
        sum[NightInstruction] += std::min(f.night, f.dual);
        sum[NightLandings] += f.nightLandings;
        sum[NightPic] += std::min(f.night, f.pic);
        sum[NightSic] += std::min(f.night, f.sic);
        if (f.pic > 0)
            sum[NightLandingsPic] += f.nightLandings;
        if (f.sic > 0)
            sum[NightLandingsSic] += f.nightLandings;
        sum[Flights] += 1;
        sum[AeroTows] += f.aeroTows;
        sum[GroundLaunches] += f.groundLaunches;
        sum[PoweredLaunches] += f.poweredLaunches;
    }
};

// Hundredths of an hour as the box shows them: "12.3", "0.25", "7".
QString hoursText(qint64 ticks)
{
    const qint64 hundredths = ticks / LogbookCell::TicksPerHundredth;
    QString text = QString::number(hundredths / 100);
    if (const qint64 fraction = hundredths % 100; fraction != 0) {
        text += u'.';
        text += QChar(u'0' + int(fraction / 10));
        if (fraction % 10 != 0)
            text += QChar(u'0' + int(fraction % 10));
    }
    return text;
}

} // namespace

LogbookTotals LogbookTotals::of(const Logbook& book)
{
    LogbookTotals t;
    t.m_first = book.firstDate();
    t.m_last = book.lastDate();
    RowSums rows[FormRowCount];
    for (const LogbookFlight& f : book.flights()) {
        if (!f.formRow) {
            t.m_notCounted.push_back({f.row, f.date, f.aircraft, f.notCountedReason});
            continue;
        }
        rows[int(*f.formRow)].add(f, FormRows::isDevice(*f.formRow));
    }

    struct Missing
    {
        Quantity any[4];
        const char* text;
    };
    static const Missing kMissing[] = {
        {{Quantity::Total, N, N, N}, "no total time column: the Total boxes stay empty"},
        {{Quantity::Pic, N, N, N}, "no PIC column: the PIC boxes stay empty"},
        {{Quantity::Sic, N, N, N}, "no SIC column: the SIC boxes stay empty"},
        {{Quantity::Solo, N, N, N}, "no solo column: the Solo boxes stay empty"},
        {{Quantity::Dual, N, N, N}, "no dual received column: the Instruction Received boxes stay empty"},
        {{Quantity::CrossCountry, N, N, N}, "no cross-country column: the XC boxes stay empty"},
        {{Quantity::Night, N, N, N}, "no night column: the night time boxes stay empty"},
        {{Quantity::ActualInstrument, Quantity::SimulatedInstrument, N, N},
         "no instrument column (actual or simulated): the Instrument boxes stay empty"},
        {{Landings[0], Landings[1], Landings[2], Landings[3]},
         "no night landings column: the night take-off/landing boxes stay empty"},
    };
    for (const Missing& m : kMissing)
        if (!given(book, Needs{{N, N}, {m.any[0], m.any[1], m.any[2], m.any[3]}}))
            t.m_missing.append(QLatin1StringView(m.text));
    if (rows[int(FormRow::Glider)].flights > 0 && !book.hasColumn(Quantity::AeroTows) &&
        !book.hasColumn(Quantity::GroundLaunches) && !book.hasColumn(Quantity::PoweredLaunches))
        t.m_missing.append(QStringLiteral("no launch columns: the gliders' launch boxes stay empty"));

    for (int r = 0; r < FormRowCount; ++r) {
        const auto row = FormRow(r);
        t.m_flights[size_t(r)] = rows[r].flights;
        if (rows[r].flights == 0)
            continue;
        for (int m = 0; m < MeasureCount; ++m) {
            if (!given(book, kNeeds[m]))
                continue;
            const QString name = QLatin1StringView(FormRows::memberPrefix(row)) + u'_' + QLatin1StringView(kSuffix[m]);
            const cls8710::Field* field = cls8710::field(name);
            if (!HoursTable::boxOf(field))
                continue; // the form has no such box in this row
            const qint64 amount = rows[r].sum[m];
            const QString text = isCount(m) ? QString::number(amount) : hoursText(amount);
            if (text.size() > BoxChars)
                throw LogbookError(QStringLiteral("The %1 total for \"%2\" is %3, longer than the box's %4 "
                                                  "characters: nothing was filled.")
                                       .arg(FormRows::caption(row), QLatin1StringView(field->name), text)
                                       .arg(BoxChars));
            t.m_values.push_back({field, row, text, text.toDouble()});
        }
    }
    // The hours table's order.
    std::vector<Value> ordered;
    ordered.reserve(t.m_values.size());
    for (const HoursTable::Box& b : HoursTable::boxes())
        for (const Value& v : t.m_values)
            if (v.field->member == cls8710::Member(b.member))
                ordered.push_back(v);
    t.m_values = std::move(ordered);
    return t;
}

const LogbookTotals::Value* LogbookTotals::value(QAnyStringView member) const
{
    for (const Value& v : m_values)
        if (QAnyStringView::compare(member, QLatin1StringView(v.field->name)) == 0)
            return &v;
    return nullptr;
}

void LogbookTotals::applyTo(cls8710& record) const
{
    for (const HoursTable::Box& b : HoursTable::boxes())
        record.*b.member = 0.0;
    for (const Value& v : m_values)
        record.setValue(*v.field, v.number);
}

} // namespace velarin
