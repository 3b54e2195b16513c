// Saving from the editor and the unsaved-changes flag around it; the
// editor's document buttons (side 1, side 2, the instructions, the viewer's
// download page) and the unit converter wired into the editor.
#include "print/ShippedDocument.h"
#include "print/Side1Document.h"
#include "record/cls8710.h"
#include "store/catalogue/Roster.h"
#include "store/catalogue/StoredApplications.h"
#include "store/engine/DbError.h"
#include "support/EditorFixture.h"
#include "support/ModalWatch.h"
#include "support/PdfPage.h"
#include "support/PrintedSide1.h"
#include "support/SeamDoubles.h"
#include "support/StoreRecord.h"
#include "ui/ApplicantBanner.h"
#include "ui/converter/frmConverter.h"
#include "ui/editor/ApplicationSaver.h"
#include "ui/editor/DateBox.h"
#include "ui/widgets/LinkLabel.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

using namespace velarin;
using namespace velarin::test;

namespace {

// Fixed day for the test clock: init sets it to 10:00 on this day, and side1SignatureDate expects
// it printed as "03-15-2024".
const QDate kToday(2024, 3, 15);

// Answers from a queue like RecordingMessageBox and also notes, for every
// message, whether the hourglass was showing while it was on screen.
class CursorNotingMessageBox final : public MessageBox
{
public:
    // Registers itself as the MessageBox every ask goes to while it lives, and unregisters when
    // destroyed; databaseFailure destroys the fixture's recording box first so that this one
    // receives the questions.
    CursorNotingMessageBox() { MessageBox::setInstance(this); }
    ~CursorNotingMessageBox() override { MessageBox::setInstance(nullptr); }
    // Each question is noted with whether an override cursor was set at that moment. Queued
    // answers are handed out front first. With the queue empty the answer is Ok when Ok is
    // offered, else Yes, so an unqueued overwrite question is answered Yes, as in
    // databaseFailure's "insert" row and its second save.
    Button ask(QWidget*, const Request& request) override
    {
        requests.append(request);
        // A non-null override cursor means some code pushed the hourglass and has not restored it
        // yet; databaseFailure checks this is false for the error message.
        hourglassShown.append(QApplication::overrideCursor() != nullptr);
        if (!answers.isEmpty())
            return answers.takeFirst();
        return request.buttons.testFlag(Ok) ? Ok : Yes;
    }
    // Consumed front first by ask; empty means the default answer above.
    QList<Button> answers;
    // requests and hourglassShown grow together, one entry per ask, so equal indexes describe the
    // same message.
    QList<Request> requests;
    QList<bool> hourglassShown;
};

// The stored application's place of birth, or "(none)".
QString storedPlace(Database& db, qint32 uid, const QString& title)
{
    // A fresh record, so a failed load cannot leave another test's values behind.
    cls8710 r;
    qint32 id = uid;
    // When nothing is stored for this applicant under this title, "(none)" comes back, so a
    // compare against an expected place fails visibly instead of matching an empty string.
    if (!test::loadRecord(db, r, id, title))
        return QStringLiteral("(none)");
    return r.PlaceOfBirth;
}

// Writes a record holding only a place of birth straight through the store helpers, without the
// editor, so no message is shown and the unsaved flag is not touched; used to put an existing copy
// in place before the editor saves.
void storeDirectly(Database& db, qint32 uid, const QString& title, const QString& place)
{
    cls8710 r;
    r.PlaceOfBirth = place;
    test::storeRecord(db, r, uid, title);
}

} // namespace

// Every slot gets a fresh editor fixture from init and loses it in cleanup; the _data slots feed
// rows to the slot of the same name.
class TestSaving : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void banner();
    void emptyTitle_data();
    void emptyTitle();
    void saveUnderTitle_data();
    void saveUnderTitle();
    void sameTitleForTwoApplicants();
    void automaticTitleSavedTwice();
    void databaseFailure_data();
    void databaseFailure();
    void notADateStops_data();
    void notADateStops();

    void side1PrintsTheEditor();
    void thirtiethOfJanuary1980Kept_data();
    void thirtiethOfJanuary1980Kept();
    void side1SignatureDate_data();
    void side1SignatureDate();
    void shippedDocuments_data();
    void shippedDocuments();
    void viewerDownloadPage();

    void converterInsertsAsTyping();

private:
    // Puts a title into the title box as the user does and presses Save.
    void saveAs(const QString& title);
    // Reaches the session's database through the fixture, so it is only usable between init and
    // cleanup.
    Database& db() { return f->session().db(); }

    // Owned here so that cleanup can destroy the fixture before the doubles it is built alongside.
    std::unique_ptr<EditorFixture> f;
    std::unique_ptr<RecordingMessageBox> messages;
    std::unique_ptr<RecordingDocumentOpener> opener;
    std::unique_ptr<FixedClock> clock;
};

