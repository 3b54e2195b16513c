// The main window with its editor, driven as the user drives it: the closing
// guard and the side buttons around real edits and saves, and the road from a
// new group to a printed side 1 in one run.
#include "record/cls8710.h"
#include "store/catalogue/Roster.h"
#include "store/catalogue/StoredApplications.h"
#include "support/EditorInput.h"
#include "support/MainWindowFixture.h"
#include "support/ModalWatch.h"
#include "support/PdfPage.h"
#include "support/PrintedSide1.h"
#include "support/SeamDoubles.h"
#include "support/StoreRecord.h"
#include "support/TestInstall.h"
#include "ui/Session.h"
#include "ui/editor/DateBox.h"
#include "ui/editor/Editor.h"
#include "ui/mainwindow/Form2.h"
#include "util/InstallSettings.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

using namespace velarin;
using namespace velarin::test;

namespace {

// Date the fixture's fixed clock reports, at 10:00, so every run of these tests sees the same day.
const QDate kToday(2024, 3, 15);

// Looks up a descendant by object name (findChild searches recursively by default) and throws a
// runtime_error naming the control when none matches. A renamed or missing control therefore stops
// the test at the lookup, rather than surfacing later as a null pointer dereference.
template <typename W = QWidget>
W* child(QWidget* parent, const char* name)
{
    W* w = parent->findChild<W*>(QString::fromLatin1(name));
    if (!w)
        throw std::runtime_error(std::string("no control ") + name);
    return w;
}

// The main window on a temporary installation, loaded, shown and active.
struct MainWindow : MainWindowFixture
{
    // Records each document the window asks to open, so tests can check that printing side 1
    // opened exactly one file, and which one.
    RecordingDocumentOpener opener;
    FixedClock clock{QDateTime(kToday, QTime(10, 0))};

    // Besides the base start, activates the window and waits for it to become active. The hasFocus
    // checks on the title box later in this file rely on an active window. It returns false if
    // activation never happens.
    bool start()
    {
        if (!MainWindowFixture::start())
            return false;
        form->activateWindow();
        return QTest::qWaitForWindowActive(form.get());
    }

    // Shortcuts into the window's editor and its table of controls, which the tests index by
    // control name and array position.
    Editor& editor() { return *form->editor(); }
    const EditorControls& c() { return editor().controls(); }

    // Typing and clicking go through EditorInput with the editor, not straight through QTest.
    void type(QWidget* w, const QString& text) { EditorInput::type(editor(), w, text); }
    void click(QAbstractButton* b) { EditorInput::click(editor(), b); }

    // Picks the applicant from the list and goes on to the form list.
    bool chooseApplicant(const QString& entry)
    {
        // Enabling Command1 can lag behind the selection, so this waits up to 1000 ms for it
        // before clicking. It succeeds only if the widget named Picture2 then becomes visible.
        if (!selectMember(entry) || !QTest::qWaitFor([this] { return button("Command1")->isEnabled(); }, 1000))
            return false;
        QTest::mouseClick(button("Command1"), Qt::LeftButton);
        return child("Picture2")->isVisible();
    }

    QStringList listedForms()
    {
        // Returns the texts of listForms in row order, so they can be compared directly with
        // stored form titles.
        auto* list = child<QListWidget>("listForms");
        QStringList out;
        for (int i = 0; i < list->count(); ++i)
            out << list->item(i)->text();
        return out;
    }

    // A group and one applicant, then a new application in the editor.
    bool newApplication()
    {
        {
            // The braces end the seeding database handle before start() opens the installation in
            // the window. The group id from addGroup ties the applicant to that group.
            Database seed = install.open();
            const qint32 group = Roster::addGroup(seed, QStringLiteral("Tuesday class"));
            Roster::addApplicant(seed, QStringLiteral("Amelia"), QStringLiteral("Mary"), QStringLiteral("Earhart"),
                                 group);
        }
        // Command8 starts a new application. The result is true only if the editor is showing and
        // nothing is yet marked unsaved. That is the clean baseline each guard test starts from.
        if (!start() || !chooseApplicant(QStringLiteral("Earhart, Amelia")))
            return false;
        QTest::mouseClick(button("Command8"), Qt::LeftButton);
        return editor().isVisible() && !session.unsavedChanges;
    }
};

} // namespace

// Each test with a _data slot runs once per row added there, with the row's columns fetched by
// QFETCH.
class TestWorkflow : public QObject
{
    Q_OBJECT

private slots:
    void closingGuard_data();
    void closingGuard();
    void sideButtons_data();
    void sideButtons();
    void storedCertificateNumberKept_data();
    void storedCertificateNumberKept();
    void endToEnd();
};

