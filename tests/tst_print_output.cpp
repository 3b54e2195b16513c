// Side-1 document output: the steps behind "Generate Side 1" (replacing
// Last8710.pdf, the locked-file question, failures, opening), the record
// reader for JSON and the velarin-side1 tool.
#include "print/MakePDF.h"
#include "record/RecordJson.h"
#include "support/FileModes.h"
#include "support/PdfPage.h"
#include "support/SeamDoubles.h"
#include "support/TestInstall.h"
#include "ui/editor/Side1Generator.h"
#include "ui/platform/DesktopDocumentOpener.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <functional>
#include <memory>

#include <sys/stat.h>

using namespace velarin;
using namespace velarin::test;

namespace {

// A message box that runs `onAsk` for every question before answering it
// from the recorder's queue: lets a test change the world while the user
// reads the message (the viewer closes the old document).
class ActingMessageBox final : public MessageBox
{
public:
    explicit ActingMessageBox(std::function<Button(const Request&)> onAsk) : m_onAsk(std::move(onAsk))
    {
        MessageBox::setInstance(this);
    }
    ~ActingMessageBox() override { MessageBox::setInstance(nullptr); }
    Button ask(QWidget*, const Request& request) override
    {
        requests.append(request);
        return m_onAsk(request);
    }
    QList<Request> requests;

private:
    std::function<Button(const Request&)> m_onAsk;
};

cls8710 namedRecord(const QString& last)
{
    cls8710 r;
    r.LastName = last;
    r.FirstName = QStringLiteral("Ann");
    r.isPrivate = true;
    return r;
}

QString toolPath() { return QStringLiteral(VELARIN_BIN_DIR "/velarin-side1"); }

struct ToolRun
{
    int exitCode = -1;
    QString err;
};

ToolRun runTool(const QStringList& args, const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment())
{
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(toolPath(), args);
    if (!p.waitForFinished(60000))
        return {};
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            QString::fromLocal8Bit(p.readAllStandardError())};
}

} // namespace

class TestPrintOutput : public QObject
{
    Q_OBJECT

private slots:
    void writesAndOpensLast8710();
    void documentIsOwnerOnly_data();
    void documentIsOwnerOnly();
    void lockedPreviousDocumentCancel();
    void lockedPreviousDocumentRetried();
    void failedDocumentIsReportedNotOpened();
    void notOpenedTellsWhere_data();
    void notOpenedTellsWhere();
    void desktopOpenerHearsItsExit_data();
    void desktopOpenerHearsItsExit();
    void recordJsonAccepts();
    void recordJsonRefuses_data();
    void recordJsonRefuses();
    void recordJsonRoundTrip();
    void toolWritesSide1();
    void toolNeedsNoInstalledFonts();
    void toolRefuses_data();
    void toolRefuses();
};

void TestPrintOutput::writesAndOpensLast8710()
{
    QTemporaryDir programDir;
    RecordingMessageBox messages;
    RecordingDocumentOpener opener;
    FixedClock clock(QDateTime(QDate(2024, 3, 5), QTime(10, 0)));
    const QString expected = programDir.filePath(QStringLiteral("Last8710.pdf"));
    writeFile(expected, "the previous document");

    Side1Generator side1(programDir.path());
    QCOMPARE(side1.path(), expected);
    QVERIFY(side1.generate(namedRecord(QStringLiteral("Firstrun")), true));
    QVERIFY(messages.requests().isEmpty());
    QCOMPARE(opener.opened, QStringList{expected});
    const PdfPage page(expected);
    QVERIFY(page.contains(QStringLiteral("Firstrun, Ann")));
    QVERIFY(page.contains(QStringLiteral("03-05-2024")));

    // Again, without the signature date: the file is replaced.
    QVERIFY(side1.generate(namedRecord(QStringLiteral("Secondrun")), false));
    QCOMPARE(opener.opened, QStringList({expected, expected}));
    const PdfPage again(expected);
    QVERIFY(again.contains(QStringLiteral("Secondrun, Ann")));
    QVERIFY(!again.contains(QStringLiteral("Firstrun,")));
    QVERIFY(!again.contains(QStringLiteral("03-05-2024")));
}

void TestPrintOutput::documentIsOwnerOnly_data()
{
    QTest::addColumn<bool>("throughButton");
    QTest::addColumn<int>("previousMode");
    QTest::newRow("button, no previous document") << true << -1;
    QTest::newRow("button, world-readable previous document") << true << 0644;
    QTest::newRow("written over a world-readable document") << false << 0644;
    QTest::newRow("written over a world-writable document") << false << 0666;
}