void TestSaving::init()
{
    // The doubles are made before the fixture and destroyed after it (see cleanup), so they exist
    // for the editor's whole life.
    messages = std::make_unique<RecordingMessageBox>();
    opener = std::make_unique<RecordingDocumentOpener>();
    // Starts at 10:00 on kToday; saveUnderTitle moves it temporarily.
    clock = std::make_unique<FixedClock>(QDateTime(kToday, QTime(10, 0)));
    f = std::make_unique<EditorFixture>();
    Session& s = f->session();
    s.CurrentUserID = f->uid();
    // The overwrite question names the applicant from these three names, uppercased: "EARHART,
    // AMELIA MARY".
    s.ApplicantLastName = QStringLiteral("Earhart");
    s.ApplicantFirstName = QStringLiteral("Amelia");
    s.ApplicantMiddleName = QStringLiteral("Mary");
    // Cleared so that each test sees only what its own edits do to the flag.
    s.unsavedChanges = false;
}

void TestSaving::cleanup()
{
    // The fixture goes first, while the clock, opener and message box it was built with still
    // exist.
    f.reset();
    clock.reset();
    opener.reset();
    messages.reset();
    // Fails any test that leaves the hourglass pushed.
    QCOMPARE(QApplication::overrideCursor(), nullptr);
}

void TestSaving::saveAs(const QString& title)
{
    // Erased first so the typed title replaces, rather than extends, one already there, such as an
    // automatic title.
    f->erase(f->c().txtTitle);
    f->type(f->c().txtTitle, title);
    f->click(f->c().cmdSave);
}

void TestSaving::banner()
{
    // The banner pads the name with one space on each side; the question uppercases it and drops
    // the padding, and without a middle name no trailing space is left: "O'HARE, ÉMILE".
    QCOMPARE(ApplicantBanner(QStringLiteral("Earhart"), QStringLiteral("Amelia"), QStringLiteral("Mary")),
             QStringLiteral(" Earhart, Amelia Mary "));
    // Without a middle name the question still names the applicant cleanly.
    QCOMPARE(ApplicationSaver::overwriteQuestion(
                 ApplicantBanner(QStringLiteral("O'Hare"), QStringLiteral("Émile"), QString()), QStringLiteral("Solo")),
             QStringLiteral("An 8710 form for O'HARE, ÉMILE with the title 'Solo' already exists in the database."
                            "\n\nDo you want to overwrite the one in the database with this new one?"));
}

void TestSaving::emptyTitle_data()
{
    QTest::addColumn<QString>("title");
    // A null title and one of spaces only must both count as no title.
    QTest::newRow("empty") << QString();
    QTest::newRow("blanks only") << QStringLiteral("    ");
}

void TestSaving::emptyTitle()
{
    QFETCH(QString, title);
    // The place of birth box; an edit here sets the unsaved flag, checked next.
    f->type(f->c().txtD[6], QStringLiteral("Atchison"));
    QVERIFY(f->session().unsavedChanges);
    saveAs(title);

    // Only the warning: the save stops before any question or success message.
    QCOMPARE(messages->requests().size(), 1);
    QCOMPARE(messages->last().icon, MessageBox::Icon::Exclamation);
    QCOMPARE(messages->last().caption, QStringLiteral("Kestrane 8710-1"));
    QCOMPARE(messages->last().text,
             QStringLiteral("Please enter a title for this form before attempting to save it.  This title will not "
                            "appear anywhere on the printed form."));
    // Nothing may be stored under an empty title.
    QVERIFY(StoredApplications::formTitles(db(), f->uid()).isEmpty());
    QVERIFY(f->session().unsavedChanges);
    // The title box keeps what was typed, blanks included.
    QCOMPARE(f->editor().title(), title);
}

// stored: the title the applicant's application is already stored under
// (empty: none). The stored one holds "Old place", the editor "New place";
// placeAfter: what is found under the stored title afterwards (under the
// typed one when nothing was stored).
void TestSaving::saveUnderTitle_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<QStringList>("titlesAfter");
    QTest::addColumn<QString>("placeAfter");

    const QStringList checkride{QStringLiteral("Checkride")};
    // Nothing stored: no question, and the save creates the title.
    QTest::newRow("new") << QString() << "Checkride" << int(MessageBox::Yes) << false << checkride << "New place";
    // The typed title is trimmed before use, so "  Checkride " is stored and reported as
    // "Checkride".
    QTest::newRow("new, blanks around") << QString() << "  Checkride " << int(MessageBox::Yes) << false << checkride
                                        << "New place";
    // The same title already stored for this applicant: the question comes, and Yes replaces the
    // old copy.
    QTest::newRow("existing, Yes") << "Checkride"
                                   << "Checkride" << int(MessageBox::Yes) << true << checkride << "New place";
    QTest::newRow("existing, No") << "Checkride"
                                  << "Checkride" << int(MessageBox::No) << true << checkride << "Old place";
    // Escape and the close box of the question replace nothing.
    QTest::newRow("existing, Escape") << "Checkride"
                                      << "Checkride" << int(MessageBox::NoButton) << true << checkride << "Old place";
    // A title differing only in case counts as the same one; Yes replaces the copy, and the stored
    // title takes the typed case, so the list shows only "CHECKRIDE".
    QTest::newRow("other case, Yes") << "Checkride"
                                     << "CHECKRIDE" << int(MessageBox::Yes) << true
                                     << QStringList{QStringLiteral("CHECKRIDE")} << "New place";
    // No keeps the stored copy under its original case.
    QTest::newRow("other case, No") << "Checkride"
                                    << "checkRide" << int(MessageBox::No) << true << checkride << "Old place";
    // An apostrophe in the title must work both in the lookup and in the question's text.
    QTest::newRow("apostrophe, Yes") << "Pat's checkride"
                                     << "Pat's checkride" << int(MessageBox::Yes) << true
                                     << QStringList{QStringLiteral("Pat's checkride")} << "New place";
    // A different title: no question, both titles are listed afterwards, and the old copy keeps
    // "Old place".
    QTest::newRow("other title") << "Checkride"
                                 << "Second try" << int(MessageBox::Yes) << false
                                 << QStringList{QStringLiteral("Checkride"), QStringLiteral("Second try")}
                                 << "Old place";
}

