// velarin-screenshots [--every-page] [--logbook FILE] OUTDIR
// Takes the pictures of the README from the program's own windows and its
// own printed page: the main window with a sample group and applicants
// (main-window.png), the editor holding a filled sample application
// (editor.png), and side 1 of that application as the program prints it
// (side1.png, the PDF page drawn by poppler). With --every-page it also
// writes every page of the editor (editor-page-*.png: each basis of the
// application and each hours page), to look the layouts over by eye. With
// --logbook FILE it also empties the Flight Record, imports FILE with
// "Import from Logbook…" (logbook-preview.png: the preview), fills the form
// (logbook-filled.png), saves it with "Save" and prints side 1 of what was
// stored (logbook-side1.png and logbook-side1.pdf).
//
// Everything happens on a throwaway installation in a temporary folder: no
// user database is read or written. The sample data is made up. Exit status:
// 0 written, 1 a step failed (said on standard error), 2 bad arguments.
#include "print/MakePDF.h"
#include "print/PrintError.h"
#include "record/cls8710.h"
#include "store/catalogue/Roster.h"
#include "store/catalogue/StoredApplications.h"
#include "store/engine/Database.h"
#include "store/engine/DbError.h"
#include "store/engine/Transaction.h"
#include "ui/Session.h"
#include "ui/editor/Editor.h"
#include "ui/logbook/LogbookPreviewDialog.h"
#include "ui/mainwindow/Form2.h"
#include "ui/platform/FileChooser.h"
#include "ui/platform/MessageBox.h"
#include "ui/widgets/Artwork.h"
#include "util/InstallSettings.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>

#include <poppler-qt6.h>

#include <cstdio>
#include <memory>
#include <stdexcept>

using namespace velarin;

namespace {

const QString GroupTitle = QStringLiteral("Saturday Ground School");
const QString ApplicationTitle = QStringLiteral("Private Airplane Single-Engine");

struct Failure : std::runtime_error
{
    using std::runtime_error::runtime_error;
};

void fail(const QString& what) { throw Failure(what.toStdString()); }

// Messages are not part of the pictures: each is told on standard error and
// answered with the answer that changes nothing; any message fails the run.
class NotingMessageBox final : public MessageBox
{
public:
    Button ask(QWidget*, const Request& request) override
    {
        note(request);
        return request.escape;
    }
    int choose(QWidget*, const Request& request) override
    {
        note(request);
        return request.escapeChoice;
    }
    int count() const { return m_count; }

private:
    void note(const Request& request)
    {
        ++m_count;
        std::fprintf(stderr, "velarin-screenshots: message %s: %s\n", qPrintable(request.caption),
                     qPrintable(request.text));
    }
    int m_count = 0;
};

QByteArray readSource(const QString& relative)
{
    QFile f(QStringLiteral(VELARIN_SOURCE_DIR "/") + relative);
    if (!f.open(QIODevice::ReadOnly))
        fail(QStringLiteral("cannot read %1: %2").arg(f.fileName(), f.errorString()));
    return f.readAll();
}

void writeFile(const QString& file, const QByteArray& bytes)
{
    QFile f(file);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
        fail(QStringLiteral("cannot write %1: %2").arg(file, f.errorString()));
}

// Lets the windows paint and their timers run for `ms` milliseconds.
void settle(int ms)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms)
        QApplication::processEvents(QEventLoop::AllEvents, 10);
}

void save(QWidget* w, const QString& file)
{
    settle(150);
    if (!w->grab().toImage().convertToFormat(QImage::Format_RGB32).save(file, "PNG"))
        fail(QStringLiteral("cannot write %1").arg(file));
    std::printf("%s\n", qPrintable(file));
}

template <typename W>
W* child(QWidget* parent, const char* name)
{
    W* w = parent->findChild<W*>(QString::fromLatin1(name));
    if (!w)
        fail(QStringLiteral("no control %1").arg(QString::fromLatin1(name)));
    return w;
}

