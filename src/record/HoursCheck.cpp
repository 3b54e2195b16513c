#include "record/HoursCheck.h"

#include "record/HoursConsistency.h"

namespace velarin::HoursCheck {

using HoursMinimums::Category;
using HoursMinimums::Certificate;

namespace {

// The pilot certificates and the instrument rating ticked in section I.
std::vector<Certificate> certificatesTicked(const cls8710& r)
{
    std::vector<Certificate> certificates;
    if (r.isRecreational)
        certificates.push_back(Certificate::Recreational);
    if (r.isPrivate)
        certificates.push_back(Certificate::Private);
    if (r.isCommercial)
        certificates.push_back(Certificate::Commercial);
    if (r.isAirlineTransport)
        certificates.push_back(Certificate::AirlineTransport);
    if (r.isInstrument)
        certificates.push_back(Certificate::Instrument);
    return certificates;
}

} // namespace

std::vector<Applied> applied(const cls8710& r)
{
    std::vector<Category> categories;
    if (r.isAirplaneSingleEngine || r.isAirplaneMultiEngine)
        categories.push_back(Category::Airplane);
    if (r.isRotorcraft)
        categories.push_back(Category::Rotorcraft);
    if (r.isPoweredLift)
        categories.push_back(Category::PoweredLift);
    if (r.isGlider)
        categories.push_back(Category::Glider);
    if (r.isBalloon || r.isAirship)
        categories.push_back(Category::LighterThanAir);
    std::vector<Applied> out;
    for (Certificate c : certificatesTicked(r))
        for (Category k : categories)
            out.push_back({c, k});
    return out;
}

Result ofApplication(const cls8710& record)
{
    Result result;
    result.findings = HoursConsistency::check(record);
    const std::vector<Applied> what = applied(record);
    for (const Applied& a : what)
        for (HoursFinding& f : HoursMinimums::check(record, a.certificate, a.category))
            result.findings.push_back(std::move(f));
    if (what.empty())
        result.notChecked += !certificatesTicked(record).empty()
                                 ? QStringLiteral("No aircraft category is ticked on the Rating page, so no minimums "
                                                  "were checked.")
                                 : QStringLiteral("No pilot certificate or instrument rating is ticked on the Rating "
                                                  "page, so no minimums were checked.");
    if (record.isAdditionalAircraftRating && !what.empty())
        result.notChecked += QStringLiteral("An additional aircraft rating (61.63) is checked against the minimums of "
                                            "the certificate ticked; its other requirements are not.");
    if (record.isFlightInstructor || record.isGroundInstructor || record.isAdditionalInstructorRating)
        result.notChecked += QStringLiteral("Instructor certificates and ratings are not checked.");
    return result;
}

std::vector<HoursFinding> of(const cls8710& record, Certificate certificate, Category category)
{
    std::vector<HoursFinding> out = HoursConsistency::check(record);
    for (HoursFinding& f : HoursMinimums::check(record, certificate, category))
        out.push_back(std::move(f));
    return out;
}

QJsonObject toJson(const HoursFinding& f)
{
    QJsonArray boxes;
    for (double cls8710::*b : f.boxes)
        boxes.append(HoursFinding::boxName(b));
    QJsonObject o{{QStringLiteral("kind"), HoursFinding::kindName(f.kind)},
                  {QStringLiteral("status"), HoursFinding::statusName(f.status)},
                  {QStringLiteral("rule"), f.rule},
                  {QStringLiteral("boxes"), boxes},
                  {QStringLiteral("text"), f.text}};
    if (f.value)
        o.insert(QStringLiteral("value"), *f.value);
    if (f.minimum)
        o.insert(QStringLiteral("minimum"), *f.minimum);
    return o;
}

QJsonArray toJson(const std::vector<HoursFinding>& findings)
{
    QJsonArray out;
    for (const HoursFinding& f : findings)
        out.append(toJson(f));
    return out;
}

QString summary(const std::vector<HoursFinding>& findings)
{
    using S = HoursFinding::Status;
    int shortCount = 0, inconsistent = 0, typos = 0, logbook = 0;
    for (const HoursFinding& f : findings) {
        shortCount += f.status == S::Short;
        inconsistent += f.status == S::Inconsistent;
        typos += f.status == S::Typo;
        logbook += f.status == S::Logbook;
    }
    QStringList parts;
    if (shortCount)
        parts += QStringLiteral("%1 short").arg(shortCount);
    if (inconsistent)
        parts += QStringLiteral("%1 inconsistent").arg(inconsistent);
    if (typos)
        parts += QStringLiteral("%1 probable %2").arg(typos).arg(typos == 1 ? "typo" : "typos");
    if (logbook)
        parts += QStringLiteral("%1 to check in the logbook").arg(logbook);
    return parts.isEmpty() ? QStringLiteral("no findings") : parts.join(QStringLiteral(", "));
}

} // namespace velarin::HoursCheck