void TestSaving::saveUnderTitle()
{
    QFETCH(QString, stored);
    QFETCH(QString, typed);
    QFETCH(int, answer);
    QFETCH(bool, asked);
    QFETCH(QStringList, titlesAfter);
    QFETCH(QString, placeAfter);

    if (!stored.isEmpty()) {
        // The existing copy is stored with the clock three days back; the clock returns to 10:00
        // on kToday before the editor saves.
        clock->set(QDateTime(kToday.addDays(-3), QTime(9, 0)));
        storeDirectly(db(), f->uid(), stored, QStringLiteral("Old place"));
        clock->set(QDateTime(kToday, QTime(10, 0)));
    }
    f->type(f->c().txtD[6], QStringLiteral("New place"));
    QVERIFY(f->session().unsavedChanges);
    // The title the messages must name is the trimmed one, e.g. "  Checkride " gives "Checkride".
    const QString title = typed.trimmed();
    // NoButton in a row stands for dismissing the question, which the recording box does with
    // queueEscape.
    if (answer == MessageBox::NoButton)
        messages->queueEscape();
    else
        messages->queue(MessageBox::Button(answer));
    saveAs(typed);

    // A copy, so takeFirst can remove the question and leave only what followed it.
    QList<MessageBox::Request> shown = messages->requests();
    if (asked) {
        QVERIFY(!shown.isEmpty());
        const MessageBox::Request question = shown.takeFirst();
        QCOMPARE(question.icon, MessageBox::Icon::Exclamation);
        // Yes and No with No as the escape answer: this is why the Escape row ends like the No
        // row.
        QCOMPARE(question.buttons, MessageBox::Buttons(MessageBox::Yes | MessageBox::No));
        QCOMPARE(question.escape, MessageBox::No);
        QCOMPARE(question.caption, QStringLiteral("Kestrane 8710-1"));
        QCOMPARE(question.text, QStringLiteral("An 8710 form for EARHART, AMELIA MARY with the title '") + title +
                                    QStringLiteral("' already exists in the database.\n\nDo you want to overwrite "
                                                   "the one in the database with this new one?"));
    }
    // Saved when no question came up or it was answered Yes; in "existing, No" it is false, so no
    // success message follows and the flag stays set.
    const bool saved = !asked || answer == MessageBox::Yes;
    if (saved) {
        // The success message is the only message left once the question is taken off.
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].icon, MessageBox::Icon::Information);
        QCOMPARE(shown[0].caption, QStringLiteral("Kestrane 8710-1"));
        QCOMPARE(shown[0].text, QStringLiteral("Form 8710-1 Successfully saved as '") + title + QStringLiteral("'"));
    } else {
        QVERIFY(shown.isEmpty());
    }
    // The flag is cleared exactly when the save went through.
    QCOMPARE(f->session().unsavedChanges, !saved);

    QCOMPARE(StoredApplications::formTitles(db(), f->uid()), titlesAfter);
    // Looks under the stored title when there was one, else under the trimmed typed one; in "other
    // case, Yes" the lookup by "Checkride" finds the copy now titled "CHECKRIDE" with "New place".
    QCOMPARE(storedPlace(db(), f->uid(), stored.isEmpty() ? title : stored), placeAfter);
    // Whenever the save happened, the trimmed title leads to the editor's values.
    if (saved)
        QCOMPARE(storedPlace(db(), f->uid(), title), QStringLiteral("New place"));
    // The editor stays as it was, the focus on the Save button.
    QCOMPARE(f->c().txtD[6]->text(), QStringLiteral("New place"));
    QCOMPARE(f->editor().title(), typed);
    // The focus must still be on Save after the messages close.
    QVERIFY(f->c().cmdSave->hasFocus());
}

