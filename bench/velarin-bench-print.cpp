// velarin-bench-print: generating side 1 for a record with every field
// filled: a fresh template instance, FillForm, lay-out and export to a PDF
// file. Prints the median time of a whole generation, the time of each step
// and the size of the page.
//   --record FILE   also writes the record it fills, in the side-1 tool's
//                   JSON form (the ReportLab yardstick fills the same one).
#include "print/FillForm.h"
#include "print/MakePDF.h"
#include "print/PageTemplate.h"
#include "print/TemplateInstance.h"
#include "record/RecordJson.h"
#include "record/cls8710.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

using namespace velarin;

namespace {

// Every field set: yes/no true, numbers and texts distinct per field.
cls8710 fullRecord()
{
    cls8710 r;
    int i = 0;
    for (const cls8710::Field& f : cls8710::fields()) {
        ++i;
        switch (f.kind) {
        case cls8710::Kind::Bool:
            r.setValue(f, true);
            break;
        case cls8710::Kind::Int16:
            r.setValue(f, 60 + i % 40);
            break;
        case cls8710::Kind::Text:
        case cls8710::Kind::TextAsHeld:
            r.setValue(f, QStringLiteral("Value %1 of %2").arg(i).arg(QLatin1String(f.name)).left(24));
            break;
        case cls8710::Kind::Date:
            r.setValue(f, QDate(1990, 1, 1).addDays(i * 37));
            break;
        case cls8710::Kind::Hours:
            r.setValue(f, 1000.0 + i + 0.5);
            break;
        }
    }
    r.MedicalCertificateClass = 2;
    return r;
}

// CPU time of this thread in milliseconds: what the work costs, whatever
// else the machine is doing.
double cpuMs()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2.0;
}

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("Last8710.pdf"));
    const cls8710 record = fullRecord();
    const QStringList args = app.arguments();
    if (const qsizetype i = args.indexOf(QStringLiteral("--record")); i > 0) {
        QFile out(args.value(i + 1));
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(RecordJson::write(record)) < 0) {
            std::fprintf(stderr, "velarin-bench-print: cannot write the record to \"%s\"\n",
                         qPrintable(out.fileName()));
            return 1;
        }
    }

    // Warm-up: loads the template, the fonts and the emblem once, as the
    // program's first generation does.
    {
        cls8710 r = record;
        MakePDF(r, file, FillOptions{true});
    }

    constexpr int kRuns = 41;
    std::vector<double> whole, wholeCpu, fill, layout, exporting;
    const PageTemplate& side1 = PageTemplate::fromResource(QString::fromLatin1(kSide1Template));
    QElapsedTimer t;
    for (int i = 0; i < kRuns; ++i) {
        cls8710 r = record;
        const double c0 = cpuMs();
        t.start();
        MakePDF(r, file, FillOptions{true});
        whole.push_back(t.nsecsElapsed() / 1e6);
        wholeCpu.push_back(cpuMs() - c0);
    }
    for (int i = 0; i < kRuns; ++i) {
        cls8710 r = record;
        t.start();
        TemplateInstance page = TemplateInstance::create(side1);
        page.setPageSetup(PageSetup::letterPortrait());
        FillForm(r, page, FillOptions{true});
        fill.push_back(t.nsecsElapsed() / 1e6);
        t.start();
        page.layOut();
        layout.push_back(t.nsecsElapsed() / 1e6);
        t.start();
        page.exportPdf(file);
        exporting.push_back(t.nsecsElapsed() / 1e6);
    }
    const double kb = QFileInfo(file).size() / 1024.0;
    std::printf("# steps (median ms): instance+fill %.3f, lay-out %.3f, export %.3f\n", median(fill), median(layout),
                median(exporting));
    std::printf("# whole generation: median CPU time %.2f ms of this thread\n", median(wholeCpu));
    std::printf("figure side1_generate_median %.2f ms target <= 20\n", median(whole));
    std::printf("figure side1_pdf_size %.1f KB target <= 60\n", kb);
    return 0;
}