// A made-up applicant's application for a private pilot certificate.
cls8710 sampleApplication()
{
    cls8710 r;
    r.isPrivate = true;
    r.isAirplaneSingleEngine = true;
    r.LastName = QStringLiteral("Doe");
    r.FirstName = QStringLiteral("Jane");
    r.MiddleName = QStringLiteral("Sample");
    r.DateOfBirth = QDate(1990, 4, 1);
    r.PlaceOfBirth = QStringLiteral("Anytown, Kansas");
    r.Address = QStringLiteral("123 Example Street");
    r.CityStateZip = QStringLiteral("Anytown, KS 00000");
    r.Nationality = QStringLiteral("USA");
    r.English = true;
    r.Height = 66;
    r.Weight = 140;
    r.Hair = QStringLiteral("Brown");
    r.Eyes = QStringLiteral("Green");
    r.isFemale = true;
    r.PilotCertificateHold = true;
    r.PilotCertificateGrade = QStringLiteral("Student");
    r.PilotCertificateNumber = QStringLiteral("0000000");
    r.PilotCertificateDateIssued = QDate(2024, 9, 16);
    r.MedicalCertificateHold = true;
    r.MedicalCertificateClass = 3;
    r.MedicalCertificateDateIssued = QDate(2024, 8, 20);
    r.MedicalCertificateExaminer = QStringLiteral("A. Example, M.D.");
    r.isA = true;
    r.A_AircraftToBeUsed = QStringLiteral("C-172S");
    r.A_TotalTimeInThisAircraft = QStringLiteral("48.5");
    r.A_PilotInCommand = QStringLiteral("11.0");
    r.Airplane_Total = 62.4;
    r.Airplane_Instructio = 45.1;
    r.Airplane_Solo = 12.3;
    r.Airplane_PIC = 14.2;
    r.Airplane_XC_Instruction = 3.2;
    r.Airplane_XC_Solo = 5.6;
    r.Airplane_XC_PIC = 5.6;
    r.Airplane_Instrument = 3.1;
    r.Airplane_NightInstruction = 3.0;
    r.Airplane_NightTakeOffLanding = 10;
    return r;
}

// A program folder as the installer lays it out, with a fresh database
// holding the sample group, applicants and application. Returns the
// application's applicant.
qint32 install(const QString& dir, const cls8710& application)
{
    writeFile(dir + QStringLiteral("/") + InstallSettings::fileName(),
              readSource(QStringLiteral("data/installation.cfg")));
    const InstallSettings settings = InstallSettings::read(dir + QStringLiteral("/") + InstallSettings::fileName());
    Database db =
        Database::open(dir + QStringLiteral("/velarin.dat"), settings.databasePassword, Database::Mode::Create);
    {
        Transaction tx(db);
        db.exec(QString::fromUtf8(readSource(QStringLiteral("data/schema.sql"))));
        tx.commit();
    }
    const qint32 group = Roster::addGroup(db, GroupTitle);
    const qint32 other = Roster::addGroup(db, QStringLiteral("Instrument Students"));
    const qint32 jane =
        Roster::addApplicant(db, application.FirstName, application.MiddleName, application.LastName, group);
    Roster::addApplicant(db, QStringLiteral("Richard"), QString(), QStringLiteral("Roe"), group);
    Roster::addApplicant(db, QStringLiteral("John"), QStringLiteral("Q."), QStringLiteral("Public"), group);
    Roster::addApplicant(db, QStringLiteral("Alex"), QString(), QStringLiteral("Example"), other);
    const auto store = [&](const cls8710& record, const QString& title) {
        if (StoredApplications::save(db, record, jane, title, SaveExpectation::nothing()).result !=
            SaveOutcome::Result::Saved)
            fail(QStringLiteral("the sample application %1 was not stored").arg(title));
    };
    store(application, ApplicationTitle);
    cls8710 checkride = application;
    checkride.isPrivate = false;
    checkride.isInstrument = true;
    store(checkride, QStringLiteral("Instrument Rating (draft)"));
    return jane;
}

// Picks a group from the list as a user would (the list follows at once).
void chooseGroup(Form2& form, const QString& title)
{
    auto* groups = child<QComboBox>(&form, "comboGroups");
    const int index = groups->findText(title);
    if (index < 0)
        fail(QStringLiteral("no group %1 in the list").arg(title));
    groups->setCurrentIndex(index);
    emit groups->activated(index);
    settle(100);
}

void selectMember(Form2& form, const QString& text)
{
    auto* list = child<QListView>(&form, "listMembers");
    const QModelIndexList found =
        list->model()->match(list->model()->index(0, 0), Qt::DisplayRole, text, 1, Qt::MatchExactly);
    if (found.isEmpty())
        fail(QStringLiteral("no applicant %1 in the list").arg(text));
    list->selectionModel()->setCurrentIndex(found.first(), QItemSelectionModel::ClearAndSelect);
    list->setFocus();
    settle(300); // the applicant buttons follow the selection within 50 ms
}