void TestSaving::sameTitleForTwoApplicants()
{
    // A second applicant in the first group, so two applicants can hold the same title.
    const qint32 other = Roster::addApplicant(db(), QStringLiteral("Bessie"), QString(), QStringLiteral("Coleman"),
                                              Roster::groups(db()).at(0).id);
    // The other applicant's copy, with a place that must survive this applicant's save.
    storeDirectly(db(), other, QStringLiteral("Checkride"), QStringLiteral("Atlanta"));

    f->type(f->c().txtD[6], QStringLiteral("Atchison"));
    saveAs(QStringLiteral("Checkride"));
    // Only the success message: the other applicant's title does not count.
    QCOMPARE(messages->requests().size(), 1);
    QCOMPARE(messages->last().icon, MessageBox::Icon::Information);
    QCOMPARE(storedPlace(db(), f->uid(), QStringLiteral("Checkride")), QStringLiteral("Atchison"));
    QCOMPARE(storedPlace(db(), other, QStringLiteral("Checkride")), QStringLiteral("Atlanta"));

    // Now this applicant has it: saving again asks.
    messages->clear();
    messages->queue(MessageBox::No);
    f->click(f->c().cmdSave);
    QCOMPARE(messages->requests().size(), 1);
    QVERIFY(messages->last().text.startsWith(QStringLiteral("An 8710 form for EARHART, AMELIA MARY with")));
    // The other applicant still has exactly its one title.
    QCOMPARE(StoredApplications::formTitles(db(), other), QStringList{QStringLiteral("Checkride")});
}

void TestSaving::automaticTitleSavedTwice()
{
    // Ticking chkCert[2] on an empty title box sets the automatic title "Private".
    f->click(f->c().chkCert[2]);
    QCOMPARE(f->editor().title(), QStringLiteral("Private"));
    f->click(f->c().cmdSave);
    QCOMPARE(messages->requests().size(), 1);
    QCOMPARE(messages->last().text, QStringLiteral("Form 8710-1 Successfully saved as 'Private'"));
    QVERIFY(!f->session().unsavedChanges);
    // The title is still automatic and follows the next box ticked.
    QCOMPARE(f->editor().titleOrigin(), QStringLiteral("0"));

    // chkCert[5] extends the automatic title to "Private Instrument", a title not stored yet, so
    // the second save asks nothing and the second message is the success.
    f->click(f->c().chkCert[5]);
    QVERIFY(f->session().unsavedChanges);
    QCOMPARE(f->editor().title(), QStringLiteral("Private Instrument"));
    f->click(f->c().cmdSave);
    QCOMPARE(messages->requests().size(), 2);
    QCOMPARE(messages->last().icon, MessageBox::Icon::Information);
    QCOMPARE(StoredApplications::formTitles(db(), f->uid()),
             (QStringList{QStringLiteral("Private"), QStringLiteral("Private Instrument")}));

    // The first copy was stored before the second tick, so it carries isPrivate and not
    // isInstrument.
    cls8710 first;
    qint32 id = f->uid();
    QVERIFY(test::loadRecord(db(), first, id, QStringLiteral("Private")));
    QVERIFY(first.isPrivate);
    QVERIFY(!first.isInstrument);
}

// failure: what makes the database fail.
//   insert  - a trigger aborts every insert into the form table: the search
//             works, the question is answered Yes, the storing fails after
//             its delete; the transaction must bring the stored copy back.
//   search  - the form table is gone: the search itself fails.
//   closed  - no database is open at all.
void TestSaving::databaseFailure_data()
{
    QTest::addColumn<QString>("failure");
    // Text the error message must contain for that failure.
    QTest::addColumn<QString>("reason");
    QTest::newRow("insert") << "insert"
                            << "the disk said no";
    QTest::newRow("search") << "search"
                            << "no such table";
    QTest::newRow("closed") << "closed"
                            << "No database is open.";
}