// The document holds the applicant's data in clear: under the usual umask it
// is still its owner's alone, from its creation on (a document written over
// an older, wider one replaces it instead of keeping its permissions).
void TestPrintOutput::documentIsOwnerOnly()
{
    QFETCH(bool, throughButton);
    QFETCH(int, previousMode);

    const test::ScopedUmask umask(022);
    QTemporaryDir programDir;
    const QString path = programDir.filePath(QStringLiteral("Last8710.pdf"));
    if (previousMode >= 0) {
        writeFile(path, "the previous document");
        QVERIFY(::chmod(QFile::encodeName(path).constData(), mode_t(previousMode)) == 0);
        QCOMPARE(modeOf(path), previousMode);
    }
    RecordingMessageBox messages;
    RecordingDocumentOpener opener;
    if (throughButton) {
        QVERIFY(Side1Generator(programDir.path()).generate(namedRecord(QStringLiteral("Private")), false));
        QCOMPARE(opener.opened, QStringList{path});
    } else {
        cls8710 record = namedRecord(QStringLiteral("Private"));
        MakePDF(record, path);
    }
    QVERIFY(messages.requests().isEmpty());
    QCOMPARE(modeOf(path), 0600);
    QVERIFY(PdfPage(path).contains(QStringLiteral("Private, Ann")));
    // Nothing else is left in the folder (no passing name).
    QCOMPARE(QDir(programDir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"Last8710.pdf"});
}

void TestPrintOutput::lockedPreviousDocumentCancel()
{
    // A folder where the document should be cannot be deleted as a file:
    // it stands for a document the viewer keeps locked.
    QTemporaryDir programDir;
    QVERIFY(QDir(programDir.path()).mkdir(QStringLiteral("Last8710.pdf")));
    RecordingMessageBox messages;
    RecordingDocumentOpener opener;
    messages.queue(MessageBox::Ok);
    messages.queue(MessageBox::Cancel);

    QVERIFY(!Side1Generator(programDir.path()).generate(namedRecord(QStringLiteral("Locked")), false));
    QCOMPARE(messages.requests().size(), 2);
    for (const MessageBox::Request& r : messages.requests()) {
        QCOMPARE(r.icon, MessageBox::Icon::Information);
        QCOMPARE(r.caption, QStringLiteral("Kestrane 8710-1"));
        QCOMPARE(r.buttons, MessageBox::Buttons(MessageBox::Ok | MessageBox::Cancel));
        QCOMPARE(r.escape, MessageBox::Cancel);
        QCOMPARE(r.text,
                 QStringLiteral("Attempts to build the current 8710-1 form into Adobe Acrobat (.PDF) format cannot "
                                "continue until the previous 8710-1 temporary file is deleted.  Attempts to delete "
                                "this temporary file have been unsuccessful--most likely because you have the "
                                "previous 8710-1 form open in Adobe Acrobat reader.  Please close the previous 8710-1 "
                                "document and click 'Ok' to try again to make the current 8710-1."));
    }
    QVERIFY(opener.opened.isEmpty());
    QVERIFY(QFileInfo(programDir.filePath(QStringLiteral("Last8710.pdf"))).isDir());
}

