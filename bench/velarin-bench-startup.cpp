// The main window's load (its steps from the version label to the group list
// and the editor's rules, without the splash's wait) on a database of 10 000
// applicants in 200 groups, and the refill of the applicant list for
// "(all groups)"; and the editor's making with an INI file whose "Service"
// list holds 20 000 entries (the numbered lists read from the file).
#include "store/engine/Database.h"
#include "store/engine/Statement.h"
#include "store/engine/Transaction.h"
#include "ui/Session.h"
#include "ui/editor/Editor.h"
#include "ui/mainwindow/Form2.h"
#include "ui/platform/MessageBox.h"
#include "util/Configuration.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QListView>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

using namespace velarin;

namespace {

constexpr int Groups = 200;
constexpr int Applicants = 10000;
constexpr int IniEntries = 20000;
const QString Key = QStringLiteral("bench key");

// Counts the messages the window would have shown; none are expected.
class CountingMessageBox final : public MessageBox
{
public:
    Button ask(QWidget*, const Request& request) override
    {
        ++shown;
        std::fprintf(stderr, "unexpected message: %s\n", qPrintable(request.text));
        return Ok;
    }
    int shown = 0;
};

// From the source tree: __FILE__ is relative when ccache rewrites paths.
QString schemaFile() { return QStringLiteral(VELARIN_SOURCE_DIR "/data/schema.sql"); }

QString lastName(int i)
{
    static const char* first[] = {"Al",  "Bar", "Cor", "Dun", "El",  "Fen", "Gar",  "Hol", "Ish",  "Jor",
                                  "Kel", "Lor", "Mar", "Nor", "Ost", "Pel", "Quin", "Ros", "Sten", "Tor"};
    static const char* second[] = {"ton", "wick", "berg", "ley", "son", "man", "field", "ford", "ridge", "well"};
    return QString::fromLatin1(first[(i * 7) % 20]) + QString::fromLatin1(second[(i / 20) % 10]) +
           QString::number(i % 97);
}

void createDatabase(const QString& file)
{
    QFile schema(schemaFile());
    if (!schema.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(schemaFile()));
    Database db = Database::open(file, Key, Database::Mode::Create);
    Transaction tx(db);
    db.exec(QString::fromUtf8(schema.readAll()));
    // The rows go in as the program's statements write them, in one
    // transaction.
    std::vector<qint32> groups;
    Statement group =
        db.prepareInsert(QStringLiteral("INSERT INTO GROUPS (GROUPTITLE) VALUES (?);"), QStringLiteral("GROUPID"));
    for (int g = 0; g < Groups; ++g) {
        group.reset();
        groups.push_back(qint32(group.bind(1, QStringLiteral("Group %1").arg(g, 3, 10, QLatin1Char('0'))).runInsert()));
    }
    Statement applicant =
        db.prepare(QStringLiteral("INSERT INTO USERS (FirstName, MiddleName, LastName, GroupID) VALUES (?, ?, ?, ?);"));
    for (int i = 0; i < Applicants; ++i) {
        applicant.reset();
        applicant.bind(1, QStringLiteral("First%1").arg(i)).bind(2, QString()).bind(3, lastName(i));
        applicant.bind(4, int(groups[size_t(i % Groups)])).run();
    }
    tx.commit();
}

// Processor time of this process, in milliseconds: unlike the wall clock it
// does not count the time other programs hold the processor.
double cpuMs()
{
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) / 1e6;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// An INI file with `entries` numbered "Service" entries and a short
// "GradePC" list after them.
void writeLargeIni(const QString& file, int entries)
{
    QByteArray text = "[General]\nBackupsKept=14\n[Service]\n";
    for (int i = 1; i <= entries; ++i)
        text += "Service" + QByteArray::number(i) + "=Auxiliary unit " + QByteArray::number(i) + "\n";
    text += "[GradePC]\nGradePC1=First grade\nGradePC2=Second grade\n";
    QFile f(file);
    if (!f.open(QIODevice::WriteOnly) || f.write(text) != text.size())
        qFatal("cannot write %s", qPrintable(file));
}

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    CountingMessageBox messages;
    MessageBox::setInstance(&messages);

    QTemporaryDir dir;
    createDatabase(dir.filePath(QStringLiteral("velarin.dat")));