void TestSaving::databaseFailure()
{
    QFETCH(QString, failure);
    QFETCH(QString, reason);

    // The fixture's recording box goes first, so the CursorNotingMessageBox below is the one
    // asked.
    messages.reset();
    CursorNotingMessageBox box;
    // A copy stored while the database still works, so the "insert" row meets the overwrite
    // question before failing.
    storeDirectly(db(), f->uid(), QStringLiteral("Checkride"), QStringLiteral("Old place"));
    // A temporary trigger makes every insert into the form table abort with "the disk said no",
    // which the error must show.
    if (failure == QLatin1String("insert"))
        db().exec(QStringLiteral("CREATE TEMP TRIGGER refuse BEFORE INSERT ON \"8710DATA\" "
                                 "BEGIN SELECT RAISE(ABORT, 'the disk said no'); END;"));
    else if (failure == QLatin1String("search"))
        db().exec(QStringLiteral("ALTER TABLE \"8710DATA\" RENAME TO moved_away;"));
    else
        f->session().AppDatabase.reset();

    f->type(f->c().txtD[6], QStringLiteral("New place"));
    QVERIFY(f->session().unsavedChanges);
    saveAs(QStringLiteral("Checkride"));

    // The last message is the error whatever came before it.
    QVERIFY(!box.requests.isEmpty());
    const MessageBox::Request error = box.requests.last();
    QCOMPARE(error.icon, MessageBox::Icon::Critical);
    QCOMPARE(error.caption, QStringLiteral("Kestrane 8710-1"));
    QVERIFY2(error.text.startsWith(QStringLiteral("This 8710-1 form could not be saved.\n\n")) &&
                 error.text.contains(reason),
             qPrintable(error.text));
    // No success message; only the overwrite question before the error.
    const int expected = failure == QLatin1String("insert") ? 2 : 1;
    QCOMPARE(box.requests.size(), expected);
    for (const MessageBox::Request& r : box.requests)
        QVERIFY(!r.text.contains(QStringLiteral("Successfully")));
    // The hourglass must already be gone while the error is on screen.
    QVERIFY(!box.hourglassShown.last());
    QCOMPARE(QApplication::overrideCursor(), nullptr);
    // A failed save leaves the flag set.
    QVERIFY(f->session().unsavedChanges);

    if (failure == QLatin1String("insert")) {
        // The transaction brought the deleted copy back: one title, still "Old place".
        QCOMPARE(StoredApplications::formTitles(db(), f->uid()), QStringList{QStringLiteral("Checkride")});
        QCOMPARE(storedPlace(db(), f->uid(), QStringLiteral("Checkride")), QStringLiteral("Old place"));
        // Once the database works again the same click saves.
        db().exec(QStringLiteral("DROP TRIGGER refuse;"));
        // The title box still holds "Checkride"; the question gets the box's default answer Yes,
        // and this time the save succeeds.
        f->click(f->c().cmdSave);
        QCOMPARE(box.requests.last().icon, MessageBox::Icon::Information);
        QCOMPARE(storedPlace(db(), f->uid(), QStringLiteral("Checkride")), QStringLiteral("New place"));
        QVERIFY(!f->session().unsavedChanges);
    }
}

// --- Documents ---------------------------------------------------------

// Save and side 1 with date boxes holding something that is not a date.
// open: the control that shows the box's section ("" for the date of birth).
// action: "save" or "side1". stops: only a box whose date counts stops them.
void TestSaving::notADateStops_data()
{
    QTest::addColumn<QStringList>("boxes");
    QTest::addColumn<QString>("open");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QStringList>("named");

    // Data rows are named after the action they test: save through saveAs, side 1 through
    // Command4[0].
    const QString save = QStringLiteral("save"), side1 = QStringLiteral("side1");
    // The date of birth box is always visible, so no control is clicked first.
    QTest::newRow("date of birth, save") << QStringList{"gtDOB"} << "" << save
                                         << QStringList{"Personal: Date of Birth"};
    QTest::newRow("date of birth, side 1")
        << QStringList{"gtDOB"} << "" << side1 << QStringList{"Personal: Date of Birth"};
    // Two bad boxes: both labels are named, in this order, and the focus goes to the first.
    QTest::newRow("two boxes, save") << QStringList{"gtDOB", "gtMCdate"} << "optMC(0)" << save
                                     << QStringList{"Personal: Date of Birth", "Medical: Date Issued"};
    QTest::newRow("military basis, side 1")
        << QStringList{"gtRatedDate"} << "optBasis(1)" << side1 << QStringList{"App. Basis: Date Rated"};
    // Its section closed again, the box's date is not stored: nothing stops.
    QTest::newRow("medical date, medical No")
        << QStringList{"gtMCdate"} << "optMC(0),optMC(1)" << save << QStringList();
}

void TestSaving::notADateStops()
{
    QFETCH(QStringList, boxes);
    QFETCH(QString, open);
    QFETCH(QString, action);
    QFETCH(QStringList, named);

    // The first control is clicked before typing to show the box's section, the rest after; in
    // "optMC(0),optMC(1)" the section is opened for typing and closed again before the action, so
    // its date no longer counts.
    const QStringList opens = open.split(QLatin1Char(','), Qt::SkipEmptyParts);
    if (!opens.isEmpty())
        f->click(qobject_cast<QAbstractButton*>(f->control(opens.first())));
    for (const QString& name : boxes)
        f->type(f->control(name), QStringLiteral("2/30/2001"));
    for (const QString& name : opens.mid(1))
        f->click(qobject_cast<QAbstractButton*>(f->control(name)));
    // A real edit, so there is something to save and the flag is set.
    f->type(f->c().txtD[6], QStringLiteral("Atchison"));
    // Earlier messages are dropped so only the action's messages are counted.
    messages->clear();

    const bool saving = action == QLatin1String("save");
    if (saving)
        saveAs(QStringLiteral("Checkride"));
    else
        f->click(f->c().Command4[0]);

    const QStringList stored = StoredApplications::formTitles(db(), f->uid());
    // No named boxes: the action must go through as if the boxes were empty.
    if (named.isEmpty()) {
        QCOMPARE(stored, QStringList{QStringLiteral("Checkride")});
        return;
    }
    QCOMPARE(messages->requests().size(), 1);
    QCOMPARE(messages->last().icon, MessageBox::Icon::Exclamation);
    // The text comes from Editor::notADateMessage with the box labels and the action's own closing
    // sentence.
    QCOMPARE(messages->last().text, Editor::notADateMessage(named, saving ? QStringLiteral("Nothing was saved.")
                                                                          : QStringLiteral("Side 1 was not made.")));
    // The labels appear one per line.
    QVERIFY(messages->last().text.contains(named.join(u'\n')));
    QVERIFY(stored.isEmpty());
    // Side 1 was neither made nor handed to the opener.
    QVERIFY(opener->opened.isEmpty());
    QVERIFY(!QFile::exists(f->install().path(QStringLiteral("Last8710.pdf"))));
    QVERIFY(f->session().unsavedChanges);
    // The user is taken to the first of them, its text kept.
    QTRY_VERIFY(f->control(boxes.first())->hasFocus());
    QCOMPARE(qobject_cast<DateBox*>(f->control(boxes.first()))->dateText(), QStringLiteral("02/30/2001"));

    // Cleared, the boxes hold no date and the action goes on.
    for (const QString& name : boxes)
        f->erase(f->control(name));
    messages->clear();
    if (saving) {
        f->click(f->c().cmdSave);
        QCOMPARE(StoredApplications::formTitles(db(), f->uid()), QStringList{QStringLiteral("Checkride")});
    } else {
        f->click(f->c().Command4[0]);
        QCOMPARE(opener->opened.size(), 1);
    }
}