void openApplication(Form2& form, const QString& title)
{
    if (!form.loadFormSelectScr())
        fail(QStringLiteral("the form list did not open"));
    auto* forms = child<QListWidget>(&form, "listForms");
    const QList<QListWidgetItem*> found = forms->findItems(title, Qt::MatchExactly);
    if (found.isEmpty())
        fail(QStringLiteral("no application %1 in the list").arg(title));
    forms->setCurrentItem(found.first());
    child<QPushButton>(&form, "Command10")->click();
    settle(200);
    if (!form.editor()->isVisible())
        fail(QStringLiteral("the editor did not open"));
}

// Every page of the editor, with each basis of the application and each
// hours page, the sections that questions open shown.
void everyPage(Editor& editor, const QString& out)
{
    const EditorControls& c = editor.controls();
    c.optDrugs[0]->click();
    c.optPc[0]->click();
    c.optMC[0]->click();
    for (int i = 0; i < editor.count(); ++i) {
        editor.setCurrentIndex(i);
        if (i == Editor::AppBasis) {
            for (size_t b = 0; b < c.optBasis.size(); ++b) {
                c.optBasis[b]->click();
                save(&editor, QStringLiteral("%1/editor-page%2-basis%3.png").arg(out).arg(i).arg(b));
            }
        } else if (i == Editor::FlightRecord) {
            for (int h = 0; h < c.SSTab2->count(); ++h) {
                c.SSTab2->setCurrentIndex(h);
                save(&editor, QStringLiteral("%1/editor-page%2-hours%3.png").arg(out).arg(i).arg(h));
            }
        } else {
            save(&editor, QStringLiteral("%1/editor-page%2.png").arg(out).arg(i));
        }
    }
}

// Side 1 of `record` as the program prints it, drawn at `dpi`.
void printSide1(cls8710 record, const QString& tmp, const QString& file, double dpi)
{
    const QString pdf = tmp + QStringLiteral("/side1.pdf");
    MakePDF(record, pdf);
    std::unique_ptr<Poppler::Document> doc = Poppler::Document::load(pdf);
    if (!doc || doc->isLocked() || doc->numPages() != 1)
        fail(QStringLiteral("poppler cannot read %1").arg(pdf));
    doc->setRenderHint(Poppler::Document::Antialiasing, true);
    doc->setRenderHint(Poppler::Document::TextAntialiasing, true);
    std::unique_ptr<Poppler::Page> page = doc->page(0);
    const QImage image = page->renderToImage(dpi, dpi);
    if (image.isNull() || !image.convertToFormat(QImage::Format_Grayscale8).save(file, "PNG"))
        fail(QStringLiteral("cannot write %1").arg(file));
    std::printf("%s\n", qPrintable(file));
}

// A file dialog that chooses one file.
class OneFileChooser final : public FileChooser
{
public:
    explicit OneFileChooser(const QString& file) : m_file(file) {}
    QString openFile(QWidget*, const QString&, const QString&, const QString&) override { return m_file; }

private:
    QString m_file;
};

// Answers "Yes" where a question offers it (the user saving over the
// application opened, as the pictures mean to), saying what was asked.
class YesMessageBox final : public MessageBox
{
public:
    Button ask(QWidget*, const Request& request) override
    {
        std::fprintf(stderr, "velarin-screenshots: answered Yes: %s\n", qPrintable(request.text.simplified()));
        return request.buttons & Yes ? Yes : request.escape;
    }
};