void TestPrintOutput::lockedPreviousDocumentRetried()
{
    QTemporaryDir programDir;
    const QString path = programDir.filePath(QStringLiteral("Last8710.pdf"));
    QVERIFY(QDir().mkdir(path));
    RecordingDocumentOpener opener;
    // The first OK finds the document still locked; while the second
    // question is shown the viewer lets go of it.
    int asked = 0;
    ActingMessageBox messages([&](const MessageBox::Request&) {
        if (++asked == 2)
            QDir().rmdir(path);
        return MessageBox::Ok;
    });

    QVERIFY(Side1Generator(programDir.path()).generate(namedRecord(QStringLiteral("Retried")), false));
    QCOMPARE(asked, 2);
    QCOMPARE(opener.opened, QStringList{path});
    QVERIFY(PdfPage(path).contains(QStringLiteral("Retried, Ann")));

    // The check is the one given: a document it finds locked keeps the
    // question coming until the user gives up. The previous document is
    // never deleted on the way: it stays whole until the new one replaces it.
    RecordingMessageBox recorder;
    recorder.queue(MessageBox::Ok);
    recorder.queue(MessageBox::Ok);
    recorder.queue(MessageBox::Cancel);
    int checks = 0;
    bool previousKept = true;
    const auto lockedWhile = [&](int lockedChecks) {
        return [&checks, &previousKept, &path, lockedChecks](const QString& file) {
            ++checks;
            previousKept = previousKept && file == path && PdfPage(path).contains(QStringLiteral("Retried, Ann"));
            return checks <= lockedChecks;
        };
    };
    QVERIFY(!Side1Generator(programDir.path(), lockedWhile(100)).generate(namedRecord(QStringLiteral("Again")), false));
    QCOMPARE(checks, 3);
    QCOMPARE(recorder.requests().size(), 3);
    QCOMPARE(opener.opened.size(), 1);
    QVERIFY(previousKept);
    QVERIFY(PdfPage(path).contains(QStringLiteral("Retried, Ann")));

    // Let go after one question: the new document takes the name.
    checks = 0;
    recorder.clear();
    recorder.queue(MessageBox::Ok);
    QVERIFY(Side1Generator(programDir.path(), lockedWhile(1)).generate(namedRecord(QStringLiteral("Again")), false));
    QCOMPARE(checks, 2);
    QCOMPARE(recorder.requests().size(), 1);
    QVERIFY(previousKept);
    QCOMPARE(opener.opened.size(), 2);
    QVERIFY(PdfPage(path).contains(QStringLiteral("Again, Ann")));
}

void TestPrintOutput::failedDocumentIsReportedNotOpened()
{
    QTemporaryDir base;
    const QString missingFolder = base.filePath(QStringLiteral("no/such/folder"));
    RecordingMessageBox messages;
    RecordingDocumentOpener opener;
    QVERIFY(!Side1Generator(missingFolder).generate(namedRecord(QStringLiteral("Nowhere")), false));
    QCOMPARE(messages.requests().size(), 1);
    const MessageBox::Request r = messages.last();
    QCOMPARE(r.icon, MessageBox::Icon::Critical);
    QCOMPARE(r.caption, QStringLiteral("Kestrane 8710-1"));
    QCOMPARE(r.buttons, MessageBox::Buttons(MessageBox::Ok));
    QVERIFY2(r.text.contains(missingFolder + QStringLiteral("/Last8710.pdf")), qPrintable(r.text));
    QVERIFY2(r.text.contains(QStringLiteral("No such file or directory")), qPrintable(r.text));
    QVERIFY(opener.opened.isEmpty());
    QVERIFY(!QFileInfo::exists(missingFolder + QStringLiteral("/Last8710.pdf")));
}

void TestPrintOutput::notOpenedTellsWhere_data()
{
    using Outcome = RecordingDocumentOpener::Outcome;
    QTest::addColumn<int>("outcome");       // the desktop's answer for the document
    QTest::addColumn<int>("choice");        // the button chosen in the message
    QTest::addColumn<int>("folderOutcome"); // the desktop's answer for the folder
    QTest::addColumn<bool>("folderOpened");
    QTest::addColumn<bool>("folderMessage");
    QTest::newRow("no opener, folder opened") << int(Outcome::Refused) << 0 << int(Outcome::Opened) << true << false;
    QTest::newRow("no viewer, folder opened") << int(Outcome::FailsLater) << 0 << int(Outcome::Opened) << true << false;
    QTest::newRow("no viewer, OK") << int(Outcome::FailsLater) << 1 << int(Outcome::Opened) << false << false;
    QTest::newRow("folder not opened either")
        << int(Outcome::FailsLater) << 0 << int(Outcome::FailsLater) << true << true;
}

