#include "record/logbook/LogbookColumn.h"

#include <iterator>

namespace velarin::LogbookColumn {

namespace {

constexpr Description kQuantities[] = {
    {Quantity::Date, "Date", "Date", Kind::Text},
    {Quantity::Aircraft, "Aircraft", "Aircraft ID", Kind::Text},
    {Quantity::Category, "Category", "Category", Kind::Text},
    {Quantity::Class, "Class", "Class", Kind::Text},
    {Quantity::CategoryClass, "CategoryClass", "Category/Class", Kind::Text},
    {Quantity::Equipment, "Equipment", "Equipment Type", Kind::Text},
    {Quantity::Total, "Total", "Total Time", Kind::Time},
    {Quantity::Pic, "PIC", "PIC", Kind::Time},
    {Quantity::Sic, "SIC", "SIC", Kind::Time},
    {Quantity::Solo, "Solo", "Solo", Kind::Time},
    {Quantity::Dual, "Dual", "Dual Received", Kind::Time},
    {Quantity::CrossCountry, "XC", "Cross Country", Kind::Time},
    {Quantity::Night, "Night", "Night", Kind::Time},
    {Quantity::ActualInstrument, "Actual", "Actual Instrument", Kind::Time},
    {Quantity::SimulatedInstrument, "Hood", "Simulated Instrument", Kind::Time},
    {Quantity::DeviceTime, "Device", "Ground Simulator", Kind::Time},
    {Quantity::NightLandings, "NightLandings", "Night Landings", Kind::Count},
    {Quantity::NightFullStop, "NightFullStop", "Night Landings Full Stop", Kind::Count},
    {Quantity::NightTouchAndGo, "NightTouchAndGo", "Night Touch and Go", Kind::Count},
    {Quantity::AeroTows, "AeroTows", "Aero Tows", Kind::Count},
    {Quantity::GroundLaunches, "GroundLaunches", "Ground Launches", Kind::Count},
    {Quantity::PoweredLaunches, "PoweredLaunches", "Powered Launches", Kind::Count},
};

constexpr Description kNone{Quantity::None, "", "(not used)", Kind::Text};

struct Name
{
    const char* normalised;
    Quantity quantity;
};

// The names logbook programs give their columns, normalised. The
// ForeFlight names are those of its logbook template's flights and aircraft
// tables (AircraftID, EquipmentType, TotalTime, CrossCountry,
// ActualInstrument, SimulatedInstrument, DualReceived, SimulatedFlight,
// NightLandingsFullStop).
constexpr Name kNames[] = {
    {"date", Quantity::Date},
    {"flightdate", Quantity::Date},
    {"aircraftid", Quantity::Aircraft},
    {"tailnumber", Quantity::Aircraft},
    {"registration", Quantity::Aircraft},
    {"aircraftregistration", Quantity::Aircraft},
    {"category", Quantity::Category},
    {"aircraftcategory", Quantity::Category},
    {"class", Quantity::Class},
    {"aircraftclass", Quantity::Class},
    {"category/class", Quantity::CategoryClass},
    {"categoryclass", Quantity::CategoryClass},
    {"category&class", Quantity::CategoryClass},
    {"equipmenttype", Quantity::Equipment},
    {"totaltime", Quantity::Total},
    {"totalflighttime", Quantity::Total},
    {"total", Quantity::Total},
    {"pic", Quantity::Pic},
    {"sic", Quantity::Sic},
    {"solo", Quantity::Solo},
    {"dualreceived", Quantity::Dual},
    {"dual", Quantity::Dual},
    {"crosscountry", Quantity::CrossCountry},
    {"xc", Quantity::CrossCountry},
    {"night", Quantity::Night},
    {"actualinstrument", Quantity::ActualInstrument},
    {"imc", Quantity::ActualInstrument},
    {"simulatedinstrument", Quantity::SimulatedInstrument},
    {"hood", Quantity::SimulatedInstrument},
    {"groundsimulator", Quantity::DeviceTime},
    {"simulator", Quantity::DeviceTime},
    {"simulatedflight", Quantity::DeviceTime},
    {"nightlandings", Quantity::NightLandings},
    {"nightlandingsfullstop", Quantity::NightFullStop},
    {"nighttouchandgo", Quantity::NightTouchAndGo},
    {"nighttouchandgos", Quantity::NightTouchAndGo},
    {"aerotows", Quantity::AeroTows},
    {"groundlaunches", Quantity::GroundLaunches},
    {"poweredlaunches", Quantity::PoweredLaunches},
};

} // namespace

std::span<const Description> quantities() { return kQuantities; }

const Description& describe(Quantity q)
{
    for (const Description& d : kQuantities)
        if (d.quantity == q)
            return d;
    return kNone;
}

Quantity fromKey(QStringView key)
{
    for (const Description& d : kQuantities)
        if (key.compare(QLatin1StringView(d.key), Qt::CaseInsensitive) == 0)
            return d.quantity;
    return Quantity::None;
}

QString normalise(QStringView name)
{
    QString out;
    out.reserve(name.size());
    for (QChar c : name) {
        if (c.isSpace() || c == u'_' || c == u'-')
            continue;
        out += c.toLower();
    }
    return out;
}

Quantity recognise(QStringView name, const Mapping& mapping)
{
    const QString n = normalise(name);
    if (const auto it = mapping.constFind(n); it != mapping.constEnd())
        return *it;
    for (const Name& known : kNames)
        if (n == QLatin1StringView(known.normalised))
            return known.quantity;
    return Quantity::None;
}

} // namespace velarin::LogbookColumn