void TestSaving::side1PrintsTheEditor()
{
    // Side 1 is written to this one fixed file in the data folder each time.
    const QString pdf = f->session().places.dataDir() + QStringLiteral("/Last8710.pdf");
    f->type(f->c().txtD[0], QStringLiteral("Earhart"));
    f->type(f->c().txtD[1], QStringLiteral("Amelia"));
    f->type(f->c().txtD[6], QStringLiteral("Atchison"));
    // The height box; side 1 prints it at Label315.
    f->type(f->c().txtD[7], QStringLiteral("68"));
    QVERIFY(f->session().unsavedChanges);
    // Side 1 needs no title.
    QVERIFY(f->editor().title().isEmpty());

    f->click(f->c().Command4[0]);
    // The opener received exactly the written file, once.
    QCOMPARE(opener->opened, QStringList{pdf});
    QVERIFY(messages->requests().isEmpty());
    {
        const PdfPage page(pdf);
        // The first two boxes print together as "last, first".
        QCOMPARE(printed(page, QStringLiteral("Label297")), QStringLiteral("Earhart, Amelia"));
        QCOMPARE(printed(page, QStringLiteral("Label300")), QStringLiteral("Atchison"));
        QCOMPARE(printed(page, QStringLiteral("Label315")), QStringLiteral("68"));
        // The signature date stays blank while chkSignature is unticked (see side1SignatureDate).
        QCOMPARE(printed(page, QStringLiteral("Label500")), QString());
    }
    // Nothing stored, the flag untouched.
    QVERIFY(StoredApplications::formTitles(db(), f->uid()).isEmpty());
    QVERIFY(f->session().unsavedChanges);

    // A changed value is on the next page without saving.
    f->erase(f->c().txtD[6]);
    f->type(f->c().txtD[6], QStringLiteral("Kansas City"));
    f->click(f->c().Command4[0]);
    // Each print hands the same path to the opener again.
    QCOMPARE(opener->opened, (QStringList{pdf, pdf}));
    {
        const PdfPage page(pdf);
        QCOMPARE(printed(page, QStringLiteral("Label300")), QStringLiteral("Kansas City"));
        // Nothing of the earlier value is left in the rewritten page.
        QVERIFY(!page.contains(QStringLiteral("Atchison")));
    }
    QVERIFY(StoredApplications::formTitles(db(), f->uid()).isEmpty());

    // A clear flag stays clear.
    f->session().unsavedChanges = false;
    f->click(f->c().Command4[0]);
    QVERIFY(!f->session().unsavedChanges);
}

// 30 January 1980 typed into a date box (once the stored "no date") is
// saved, opens again and prints like any other date; the boxes left empty
// print blank. open: the control that shows the box ("" for the date of
// birth); field: where side 1 prints it.
void TestSaving::thirtiethOfJanuary1980Kept_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("open");
    QTest::addColumn<QString>("field");
    QTest::newRow("date of birth") << "gtDOB"
                                   << ""
                                   << "Label299";
    QTest::newRow("medical certificate") << "gtMCdate"
                                         << "optMC(0)"
                                         << "Label323";
    QTest::newRow("military basis") << "gtRatedDate"
                                    << "optBasis(1)"
                                    << "Label331";
}