    // The load, from a fresh window and connection each time.
    std::vector<double> loads, loadsCpu;
    for (int run = 0; run < 7; ++run) {
        Session session;
        session.programDir = dir.path();
        session.settings.databasePassword = Key;
        QElapsedTimer t;
        t.start();
        const double cpu = cpuMs();
        Form2 form(session);
        const bool ok = form.load();
        loads.push_back(double(t.nsecsElapsed()) / 1e6);
        loadsCpu.push_back(cpuMs() - cpu);
        if (!ok)
            qFatal("the main window did not load");
    }

    // The refill of the applicant list for "(all groups)", window on screen.
    std::vector<double> refills, refillsCpu;
    int listed = 0;
    {
        Session session;
        session.programDir = dir.path();
        session.settings.databasePassword = Key;
        Form2 form(session);
        if (!form.load())
            qFatal("the main window did not load");
        form.show();
        QApplication::processEvents();
        auto* list = form.findChild<QListView*>(QStringLiteral("listMembers"));
        auto* combo = form.findChild<QComboBox*>(QStringLiteral("comboGroups"));
        if (!list || !combo || combo->currentText() != QLatin1String("(all groups)"))
            qFatal("the applicant screen is not as expected");
        for (int run = 0; run < 21; ++run) {
            QElapsedTimer t;
            t.start();
            const double cpu = cpuMs();
            form.showMembers();
            QApplication::processEvents();
            refills.push_back(double(t.nsecsElapsed()) / 1e6);
            refillsCpu.push_back(cpuMs() - cpu);
        }
        listed = list->model()->rowCount();
    }
    if (listed != Applicants || messages.shown != 0)
        qFatal("listed %d applicants, %d messages", listed, messages.shown);

    // The numbered lists of a large INI file: read alone, and as part of the
    // editor's making (which fills its choice lists from them).
    const QString ini = dir.filePath(QStringLiteral("8710.ini"));
    writeLargeIni(ini, IniEntries);
    // Up to five runs each, fewer when they take long.
    QElapsedTimer spent;
    spent.start();
    std::vector<double> listReads, listReadsCpu;
    for (int run = 0; run < 5 && (run == 0 || spent.elapsed() < 20000); ++run) {
        QElapsedTimer t;
        t.start();
        const double cpu = cpuMs();
        const QStringList services = Configuration::ReadNumberedList(ini, QStringLiteral("Service"));
        const QStringList grades = Configuration::ReadNumberedList(ini, QStringLiteral("GradePC"));
        listReads.push_back(double(t.nsecsElapsed()) / 1e6);
        listReadsCpu.push_back(cpuMs() - cpu);
        if (services.size() != IniEntries || grades.size() != 2)
            qFatal("read %lld services and %lld grades", qlonglong(services.size()), qlonglong(grades.size()));
    }
    std::vector<double> editors, editorsCpu;
    spent.restart();
    for (int run = 0; run < 5 && (run == 0 || spent.elapsed() < 20000); ++run) {
        Session session;
        session.programDir = dir.path();
        session.ConfigFilePath = ini;
        QElapsedTimer t;
        t.start();
        const double cpu = cpuMs();
        Editor editor(session);
        editors.push_back(double(t.nsecsElapsed()) / 1e6);
        editorsCpu.push_back(cpuMs() - cpu);
    }

    std::printf("# %d applicants in %d groups; medians of %zu loads and %zu refills\n", Applicants, Groups,
                loads.size(), refills.size());
    std::printf("figure mainwindow_load_first %.1f ms target <= 300\n", loads.front());
    std::printf("figure mainwindow_load %.1f ms target <= 300\n", median(loads));
    std::printf("figure mainwindow_load_cpu %.1f ms target <= 300\n", median(loadsCpu));
    std::printf("figure all_groups_refill %.1f ms target <= 30\n", median(refills));
    std::printf("figure all_groups_refill_cpu %.1f ms target <= 30\n", median(refillsCpu));
    std::printf("# INI file with %d \"Service\" entries; medians of %zu list reads and %zu editors\n", IniEntries,
                listReads.size(), editors.size());
    std::printf("figure ini_lists_read %.1f ms target <= 100\n", median(listReads));
    std::printf("figure ini_lists_read_cpu %.1f ms target <= 100\n", median(listReadsCpu));
    std::printf("figure editor_with_large_ini %.1f ms target <= 1000\n", median(editors));
    std::printf("figure editor_with_large_ini_cpu %.1f ms target <= 1000\n", median(editorsCpu));
    MessageBox::setInstance(nullptr);
    return 0;
}
