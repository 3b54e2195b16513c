// velarin-bench-logbook: reads a logbook export of 10 000 flights from
// memory and works out the Record of Pilot Time from it (the reader and the
// totals, as the editor's import and velarin-logbook run them), median of 21
// runs. The logbook mixes categories, devices, decimal and H:MM times,
// quoted remarks with commas and a line break, and flights not counted.
#include "record/logbook/Logbook.h"
#include "record/logbook/LogbookTotals.h"

#include <QByteArray>
#include <QDate>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

using namespace velarin;

namespace {

double cpuMs()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) / 1e6;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

QByteArray logbookOf(int flights)
{
    static const char* const kinds[] = {"ASEL", "AMEL",         "RH",   "Glider", "Balloon", "FFS",       "FTD",
                                        "AATD", "Powered Lift", "ASES", "ASEL",   "ASEL",    "Gyrocopter"};
    QByteArray csv = "Date,Tail Number,Category/Class,Total Time,PIC,SIC,Dual Received,Solo,Cross Country,Night,"
                     "Actual Instrument,Simulated Instrument,Ground Simulator,Night Landings Full Stop,"
                     "Night Touch and Go,Aero Tows,Ground Launches,Remarks\r\n";
    const QDate start(2000, 1, 1);
    for (int i = 0; i < flights; ++i) {
        const char* kind = kinds[i % std::size(kinds)];
        const bool minutes = i % 3 == 0;
        const QByteArray total = minutes ? QByteArray::number(i % 4) + ":" + QByteArray::number(10 + i % 50)
                                         : QByteArray::number(i % 5) + "." + QByteArray::number(i % 10);
        csv += start.addDays(i / 3).toString(Qt::ISODate).toLatin1() + ",N" + QByteArray::number(100 + i % 57) + "," +
               kind + "," + total + "," + (i % 2 ? total : QByteArray()) + "," + (i % 7 == 0 ? "0.5" : "") + "," +
               (i % 2 ? QByteArray() : total) + "," + (i % 5 == 0 ? "0.4" : "") + ",1.1,0:36,0.2,0.3," +
               (i % 6 == 5 ? total : QByteArray()) + "," + QByteArray::number(i % 3) + ",1," +
               QByteArray::number(i % 2) + ",," + (i % 9 == 0 ? "\"Long XC, \"\"windy\"\"\nsecond line\"" : "VFR") +
               "\r\n";
    }
    return csv;
}

} // namespace

int main()
{
    const QByteArray csv = logbookOf(10000);
    std::vector<double> wall, cpu;
    int counted = 0;
    for (int run = 0; run < 21; ++run) {
        QElapsedTimer timer;
        timer.start();
        const double cpu0 = cpuMs();
        const LogbookTotals totals = LogbookTotals::of(Logbook::read(csv));
        cpu.push_back(cpuMs() - cpu0);
        wall.push_back(double(timer.nsecsElapsed()) / 1e6);
        counted = int(10000 - totals.notCounted().size());
    }
    std::printf("# logbook of 10000 flights, %.0f KB, %d counted\n", double(csv.size()) / 1024.0, counted);
    std::printf("figure logbook_10k_ms %.2f ms target <= 50\n", median(wall));
    std::printf("figure logbook_10k_cpu_ms %.2f ms target <= 50\n", median(cpu));
    return 0;
}