// before: what the user did in the new application before closing.
void TestWorkflow::closingGuard_data()
{
    // before holds comma-separated steps and asks says whether closing should raise the save
    // question. Saving clears the guard, printing side 1 does not, and typing after a save arms it
    // again.
    QTest::addColumn<QString>("before");
    QTest::addColumn<bool>("asks");
    QTest::newRow("nothing") << "" << false;
    QTest::newRow("typed") << "type" << true;
    QTest::newRow("ticked") << "tick" << true;
    QTest::newRow("typed, saved") << "type,save" << false;
    QTest::newRow("typed, side 1") << "type,side1" << true;
    QTest::newRow("typed, saved, side 1") << "type,save,side1" << false;
    QTest::newRow("typed, saved, typed") << "type,save,type" << true;
}

void TestWorkflow::closingGuard()
{
    QFETCH(QString, before);
    QFETCH(bool, asks);

    MainWindow m;
    QVERIFY(m.newApplication());
    // SkipEmptyParts turns the empty "nothing" row into zero steps, instead of one empty step that
    // would match no branch.
    for (const QString& step : before.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        if (step == QLatin1String("type")) {
            // txtD[6] is the place-of-birth box; endToEnd shows its text reaching PlaceOfBirth.
            m.type(m.c().txtD[6], QStringLiteral("Atchison"));
        } else if (step == QLatin1String("tick")) {
            m.click(m.c().chkCert[2]);
        } else if (step == QLatin1String("save")) {
            // A title is typed before saving, and the save must end in an Information message.
            m.type(m.c().txtTitle, QStringLiteral("Checkride"));
            m.click(m.c().cmdSave);
            QCOMPARE(m.messages.last().icon, MessageBox::Icon::Information);
        } else if (step == QLatin1String("side1")) {
            m.click(m.c().Command4[0]);
            // Printing must open exactly one document, which shows the print actually ran.
            QCOMPARE(m.opener.opened.size(), 1);
        }
    }
    // Clearing the log here means the request counts below count only what closing shows.
    m.messages.clear();

    // The exact text the guard must show, compared in full, including its double spaces.
    const QString question = QStringLiteral(
        "Save Your Changes?\n\nYou have made changes to this 8710-1 form that exiting the program now would cause to "
        "be lost.  Do you want to save your changes?  (Clicking 'No' causes these changes to be lost)");
    // With no pending changes, close() must be accepted and no message requested at all.
    if (!asks) {
        QVERIFY(m.form->close());
        QVERIFY(m.messages.requests().isEmpty());
        return;
    }

    // Yes: the program stays open on "Print/Save" with the focus in the
    // title box; nothing is saved.
    m.messages.queue(MessageBox::Yes);
    // Answers are queued before the action that asks, because the question is answered from the
    // queue while it is shown. Yes makes close() return false.
    QVERIFY(!m.form->close());
    QCOMPARE(m.messages.requests().size(), 1);
    QCOMPARE(m.messages.last().text, question);
    QVERIFY(m.form->isVisible());
    QCOMPARE(m.editor().currentIndex(), int(Editor::PrintSave));
    QTRY_VERIFY(m.c().txtTitle->hasFocus());
    QVERIFY(m.session.unsavedChanges);
    // Snapshot of the stored titles, used below to prove that answering No stored nothing.
    const QStringList stored = StoredApplications::formTitles(m.db(), m.session.CurrentUserID);

    // Closing again asks again; No closes and the edits are lost.
    m.messages.queue(MessageBox::No);
    // The spy confirms the window emitted closed exactly once when the second close goes through.
    QSignalSpy closed(m.form.get(), &Form2::closed);
    QVERIFY(m.form->close());
    QCOMPARE(m.messages.requests().size(), 2);
    QCOMPARE(closed.count(), 1);
    QCOMPARE(StoredApplications::formTitles(m.db(), m.session.CurrentUserID), stored);
}

// index: 0 "Different Pilot", 1 "Different 8710-1". After an edit the user
// answers the question; Yes leads to the title box, where the user saves and
// leaves without being asked again; No leaves at once and nothing is stored.
void TestWorkflow::sideButtons_data()
{
    // answer is stored as an int and cast back to MessageBox::Button when queued.
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("answer");
    QTest::newRow("Different Pilot, Yes") << 0 << int(MessageBox::Yes);
    QTest::newRow("Different Pilot, No") << 0 << int(MessageBox::No);
    QTest::newRow("Different 8710-1, Yes") << 1 << int(MessageBox::Yes);
    QTest::newRow("Different 8710-1, No") << 1 << int(MessageBox::No);
}