void TestSaving::thirtiethOfJanuary1980Kept()
{
    QFETCH(QString, box);
    QFETCH(QString, open);
    QFETCH(QString, field);
    if (!open.isEmpty())
        f->click(qobject_cast<QAbstractButton*>(f->control(open)));
    // The box named by the row must be a DateBox, or the row fails here.
    auto* date = qobject_cast<DateBox*>(f->control(box));
    QVERIFY(date);
    // Typed as the user would, without leading zeros.
    f->type(date, QStringLiteral("1/30/1980"));
    f->type(f->c().txtD[6], QStringLiteral("Atchison"));
    // Saved as a normal form under a title.
    saveAs(QStringLiteral("Checkride"));
    // Only the success message.
    QCOMPARE(messages->requests().size(), 1);
    QCOMPARE(messages->last().icon, MessageBox::Icon::Information);
    QVERIFY(!f->session().unsavedChanges);
    messages->clear();

    // Emptied first, so only the reload can bring the date back.
    f->editor().ResetAllFields();
    QCOMPARE(date->dateText(), QString());
    f->editor().Load8710(f->uid(), QStringLiteral("Checkride"));
    // Reloaded text comes back zero-padded.
    QCOMPARE(date->dateText(), QStringLiteral("01/30/1980"));
    // date() still equals EmptyDate for this day, so only dateText() tells it apart from an empty
    // box.
    QCOMPARE(date->date(), EmptyDate);

    f->click(f->c().Command4[0]);
    QVERIFY(messages->requests().isEmpty());
    const PdfPage page(f->session().places.dataDir() + QStringLiteral("/Last8710.pdf"));
    // Side 1 prints dates with dashes.
    QCOMPARE(printed(page, field), QStringLiteral("01-30-1980"));
    // The dates left out print blank.
    for (const char* other : {"Label299", "Label321", "Label323", "Label325", "Label331", "Label337", "Label344"})
        if (field != QLatin1String(other))
            QCOMPARE(printed(page, QLatin1String(other)), QString());
}

void TestSaving::side1SignatureDate_data()
{
    QTest::addColumn<bool>("ticked");
    QTest::addColumn<QString>("shown");
    // Ticked, side 1 prints the fixed clock's day as month-day-year.
    QTest::newRow("ticked") << true << "03-15-2024";
    QTest::newRow("clear") << false << "";
}

void TestSaving::side1SignatureDate()
{
    QFETCH(bool, ticked);
    QFETCH(QString, shown);
    if (ticked)
        f->click(f->c().chkSignature);
    // The box starts unticked in a fresh editor.
    QCOMPARE(f->c().chkSignature->isChecked(), ticked);
    f->click(f->c().Command4[0]);
    QCOMPARE(opener->opened.size(), 1);
    // The one file handed to the opener is the one read.
    QCOMPARE(printed(PdfPage(opener->opened[0]), QStringLiteral("Label500")), shown);
}

// which: "side2" (the "Generate Side 2" button) or "instructions" (the link
// on the first tab); present: whether the shipped file is there.
void TestSaving::shippedDocuments_data()
{
    QTest::addColumn<QString>("which");
    QTest::addColumn<bool>("present");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("lead");
    const QString side2Lead =
        QStringLiteral("Uh oh--something's gone wrong.  The second page file, which should be at ");
    const QString instructionsLead =
        QStringLiteral("Uh oh--something's gone wrong.  The instructions file, which should be at ");
    QTest::newRow("side 2 present") << "side2" << true << "8710-1-FormPage2.pdf" << side2Lead;
    QTest::newRow("side 2 missing") << "side2" << false << "8710-1-FormPage2.pdf" << side2Lead;
    QTest::newRow("instructions present") << "instructions" << true << "8710-1-Instructions.pdf" << instructionsLead;
    QTest::newRow("instructions missing") << "instructions" << false << "8710-1-Instructions.pdf" << instructionsLead;
}

void TestSaving::shippedDocuments()
{
    QFETCH(QString, which);
    QFETCH(bool, present);
    QFETCH(QString, fileName);
    QFETCH(QString, lead);

    // The shipped file is looked for in the session's data folder.
    const QString path = f->session().places.dataDir() + QLatin1Char('/') + fileName;
    if (present)
        writeFile(path, "%PDF-1.4\n%%EOF\n");
    // Whatever the state of the editor: unsaved edits, no title.
    f->type(f->c().txtD[6], QStringLiteral("Atchison"));
    // These buttons must work whatever the editor holds.
    QVERIFY(f->session().unsavedChanges);

    if (which == QLatin1String("side2")) {
        // Command4[2] is the side 2 button.
        f->click(f->c().Command4[2]);
    } else {
        LinkLabel* link = f->editor().instructionsLink();
        // Revealed so the click lands on a visible link.
        f->reveal(link);
        QVERIFY(link->isVisible());
        QTest::mouseClick(link, Qt::LeftButton);
    }

    if (present) {
        QCOMPARE(opener->opened, QStringList{path});
        QVERIFY(messages->requests().isEmpty());
    } else {
        QVERIFY(opener->opened.isEmpty());
        QCOMPARE(messages->requests().size(), 1);
        QCOMPARE(messages->last().icon, MessageBox::Icon::Critical);
        QCOMPARE(messages->last().buttons, MessageBox::Buttons(MessageBox::Ok));
        QCOMPARE(messages->last().caption, QStringLiteral("Kestrane 8710-1"));
        // The missing path is quoted on a line of its own.
        QCOMPARE(messages->last().text,
                 lead + QStringLiteral("\n\n") + path + QStringLiteral("\n\n") +
                     QStringLiteral("could not be found.  Please re-install this program in order to recover this "
                                    "file."));
    }
    // Nothing collected, generated or stored; the flag untouched.
    QVERIFY(!QFile::exists(f->session().places.dataDir() + QStringLiteral("/Last8710.pdf")));
    QVERIFY(StoredApplications::formTitles(db(), f->uid()).isEmpty());
    QVERIFY(f->session().unsavedChanges);
}