// The desktop cannot show side 1: the user is told the document's full path
// and may have its folder opened. The report may come after the editor that
// asked has closed.
void TestPrintOutput::notOpenedTellsWhere()
{
    using Outcome = RecordingDocumentOpener::Outcome;
    QFETCH(int, outcome);
    QFETCH(int, choice);
    QFETCH(int, folderOutcome);
    QFETCH(bool, folderOpened);
    QFETCH(bool, folderMessage);

    QTemporaryDir base;
    const QString folder = base.filePath(QStringLiteral("Program Files é"));
    QVERIFY(QDir().mkpath(folder));
    const QString document = folder + QStringLiteral("/Last8710.pdf");
    RecordingMessageBox messages;
    RecordingDocumentOpener opener;
    opener.outcomes = {Outcome(outcome), Outcome(folderOutcome)};
    messages.queueChoice(choice);
    auto editor = std::make_unique<QWidget>();
    QVERIFY(Side1Generator(folder).generate(namedRecord(QStringLiteral("Unseen")), false, editor.get()));
    QVERIFY(PdfPage(document).contains(QStringLiteral("Unseen, Ann")));
    if (Outcome(outcome) == Outcome::FailsLater) {
        QVERIFY(messages.requests().isEmpty()); // nothing known yet
        editor.reset();
        QCOMPARE(opener.reportLateFailures(), 1);
    }
    QCOMPARE(messages.requests().size(), 1);
    const MessageBox::Request told = messages.requests().first();
    QCOMPARE(told.icon, MessageBox::Icon::Exclamation);
    QVERIFY2(told.text.contains(QStringLiteral("\n\n") + document + QStringLiteral("\n\n")), qPrintable(told.text));
    QVERIFY2(told.text.contains(QStringLiteral("could not open it")), qPrintable(told.text));
    QCOMPARE(told.choices, Side1Generator::notOpenedChoices());
    QCOMPARE(told.choices.first(), QStringLiteral("Open &Folder"));
    QCOMPARE(told.escapeChoice, 1);

    const QStringList expected = folderOpened ? QStringList{document, folder} : QStringList{document};
    QCOMPARE(opener.opened, expected);
    opener.reportLateFailures();
    QCOMPARE(messages.requests().size(), folderMessage ? 2 : 1);
    if (folderMessage)
        QVERIFY2(messages.last().text.contains(folder), qPrintable(messages.last().text));
}

void TestPrintOutput::desktopOpenerHearsItsExit_data()
{
    // The desktop's opener as the program finds it: how xdg-open ends when
    // it opened the file, when it found no way to (3: generic desktop, no
    // viewer, no browser; 4: GNOME's gio found no application), and when it
    // is killed; a viewer run in the foreground keeps it running.
    QTest::addColumn<QByteArray>("script");
    QTest::addColumn<bool>("failed");
    QTest::newRow("opened") << QByteArray("exit 0") << false;
    QTest::newRow("viewer in the foreground") << QByteArray("sleep 0.3; exit 0") << false;
    QTest::newRow("no method available") << QByteArray(
                                                "echo \"xdg-open: no method available for opening '$1'\" >&2; exit 3")
                                         << true;
    QTest::newRow("no application for the type") << QByteArray("exit 4") << true;
    QTest::newRow("killed") << QByteArray("kill -9 $$") << true;
    QTest::newRow("not runnable") << QByteArray() << true;
}