void TestWorkflow::sideButtons()
{
    QFETCH(int, index);
    QFETCH(int, answer);

    MainWindow m;
    QVERIFY(m.newApplication());
    // Ticking chkCert[2] alone sets the automatic title to "Private" and marks the application
    // unsaved.
    m.click(m.c().chkCert[2]);
    QCOMPARE(m.editor().title(), QStringLiteral("Private"));
    QVERIFY(m.session.unsavedChanges);
    // The two side buttons share the name Command14 with an index suffix in parentheses.
    QPushButton* side = m.button(index == 0 ? "Command14(0)" : "Command14(1)");

    m.messages.queue(MessageBox::Button(answer));
    QTest::mouseClick(side, Qt::LeftButton);
    QCOMPARE(m.messages.requests().size(), 1);
    QVERIFY(m.messages.last().text.startsWith(QStringLiteral("Save Your Changes?")));

    if (answer == MessageBox::Yes) {
        QVERIFY(m.editor().isVisible());
        QCOMPARE(m.editor().currentIndex(), int(Editor::PrintSave));
        QTRY_VERIFY(m.c().txtTitle->hasFocus());
        // Yes only moves the user to the title box; nothing has been stored at this point.
        QVERIFY(StoredApplications::formTitles(m.db(), m.session.CurrentUserID).isEmpty());
        // The user saves under the automatic title and leaves unasked.
        m.click(m.c().cmdSave);
        // The save adds exactly one message, the success notice, bringing the count to 2. The
        // second click on the side button must not raise it further, because no changes are
        // pending.
        QCOMPARE(m.messages.requests().size(), 2);
        QCOMPARE(m.messages.last().text, QStringLiteral("Form 8710-1 Successfully saved as 'Private'"));
        QVERIFY(!m.session.unsavedChanges);
        QTest::mouseClick(side, Qt::LeftButton);
        QCOMPARE(m.messages.requests().size(), 2);
    }
    // Both answers end with the editor hidden and no pending changes. Only Yes leaves a stored
    // form titled "Private".
    QVERIFY(!m.editor().isVisible());
    QVERIFY(!m.session.unsavedChanges);
    const QStringList expected = answer == MessageBox::Yes ? QStringList{QStringLiteral("Private")} : QStringList();
    QCOMPARE(StoredApplications::formTitles(m.db(), m.session.CurrentUserID), expected);
    // For "Different 8710-1", the form list the user returns to must show exactly the stored
    // titles.
    if (index == 1)
        QCOMPARE(m.listedForms(), expected);
}

// A stored application is opened (way: "Command10" edit, "Command2" copy,
// "dblclick") and its social security number retyped, then saved. A stored
// certificate number stays; without one, the number follows the SSN.
void TestWorkflow::storedCertificateNumberKept_data()
{
    // Each of the three ways to open is run twice: once with a stored certificate number and once
    // without. With no number, the number shown is the SSN's digits: "123-45-6789" gives
    // "123456789", and after retyping, "987-65-4321" gives "987654321".
    QTest::addColumn<QString>("way");
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("numberAfter");
    for (const char* way : {"Command10", "Command2", "dblclick"}) {
        QTest::addRow("%s, certificate number stored", way) << way << "3456789"
                                                            << "3456789";
        QTest::addRow("%s, no certificate number", way) << way << ""
                                                        << "987654321";
    }
}

