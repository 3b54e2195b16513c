#pragma once

#include "record/logbook/FormRow.h"

#include <QDate>
#include <QString>

#include <optional>

namespace velarin {

// One flight (or session in a training device) of a logbook export, as
// logged. Times are in ticks (LogbookCell::TicksPerHour a hour).
struct LogbookFlight
{
    int row = 0; // the line of the file where its row starts
    QDate date;  // invalid when the file gives none that reads as a date
    QString aircraft;
    std::optional<FormRow> formRow; // none: not counted, for `notCountedReason`
    QString notCountedReason;

    qint64 total = 0;
    qint64 pic = 0;
    qint64 sic = 0;
    qint64 solo = 0;
    qint64 dual = 0;
    qint64 crossCountry = 0;
    qint64 night = 0;
    qint64 actualInstrument = 0;
    qint64 simulatedInstrument = 0;
    qint64 deviceTime = 0;
    qint64 nightLandings = 0;
    qint64 aeroTows = 0;
    qint64 groundLaunches = 0;
    qint64 poweredLaunches = 0;
};

} // namespace velarin