void TestPrintOutput::desktopOpenerHearsItsExit()
{
    QFETCH(QByteArray, script);
    QFETCH(bool, failed);

    QTemporaryDir dir;
    const QString opener = dir.filePath(QStringLiteral("xdg-open"));
    const QString asked = dir.filePath(QStringLiteral("asked"));
    if (!script.isEmpty()) {
        writeFile(opener,
                  "#!/bin/sh\nprintf '%s\\n%s' \"$$\" \"$1\" > '" + QFile::encodeName(asked) + "'\n" + script + "\n",
                  QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    const QString document = dir.filePath(QStringLiteral("side one/Last8710.pdf"));
    int reports = 0;
    QVERIFY(DesktopDocumentOpener(opener).open(document, [&reports] { ++reports; }));
    if (script.isEmpty()) {
        QTRY_COMPARE(reports, 1);
        return;
    }
    // The opener got the path as it is; once it has ended and was reaped,
    // its status has been heard.
    QTRY_VERIFY(QFileInfo(asked).size() > 0);
    QFile answer(asked);
    QVERIFY(answer.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = answer.readAll().split('\n');
    QCOMPARE(lines.size(), 2);
    QCOMPARE(QFile::decodeName(lines[1]), document);
    const QString pid = QStringLiteral("/proc/") + QString::fromLatin1(lines[0]);
    QTRY_VERIFY_WITH_TIMEOUT(!QFileInfo::exists(pid), 10000);
    QCOMPARE(reports, failed ? 1 : 0);
}

void TestPrintOutput::recordJsonAccepts()
{
    const cls8710 r = RecordJson::read(R"({"isStudent": true, "Height": 70, "Weight": -3, "LastName": " Brown ",
        "DateOfBirth": "1948-08-30", "Airplane_Total": 1234.5, "Glider_NumberFlights": 12,
        "MedicalCertificateClass": 32767, "E_Date": "1980-01-30", "B_DateRated": null})");
    cls8710 expected;
    expected.isStudent = true;
    expected.Height = 70;
    expected.Weight = -3;
    expected.LastName = QStringLiteral(" Brown ");
    expected.DateOfBirth = QDate(1948, 8, 30);
    expected.Airplane_Total = 1234.5;
    expected.Glider_NumberFlights = 12;
    expected.MedicalCertificateClass = 32767;
    expected.E_Date = QDate(1980, 1, 30); // a date like any other
    QVERIFY(r == expected);
    QVERIFY(!r.B_DateRated.isValid());            // null: no date
    QVERIFY(RecordJson::read("{}") == cls8710()); // every default kept, no dates
}

void TestPrintOutput::recordJsonRefuses_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("reason");
    QTest::newRow("bad JSON") << QByteArray("{\"isStudent\": tru}") << "not valid JSON";
    QTest::newRow("empty") << QByteArray("") << "not valid JSON";
    QTest::newRow("array") << QByteArray("[1, 2]") << "must be a JSON object";
    QTest::newRow("unknown key") << QByteArray(R"({"isStudnet": true})") << "unknown key \"isStudnet\"";
    QTest::newRow("key in other case") << QByteArray(R"({"lastname": "x"})") << "unknown key \"lastname\"";
    QTest::newRow("yes/no as text") << QByteArray(R"({"English": "yes"})") << "\"English\" must be true or false";
    QTest::newRow("yes/no as number") << QByteArray(R"({"English": 1})") << "\"English\" must be true or false";
    QTest::newRow("integer with fraction") << QByteArray(R"({"Height": 70.5})") << "\"Height\" must be a whole number";
    QTest::newRow("integer too big") << QByteArray(R"({"Weight": 40000})") << "\"Weight\" must be a whole number";
    QTest::newRow("integer as text") << QByteArray(R"({"Weight": "180"})") << "\"Weight\" must be a whole number";
    QTest::newRow("text as number") << QByteArray(R"({"SSN": 123456789})") << "\"SSN\" must be a text";
    QTest::newRow("text as null") << QByteArray(R"({"Hair": null})") << "\"Hair\" must be a text";
    QTest::newRow("date not a date") << QByteArray(R"({"E_Date": "2021-02-30"})") << "\"E_Date\" must be a date";
    QTest::newRow("date other pattern") << QByteArray(R"({"E_Date": "02/03/2021"})") << "\"E_Date\" must be a date";
    QTest::newRow("date with time") << QByteArray(R"({"E_Date": "2021-02-03T10:00"})") << "\"E_Date\" must be a date";
    QTest::newRow("hours as text") << QByteArray(R"({"Airplane_PIC": "12"})") << "\"Airplane_PIC\" must be a number";
}

void TestPrintOutput::recordJsonRefuses()
{
    QFETCH(QByteArray, json);
    QFETCH(QString, reason);
    try {
        RecordJson::read(json);
        QFAIL("the record was accepted");
    } catch (const RecordJsonError& e) {
        QVERIFY2(e.message().contains(reason), qPrintable(e.message()));
    }
}

void TestPrintOutput::recordJsonRoundTrip()
{
    cls8710 r;
    int i = 0, dates = 0;
    for (const cls8710::Field& f : cls8710::fields()) {
        ++i;
        switch (f.kind) {
        case cls8710::Kind::Bool:
            r.setValue(f, i % 3 == 0);
            break;
        case cls8710::Kind::Int16:
            r.setValue(f, -100 + i);
            break;
        case cls8710::Kind::Text:
        case cls8710::Kind::TextAsHeld:
            r.setValue(f, QStringLiteral(" text %1 \"quoted\" é ").arg(i));
            break;
        case cls8710::Kind::Date: {
            // No date, and 30 January 1980, among the others.
            const QDate others[] = {QDate(), QDate(1980, 1, 30)};
            r.setValue(f, dates < 2 ? others[dates] : QDate(1901, 1, 1).addDays(i * 400));
            ++dates;
            break;
        }
        case cls8710::Kind::Hours:
            r.setValue(f, i * 1.125 - 50);
            break;
        }
    }
    QVERIFY(!r.DateOfBirth.isValid());
    const QByteArray json = RecordJson::write(r);
    QVERIFY2(json.contains("\"DateOfBirth\": null"), json.constData());
    QVERIFY(RecordJson::read(json) == r);
}

void TestPrintOutput::toolWritesSide1()
{
    QTemporaryDir dir;
    const QString record = dir.filePath(QStringLiteral("record.json"));
    writeFile(record, R"({"LastName": "Tooltest", "FirstName": "Ann", "Nationality": "usa", "Airplane_Total": 42.5,
                          "DateOfBirth": "1980-01-30", "isStudent": true})");
    const QString out = dir.filePath(QStringLiteral("side1.pdf"));
    const ToolRun run = runTool({record, out});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.err, QString());
    const PdfPage page(out);
    QCOMPARE(page.size(), QSizeF(612, 792));
    QVERIFY(page.contains(QStringLiteral("Tooltest, Ann")));
    QVERIFY(page.contains(QStringLiteral("42.5")));
    QVERIFY(page.contains(QStringLiteral("01-30-1980")));
    QCOMPARE(page.textIn(PdfPage::fromTwips(8700, 14670, 2520, 180)), QString());

    const QString dated = dir.filePath(QStringLiteral("dated.pdf"));
    QCOMPARE(runTool({QStringLiteral("--signature-date"), record, dated}).exitCode, 0);
    const QString date = PdfPage(dated).textIn(PdfPage::fromTwips(8700, 14670, 2520, 180));
    QVERIFY2(QDate::fromString(date, QStringLiteral("MM-dd-yyyy")).isValid(), qPrintable(date));
}