void TestWorkflow::storedCertificateNumberKept()
{
    QFETCH(QString, way);
    QFETCH(QString, number);
    QFETCH(QString, numberAfter);

    MainWindow m;
    // The applicant id is kept so the saved record can be loaded back under it at the end.
    qint32 uid = 0;
    {
        Database seed = m.install.open();
        uid = Roster::addApplicant(seed, QStringLiteral("Amelia"), QStringLiteral("Mary"), QStringLiteral("Earhart"),
                                   Roster::addGroup(seed, QStringLiteral("Class")));
        // The record claims a held pilot certificate; its number is the row's value, possibly
        // empty.
        cls8710 r;
        r.SSN = QStringLiteral("123-45-6789");
        r.PilotCertificateHold = true;
        r.PilotCertificateNumber = number;
        test::storeRecord(seed, r, uid, QStringLiteral("Checkride"));
    }
    QVERIFY(m.start());
    QVERIFY(m.chooseApplicant(QStringLiteral("Earhart, Amelia")));
    auto* list = child<QListWidget>(m.form.get(), "listForms");
    QListWidgetItem* item = list->item(0);
    QVERIFY(item);
    list->setCurrentItem(item);
    // The double-click path clicks once first, then double-clicks, both at the item's centre in
    // viewport coordinates.
    if (way == QLatin1String("dblclick")) {
        const QPoint at = list->visualItemRect(item).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    } else {
        // For the other rows, way is the name of the button to press.
        QTest::mouseClick(m.button(way.toLatin1().constData()), Qt::LeftButton);
    }
    QVERIFY(m.editor().isVisible());
    const EditorControls& c = m.c();
    QCOMPARE(c.txtD[9]->text(), number.isEmpty() ? QStringLiteral("123456789") : number);

    // The box is erased before typing, so the new SSN replaces the old one instead of being
    // appended.
    EditorInput::erase(m.editor(), c.txtD[5]);
    m.type(c.txtD[5], QStringLiteral("987-65-4321"));
    QCOMPARE(c.txtD[9]->text(), numberAfter);

    // Saved under its own title (replacing it) or, for a copy, a new one.
    const bool copy = way != QLatin1String("Command10");
    const QString title = copy ? QStringLiteral("Second try") : QStringLiteral("Checkride");
    if (copy)
        m.type(c.txtTitle, title);
    m.messages.queue(MessageBox::Yes);
    m.click(c.cmdSave);
    QCOMPARE(m.messages.last().text, QStringLiteral("Form 8710-1 Successfully saved as '") + title + "'");
    cls8710 stored;
    // Loading by applicant id and title proves both the new SSN and the expected certificate
    // number reached the store.
    QVERIFY(test::loadRecord(m.db(), stored, uid, title));
    QCOMPARE(stored.SSN, QStringLiteral("987-65-4321"));
    QCOMPARE(stored.PilotCertificateNumber, numberAfter);
}