void TestSaving::viewerDownloadPage()
{
    // The page's address comes from the session settings.
    f->session().settings.viewerDownloadUrl = QStringLiteral("https://example.org/reader/download");
    LinkLabel* link = f->editor().viewerLink();
    f->reveal(link);
    QVERIFY(link->isVisible());
    QTest::mouseClick(link, Qt::LeftButton);
    // The address is handed to the opener unchanged.
    QCOMPARE(opener->opened, QStringList{QStringLiteral("https://example.org/reader/download")});
    QVERIFY(messages->requests().isEmpty());
    // Following the link leaves a clear flag clear.
    QVERIFY(!f->session().unsavedChanges);
}

// --- The unit converter ----------------------------------------------------

void TestSaving::converterInsertsAsTyping()
{
    // Filled inside the modal callback and checked after the dialog closes, since the dialog
    // blocks the click that opened it until it ends.
    struct Seen
    {
        QString weightUntouched, weight, weightAgain, height;
        // Each default is the opposite of the expected value, so a callback that never ran fails
        // the checks.
        bool flagUntouched = true, flagAfterFirst = false, flagAfterSame = false;
        bool opened = false, closedByEscape = false;
    } seen;

    // The weight box holds 150 before the converter opens; the flag is then cleared so only the
    // converter can set it.
    f->type(f->c().txtD[8], QStringLiteral("150"));
    f->session().unsavedChanges = false;

    // Runs when a modal widget appears; any modal that is not the converter is left alone.
    whenModal(this, [&](QWidget* modal) {
        auto* dialog = qobject_cast<frmConverter*>(modal);
        if (!dialog)
            return;
        seen.opened = true;
        // Selecting all first makes the typed value replace the old one.
        auto typeInto = [](QLineEdit* box, const QString& text) {
            box->setFocus();
            box->selectAll();
            QTest::keyClicks(box, text);
        };
        // Before any weight was converted, the weight row's button leaves
        // what was typed in the editor alone.
        QTest::mouseClick(dialog->Command2, Qt::LeftButton);
        seen.weightUntouched = f->c().txtD[8]->text();
        seen.flagUntouched = f->session().unsavedChanges;

        // 80 kg must insert "176" into the weight box.
        typeInto(dialog->txtKG, QStringLiteral("80"));
        QTest::mouseClick(dialog->Command2, Qt::LeftButton);
        seen.weight = f->c().txtD[8]->text();
        seen.flagAfterFirst = f->session().unsavedChanges;

        // The same value again still counts as an edit.
        f->session().unsavedChanges = false;
        QTest::mouseClick(dialog->Command2, Qt::LeftButton);
        seen.flagAfterSame = f->session().unsavedChanges;

        // 45.36 kg must insert "100".
        typeInto(dialog->txtKG, QStringLiteral("45.36"));
        QTest::mouseClick(dialog->Command2, Qt::LeftButton);
        seen.weightAgain = f->c().txtD[8]->text();

        // Command1 inserts the centimetre row into the height box: 180 cm must give "70".
        typeInto(dialog->txtCM, QStringLiteral("180"));
        QTest::mouseClick(dialog->Command1, Qt::LeftButton);
        seen.height = f->c().txtD[7]->text();

        // Escape must close the converter, which returns control to the click below.
        QTest::keyClick(dialog, Qt::Key_Escape);
        seen.closedByEscape = !dialog->isVisible();
    });
    // Opens the converter modally; the callback above runs while it is open.
    f->click(f->editor().unitConverterButton());

    QVERIFY(seen.opened);
    QVERIFY(seen.closedByEscape);
    // No modal dialog is left once the click returns.
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
    QCOMPARE(seen.weightUntouched, QStringLiteral("150"));
    QVERIFY(!seen.flagUntouched);
    QCOMPARE(seen.weight, QStringLiteral("176"));
    QVERIFY(seen.flagAfterFirst);
    QVERIFY(seen.flagAfterSame);
    QCOMPARE(seen.weightAgain, QStringLiteral("100"));
    QCOMPARE(seen.height, QStringLiteral("70"));
    // Closing keeps what was inserted, and the record takes it.
    QCOMPARE(f->c().txtD[8]->text(), QStringLiteral("100"));
    // collectRecord reads the editor's boxes, so the converter's values reach the record as whole
    // numbers.
    const cls8710 r = f->editor().collectRecord();
    QCOMPARE(r.Height, qint16(70));
    QCOMPARE(r.Weight, qint16(100));
    QVERIFY(f->session().unsavedChanges);
}

QTEST_MAIN(TestSaving)
#include "tst_saving.moc"