void TestPrintOutput::toolNeedsNoInstalledFonts()
{
    // A font configuration that finds no font on the machine: the page must
    // come out the same from the program's own fonts.
    QTemporaryDir dir;
    const QString conf = dir.filePath(QStringLiteral("fonts.conf"));
    writeFile(conf, QStringLiteral("<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n"
                                   "<fontconfig><cachedir>%1</cachedir></fontconfig>\n")
                        .arg(dir.filePath(QStringLiteral("cache")))
                        .toUtf8());
    const QString record = dir.filePath(QStringLiteral("record.json"));
    writeFile(record, R"({"LastName": "Nofonts", "FirstName": "Ann", "Airplane_Total": 12.5})");
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("FONTCONFIG_FILE"), conf);
    const QString bare = dir.filePath(QStringLiteral("bare.pdf"));
    QCOMPARE(runTool({record, bare}, env).exitCode, 0);
    const QString usual = dir.filePath(QStringLiteral("usual.pdf"));
    QCOMPARE(runTool({record, usual}).exitCode, 0);

    const PdfPage a(bare), b(usual);
    QVERIFY(a.contains(QStringLiteral("Nofonts, Ann")));
    QVERIFY(a.contains(QStringLiteral("Airman Certificate and/or Rating Application")));
    QCOMPARE(a.fonts().size(), 4);
    for (const PdfPage::Font& f : a.fonts())
        QVERIFY2(f.embedded, qPrintable(f.name));
    QCOMPARE(a.words().size(), b.words().size());
    for (qsizetype i = 0; i < a.words().size(); ++i) {
        QCOMPARE(a.words()[i].text, b.words()[i].text);
        QVERIFY(qAbs(a.words()[i].box.left() - b.words()[i].box.left()) < 0.01);
        QVERIFY(qAbs(a.words()[i].box.right() - b.words()[i].box.right()) < 0.01);
    }
}

void TestPrintOutput::toolRefuses_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("reason");
    QTest::newRow("unknown key") << QByteArray(R"({"Surname": "x"})") << "unknown key \"Surname\"";
    QTest::newRow("wrong type") << QByteArray(R"({"Height": "tall"})") << "\"Height\" must be";
    QTest::newRow("bad JSON") << QByteArray("{\"Height\": 70,") << "not valid JSON";
    QTest::newRow("no file") << QByteArray() << "cannot read";
}

void TestPrintOutput::toolRefuses()
{
    QFETCH(QByteArray, json);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    const QString record = dir.filePath(QStringLiteral("record.json"));
    if (!json.isEmpty())
        writeFile(record, json);
    const QString out = dir.filePath(QStringLiteral("side1.pdf"));
    const ToolRun run = runTool({record, out});
    QCOMPARE(run.exitCode, 2);
    QVERIFY2(run.err.contains(reason), qPrintable(run.err));
    QVERIFY(!QFileInfo::exists(out));
    // Wrong use of the tool itself.
    QCOMPARE(runTool({record}).exitCode, 2);
    QCOMPARE(runTool({QStringLiteral("--date"), record, out}).exitCode, 2);
}

QTEST_MAIN(TestPrintOutput)
#include "tst_print_output.moc"