void importLogbook(Form2& form, Session& session, qint32 uid, const QString& file, const QString& tmp,
                   const QString& out)
{
    Editor& editor = *form.editor();
    editor.setCurrentIndex(Editor::FlightRecord);
    for (QLineEdit* box : editor.controls().txtH)
        if (box)
            box->clear();
    OneFileChooser chooser(file);
    FileChooser::setInstance(&chooser);
    bool previewed = false;
    QTimer::singleShot(500, &form, [&] {
        auto* preview = qobject_cast<LogbookPreviewDialog*>(QApplication::activeModalWidget());
        if (!preview)
            return;
        save(preview, out + QStringLiteral("/logbook-preview.png"));
        previewed = true;
        preview->fillButton()->click();
    });
    editor.importLogbookButton()->click();
    FileChooser::setInstance(nullptr);
    if (!previewed)
        fail(QStringLiteral("the logbook's preview did not show"));
    settle(200);
    save(&form, out + QStringLiteral("/logbook-filled.png"));
    MessageBox& before = MessageBox::instance();
    YesMessageBox yes;
    MessageBox::setInstance(&yes);
    editor.saveButton()->click();
    settle(200);
    MessageBox::setInstance(&before);
    if (session.unsavedChanges)
        fail(QStringLiteral("the filled application was not saved"));
    cls8710 stored;
    qint32 id = uid;
    if (!StoredApplications::load(session.db(), stored, id, ApplicationTitle))
        fail(QStringLiteral("the filled application was not stored"));
    printSide1(stored, tmp, out + QStringLiteral("/logbook-side1.png"), 100);
    QFile::remove(out + QStringLiteral("/logbook-side1.pdf"));
    QFile::copy(tmp + QStringLiteral("/side1.pdf"), out + QStringLiteral("/logbook-side1.pdf"));
}

int run(const QString& out, bool everyEditorPage, const QString& logbook)
{
    QTemporaryDir tmp;
    if (!tmp.isValid())
        fail(QStringLiteral("no temporary folder"));
    if (!QDir().mkpath(out))
        fail(QStringLiteral("cannot make %1").arg(out));
    const cls8710 application = sampleApplication();
    const qint32 uid = install(tmp.path(), application);

    NotingMessageBox messages;
    MessageBox::setInstance(&messages);
    int shown = 0;
    {
        Session session;
        session.places = InstallationPlaces::programFolder(tmp.path());
        session.settings = InstallSettings::read(tmp.filePath(InstallSettings::fileName()));
        Form2 form(session);
        if (!form.load())
            fail(QStringLiteral("the main window did not load"));
        form.show();
        settle(500);

        chooseGroup(form, GroupTitle);
        selectMember(form, application.LastName + QStringLiteral(", ") + application.FirstName);
        save(&form, out + QStringLiteral("/main-window.png"));

        openApplication(form, ApplicationTitle);
        form.editor()->setCurrentIndex(Editor::Personal);
        save(&form, out + QStringLiteral("/editor.png"));
        if (everyEditorPage)
            everyPage(*form.editor(), out);

        cls8710 stored;
        qint32 id = uid;
        if (!StoredApplications::load(session.db(), stored, id, ApplicationTitle))
            fail(QStringLiteral("the sample application was not stored"));
        printSide1(stored, tmp.path(), out + QStringLiteral("/side1.png"), 100);
        if (!logbook.isEmpty())
            importLogbook(form, session, uid, logbook, tmp.path(), out);
        // Nothing the pictures show asked to be saved.
        session.unsavedChanges = false;
        shown = messages.count();
    }
    MessageBox::setInstance(nullptr);
    if (shown > 0)
        fail(QStringLiteral("the program showed %1 message(s) while the pictures were taken").arg(shown));
    return 0;
}

} // namespace

int main(int argc, char* argv[])
{
    // The windows are drawn off screen: the pictures do not depend on the
    // desktop the tool runs on.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setWindowIcon(Artwork::appIcon());

    QStringList args = app.arguments().mid(1);
    const bool everyEditorPage = args.removeAll(QStringLiteral("--every-page")) > 0;
    QString logbook;
    if (const qsizetype at = args.indexOf(QStringLiteral("--logbook")); at >= 0 && at + 1 < args.size()) {
        logbook = QFileInfo(args[at + 1]).absoluteFilePath();
        args.remove(at, 2);
    }
    if (args.size() != 1 || args[0].startsWith(QLatin1String("--"))) {
        std::fprintf(stderr, "usage: velarin-screenshots [--every-page] [--logbook FILE] OUTDIR\n");
        return 2;
    }
    try {
        return run(QDir(args[0]).absolutePath(), everyEditorPage, logbook);
    } catch (const Failure& e) {
        std::fprintf(stderr, "velarin-screenshots: %s\n", e.what());
    } catch (const DbError& e) {
        std::fprintf(stderr, "velarin-screenshots: %s\n", qPrintable(e.message()));
    } catch (const PrintError& e) {
        std::fprintf(stderr, "velarin-screenshots: %s\n", qPrintable(e.message()));
    }
    return 1;
}