void TestWorkflow::endToEnd()
{
    MainWindow m;
    QVERIFY(m.start());

    // A group through the add-group dialog.
    bool groupAdded = false;
    // whenModal handles the next modal dialog. The click on Command6 below blocks while that
    // dialog runs. groupAdded is set only if clicking Command1 closed the dialog.
    whenModal(this, [&](QWidget* dialog) {
        QTest::keyClicks(child<QLineEdit>(dialog, "Text1"), QStringLiteral("Tuesday class"));
        QTest::mouseClick(child<QPushButton>(dialog, "Command1"), Qt::LeftButton);
        groupAdded = !dialog->isVisible();
    });
    QTest::mouseClick(m.button("Command6"), Qt::LeftButton);
    QVERIFY(groupAdded);

    // An applicant through the add-applicant dialog.
    bool applicantAdded = false;
    whenModal(this, [&](QWidget* dialog) {
        auto* groups = child<QComboBox>(dialog, "comboGroups");
        // findText returns -1 when the group is absent, which leaves no group selected.
        groups->setCurrentIndex(groups->findText(QStringLiteral("Tuesday class")));
        QTest::keyClicks(child<QLineEdit>(dialog, "Text1"), QStringLiteral("Amelia"));
        QTest::keyClicks(child<QLineEdit>(dialog, "Text2"), QStringLiteral("Mary"));
        QTest::keyClicks(child<QLineEdit>(dialog, "Text3"), QStringLiteral("Earhart"));
        QTest::mouseClick(child<QPushButton>(dialog, "Command2"), Qt::LeftButton);
        applicantAdded = !dialog->isVisible();
    });
    QTest::mouseClick(m.button("Command5"), Qt::LeftButton);
    QVERIFY(applicantAdded);

    // A new application for her.
    QVERIFY(m.chooseApplicant(QStringLiteral("Earhart, Amelia")));
    // A freshly added applicant has no stored forms.
    QVERIFY(m.listedForms().isEmpty());
    QTest::mouseClick(m.button("Command8"), Qt::LeftButton);
    QVERIFY(m.editor().isVisible());
    const EditorControls& c = m.c();
    // The new application opens with the applicant's last name already in txtD[0].
    QCOMPARE(c.txtD[0]->text(), QStringLiteral("Earhart"));

    // Personal.
    m.type(c.txtD[5], QStringLiteral("123-45-6789"));
    // The date is typed as eight digits, month-day-year; side 1 prints it as "07-24-1897".
    m.type(c.gtDOB, QStringLiteral("07241897"));
    m.type(c.txtD[6], QStringLiteral("Atchison, Kansas"));
    m.type(c.txtD[3], QStringLiteral("223 North Terrace"));
    m.type(c.txtD[4], QStringLiteral("Atchison KS 66002"));
    m.type(c.txtD[7], QStringLiteral("68"));
    m.type(c.txtD[8], QStringLiteral("118"));
    // Rating.
    m.click(c.chkCert[2]);
    m.click(c.chkCert[7]);
    // Medical.
    m.click(c.optMC[0]);
    // The class is typed as "Third"; it is stored as 3 and printed as "THIRD".
    m.type(c.cmbMC, QStringLiteral("Third"));
    m.type(c.gtMCdate, QStringLiteral("01151931"));
    m.type(c.txtD[10], QStringLiteral("Dr. Hartman"));
    // Application basis.
    m.click(c.optBasis[0]);
    m.type(c.txtD[11], QStringLiteral("Kinner Airster"));
    QVERIFY(m.session.unsavedChanges);

    // Saved under the automatic title.
    QCOMPARE(m.editor().title(), QStringLiteral("Private Airplane Single-Engine"));
    m.click(c.cmdSave);
    QCOMPARE(m.messages.last().text,
             QStringLiteral("Form 8710-1 Successfully saved as 'Private Airplane Single-Engine'"));
    QVERIFY(!m.session.unsavedChanges);
    cls8710 stored;
    qint32 uid = m.session.CurrentUserID;
    QVERIFY(test::loadRecord(m.db(), stored, uid, QStringLiteral("Private Airplane Single-Engine")));
    QCOMPARE(stored.PlaceOfBirth, QStringLiteral("Atchison, Kansas"));
    QCOMPARE(stored.MedicalCertificateClass, qint16(3));

    // Side 1.
    const int shownBefore = m.messages.requests().size();
    m.click(c.Command4[0]);
    QCOMPARE(m.messages.requests().size(), shownBefore);
    // Side 1 is written to Last8710.pdf in the installation folder, and that one file is handed to
    // the opener.
    const QString pdf = m.install.path(QStringLiteral("Last8710.pdf"));
    QCOMPARE(m.opener.opened, QStringList{pdf});
    const PdfPage page(pdf);
    // Expected printed text per field on the page; Label320 must print empty.
    const QList<QPair<QString, QString>> fields = {
        {QStringLiteral("Label297"), QStringLiteral("Earhart, Amelia Mary")},
        {QStringLiteral("Label298"), QStringLiteral("123-45-6789")},
        {QStringLiteral("Label299"), QStringLiteral("07-24-1897")},
        {QStringLiteral("Label300"), QStringLiteral("Atchison, Kansas")},
        {QStringLiteral("Label301"), QStringLiteral("223 North Terrace")},
        {QStringLiteral("Label302"), QStringLiteral("Atchison KS 66002")},
        {QStringLiteral("Label315"), QStringLiteral("68")},
        {QStringLiteral("Label316"), QStringLiteral("118")},
        {QStringLiteral("Label320"), QString()},
        {QStringLiteral("Label322"), QStringLiteral("THIRD")},
        {QStringLiteral("Label323"), QStringLiteral("01-15-1931")},
        {QStringLiteral("Label324"), QStringLiteral("Dr. Hartman")},
        {QStringLiteral("Label327"), QStringLiteral("Kinner Airster")},
    };
    // On failure, the message names the field and the text actually printed.
    for (const auto& [field, text] : fields)
        QVERIFY2(printed(page, field) == text,
                 qPrintable(field + QStringLiteral(": \"") + printed(page, field) + QStringLiteral("\"")));
    // The first list of marks must be shown on the page and the second must not.
    const QSet<QString> marks = shownMarks(page);
    for (const char* mark : {"I_3", "I_8", "Label279", "Label287", "Label303"})
        QVERIFY2(marks.contains(QString::fromLatin1(mark)), mark);
    for (const char* mark : {"I_1", "I_6", "Label289", "Label304"})
        QVERIFY2(!marks.contains(QString::fromLatin1(mark)), mark);

    // Saved and printed: the program closes without a question.
    const int shown = m.messages.requests().size();
    QVERIFY(m.form->close());
    QCOMPARE(m.messages.requests().size(), shown);
}

// QTEST_MAIN supplies main with an application object and runs every private slot. The moc include
// is needed because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(TestWorkflow)
#include "tst_workflow.moc"
