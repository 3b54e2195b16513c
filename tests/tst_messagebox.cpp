// The program's real message box (QtMessageBox), shown as the user sees it:
// Escape and the close box give each question's safe answer, the buttons
// give their own, and every text shows as written, markup included. Then
// the box of unattended runs, which gives the safe answer unless told another.
// Last, the "&Save" button's question about another desk's newer save, as shown.
#include "startup/AutomationMessageBox.h"
#include "store/catalogue/Roster.h"
#include "support/ModalWatch.h"
#include "support/TestInstall.h"
#include "ui/ApplicantBanner.h"
#include "ui/Session.h"
#include "ui/editor/ApplicationSaver.h"
#include "ui/platform/QtMessageBox.h"

#include <QAbstractButton>
#include <QLabel>
#include <QMessageBox>
#include <QTest>

using namespace velarin;
using velarin::test::TestInstall;
using velarin::test::whenModal;

// A Qt Test class: each private slot with a _data partner runs once per row added there, and
// QFETCH reads that row's columns by name.
class TestMessageBox : public QObject
{
    Q_OBJECT

private slots:
    void answers_data();
    void answers();
    void textAsWritten_data();
    void textAsWritten();
    void unattendedAnswers_data();
    void unattendedAnswers();
    void unattendedChoices_data();
    void unattendedChoices();
    void otherDeskSaveKeptOnEnter_data();
    void otherDeskSaveKeptOnEnter();
};

// how: "escape" presses Escape, "close" asks the box's window to close (its
// close box), "Yes", "No" and "OK" click that button.
void TestMessageBox::answers_data()
{
    // buttons is a bitwise OR of MessageBox button flags, safe is the answer passed to the
    // question as its safe one, and expected is the int value that answers() must get back.
    QTest::addColumn<int>("buttons");
    QTest::addColumn<int>("safe");
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("expected");

    // Each combined set holds two flags, so the caption count check in answers() expects two
    // buttons; qPopulationCount(Yes | No) is 2.
    const int yesNo = MessageBox::Yes | MessageBox::No;
    const int okCancel = MessageBox::Ok | MessageBox::Cancel;
    // "Save Your Changes?": No discards, so Escape must not mean No.
    QTest::newRow("stay question, Escape") << yesNo << int(MessageBox::Yes) << "escape" << int(MessageBox::Yes);
    QTest::newRow("stay question, close box") << yesNo << int(MessageBox::Yes) << "close" << int(MessageBox::Yes);
    QTest::newRow("stay question, No") << yesNo << int(MessageBox::Yes) << "No" << int(MessageBox::No);
    QTest::newRow("stay question, Yes") << yesNo << int(MessageBox::Yes) << "Yes" << int(MessageBox::Yes);
    // Overwrite a stored application: Yes replaces it.
    QTest::newRow("overwrite, Escape") << yesNo << int(MessageBox::No) << "escape" << int(MessageBox::No);
    QTest::newRow("overwrite, close box") << yesNo << int(MessageBox::No) << "close" << int(MessageBox::No);
    QTest::newRow("overwrite, Yes") << yesNo << int(MessageBox::No) << "Yes" << int(MessageBox::Yes);
    // Delete an applicant; try the locked document again.
    QTest::newRow("delete, Escape") << okCancel << int(MessageBox::Cancel) << "escape" << int(MessageBox::Cancel);
    QTest::newRow("delete, close box") << okCancel << int(MessageBox::Cancel) << "close" << int(MessageBox::Cancel);
    QTest::newRow("delete, OK") << okCancel << int(MessageBox::Cancel) << "OK" << int(MessageBox::Ok);
    // A message.
    // Restoring a backup replaces all data: Enter keeps the data too; the
    // "how" prefix "careful:" asks the question that way.
    QTest::newRow("restore, Enter") << yesNo << int(MessageBox::No) << "careful:enter" << int(MessageBox::No);
    QTest::newRow("restore, Escape") << yesNo << int(MessageBox::No) << "careful:escape" << int(MessageBox::No);
    QTest::newRow("restore, close box") << yesNo << int(MessageBox::No) << "careful:close" << int(MessageBox::No);
    QTest::newRow("restore, Yes") << yesNo << int(MessageBox::No) << "careful:Yes" << int(MessageBox::Yes);
    // With Ok as the only button, Ok is also the safe answer, so Escape and the close box both
    // return Ok and exactly one caption is expected.
    QTest::newRow("message, Escape") << int(MessageBox::Ok) << int(MessageBox::Ok) << "escape" << int(MessageBox::Ok);
    QTest::newRow("message, close box") << int(MessageBox::Ok) << int(MessageBox::Ok) << "close" << int(MessageBox::Ok);
}

void TestMessageBox::answers()
{
    QFETCH(int, buttons);
    QFETCH(int, safe);
    QFETCH(QString, how);
    QFETCH(int, expected);
    // "careful:" is 8 characters, so mid(8) strips it, e.g. "careful:enter" becomes "enter" and
    // then goes through the same branches as the plain rows.
    const bool careful = how.startsWith(QLatin1String("careful:"));
    if (careful)
        how = how.mid(8);

    // MessageBox's static calls go to this stack object until setInstance(nullptr) below, which
    // must run before real goes out of scope.
    QtMessageBox real;
    MessageBox::setInstance(&real);
    // acted proves the hook saw a QMessageBox, and stillOpen is sampled after the hook's action so
    // a box that ignored it fails the test.
    bool acted = false;
    bool stillOpen = true;
    QStringList captions;
    whenModal(this, [&](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        // Widgets that are not a QMessageBox are ignored, which leaves acted false.
        if (!box)
            return;
        acted = true;
        // Captions are read before acting, while the box still holds all of its buttons.
        for (QAbstractButton* b : box->buttons())
            captions << b->text();
        if (how == QLatin1String("escape")) {
            QTest::keyClick(box, Qt::Key_Escape);
        } else if (how == QLatin1String("enter")) {
            QTest::keyClick(box, Qt::Key_Return);
        } else if (how == QLatin1String("close")) {
            box->close();
        } else {
            // Any other value of how maps to a standard button, and unknown names fall to Ok;
            // button() returns null when the box lacks that button, so nothing is clicked and
            // stillOpen stays true.
            const QMessageBox::StandardButton which = how == QLatin1String("Yes")  ? QMessageBox::Yes
                                                      : how == QLatin1String("No") ? QMessageBox::No
                                                                                   : QMessageBox::Ok;
            if (QAbstractButton* b = box->button(which))
                b->click();
        }
        stillOpen = box->isVisible();
    });
    // Both members take the same arguments, so one call site serves both; the plain rows pass no
    // prefix and go to question.
    const auto ask = careful ? &MessageBox::carefulQuestion : &MessageBox::question;
    const MessageBox::Button answer =
        ask(nullptr, MessageBox::Icon::Exclamation, QStringLiteral("A question?"), MessageBox::Buttons(buttons),
            MessageBox::Button(safe), MessageBox::defaultCaption());
    MessageBox::setInstance(nullptr);

    QVERIFY(acted);
    QVERIFY2(!stillOpen, "the box stayed open");
    QCOMPARE(int(answer), expected);
    // Only the buttons asked for are offered.
    QCOMPARE(captions.size(), qPopulationCount(quint32(buttons)));
}

void TestMessageBox::textAsWritten_data()
{
    QTest::addColumn<QString>("text");
    // The expected display is the input itself, so "Smith &amp; Sons" must show all five entity
    // characters rather than a single ampersand, and the tags must show literally.
    QTest::newRow("bold tag") << "Group <b>Night</b> flyers";
    QTest::newRow("image tag") << "Title <img src=\"/etc/hostname\"> here";
    QTest::newRow("entity") << "Smith &amp; Sons";
    QTest::newRow("line breaks") << "Save Your Changes?\n\n<i>kept</i>";
}

void TestMessageBox::textAsWritten()
{
    QFETCH(QString, text);
    QtMessageBox real;
    MessageBox::setInstance(&real);
    // format starts as RichText so that, if the label is never found, the PlainText comparison
    // fails instead of passing by default.
    Qt::TextFormat format = Qt::RichText;
    QString shown;
    whenModal(this, [&](QWidget* w) {
        // The label is looked up by that object name; if it is missing, shown stays empty and the
        // comparison with text fails.
        if (auto* label = w->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
            format = label->textFormat();
            shown = label->text();
        }
        // Escape is pressed whether or not the label was found, so show() returns and the test
        // cannot hang.
        QTest::keyClick(w, Qt::Key_Escape);
    });
    MessageBox::show(nullptr, MessageBox::Icon::Information, text);
    MessageBox::setInstance(nullptr);

    QCOMPARE(format, Qt::PlainText);
    QCOMPARE(shown, text);
}

// Two questions in turn, asked of the box of unattended runs told `told`
// (Automation::toldAnswers): each gets the answer told for it when it offers
// that answer, and its safe answer otherwise.
void TestMessageBox::unattendedAnswers_data()
{
    // told is the list given to the unattended box; first and second are the answers expected from
    // two questions asked one after the other.
    QTest::addColumn<int>("buttons");
    QTest::addColumn<int>("safe");
    QTest::addColumn<QStringList>("told");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("second");

    const int yesNo = MessageBox::Yes | MessageBox::No;
    const int okCancel = MessageBox::Ok | MessageBox::Cancel;
    const int yes = MessageBox::Yes, no = MessageBox::No, ok = MessageBox::Ok, cancel = MessageBox::Cancel;
    // Restore a backup, overwrite a stored application: Yes replaces data.
    QTest::newRow("restore, untold") << yesNo << no << QStringList() << no << no;
    QTest::newRow("stay question, untold") << yesNo << yes << QStringList() << yes << yes;
    QTest::newRow("delete, untold") << okCancel << cancel << QStringList() << cancel << cancel;
    QTest::newRow("message") << ok << ok << QStringList() << ok << ok;
    // Worked case: "yes" is used by the first question, which returns Yes; nothing is left for the
    // second, so it returns its safe answer No.
    QTest::newRow("restore, told yes once") << yesNo << no << QStringList{"yes"} << yes << no;
    QTest::newRow("told in turn, any letter case") << yesNo << no << QStringList{"No", "YES"} << no << yes;
    QTest::newRow("delete, told OK") << okCancel << cancel << QStringList{"ok"} << ok << cancel;
    // "ok" is not offered by a Yes/No question, so the first question returns the safe No; the
    // entry is still used up, and the second question takes "yes".
    QTest::newRow("told an answer not offered") << yesNo << no << QStringList{"ok", "yes"} << no << yes;
    QTest::newRow("told nonsense") << yesNo << no << QStringList{"sure"} << no << no;
}

void TestMessageBox::unattendedAnswers()
{
    QFETCH(int, buttons);
    QFETCH(int, safe);
    QFETCH(QStringList, told);
    QFETCH(int, first);
    QFETCH(int, second);
    // The box is built with the told list; this test asks it nothing but the two questions below.
    AutomationMessageBox unattended(told);
    MessageBox::setInstance(&unattended);
    // Unlike answers(), no caption is passed, so question must accept a call without one.
    const auto ask = [&] {
        return int(MessageBox::question(nullptr, MessageBox::Icon::Question, QStringLiteral("A question?"),
                                        MessageBox::Buttons(buttons), MessageBox::Button(safe)));
    };
    // The two calls are in sequence on purpose, because each question takes the next told entry.
    const int firstAnswer = ask();
    const int secondAnswer = ask();
    MessageBox::setInstance(nullptr);
    QCOMPARE(firstAnswer, first);
    QCOMPARE(secondAnswer, second);
}

// A message with buttons of its own: the escape choice unless told the
// caption of another.
void TestMessageBox::unattendedChoices_data()
{
    QTest::addColumn<QStringList>("told");
    QTest::addColumn<int>("expected");
    // expected is an index into the choices list given below: 1 is "&Keep the data", the escape
    // choice, and 0 is "&Restore".
    QTest::newRow("untold") << QStringList() << 1;
    // "restore" matches "&Restore" once the ampersand and letter case are set aside, so the choice
    // is 0; "yes" matches neither caption, so the escape index 1 is returned.
    QTest::newRow("told a caption") << QStringList{"restore"} << 0;
    QTest::newRow("told no caption") << QStringList{"yes"} << 1;
}

void TestMessageBox::unattendedChoices()
{
    QFETCH(QStringList, told);
    QFETCH(int, expected);
    AutomationMessageBox unattended(told);
    MessageBox::setInstance(&unattended);
    const int chosen = MessageBox::showChoices(nullptr, MessageBox::Icon::Question, QStringLiteral("Restore?"),
                                               {QStringLiteral("&Restore"), QStringLiteral("&Keep the data")}, 1);
    MessageBox::setInstance(nullptr);
    QCOMPARE(chosen, expected);
}

void TestMessageBox::otherDeskSaveKeptOnEnter_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("replaced");
    QTest::newRow("Enter keeps it") << "enter" << false;
    QTest::newRow("Escape keeps it") << "escape" << false;
    QTest::newRow("a click on Yes replaces it") << "Yes" << true;
}

// Another desk saved the title while this one saved it too; the question
// asks whether to replace that save.
void TestMessageBox::otherDeskSaveKeptOnEnter()
{
    QFETCH(QString, how);
    QFETCH(bool, replaced);
    // The session is given a database, a current applicant in group "Night" and an unsaved state,
    // and the Declined branch later checks that the unsaved state survives.
    TestInstall install;
    Session session;
    session.AppDatabase.emplace(install.open());
    session.CurrentUserID =
        Roster::addApplicant(session.db(), QStringLiteral("Amelia"), QString(), QStringLiteral("Earhart"),
                             Roster::addGroup(session.db(), QStringLiteral("Night")));
    session.ApplicantLastName = QStringLiteral("Earhart");
    session.unsavedChanges = true;
    // The stored copy that the store reports as the other desk's save: save number 7, its time and
    // its title.
    const StoredCopy otherDesks{7, QDateTime(QDate(2024, 3, 1), QTime(14, 5, 9)), QStringLiteral("Checkride")};
    QList<SaveExpectation> stores;
    // The store callback records each SaveExpectation it is passed; the first call reports
    // ReplacedMeanwhile with otherDesks, which leads to the question, and any later call reports
    // Saved as number 8.
    ApplicationSaver saver(session, [&](qint32, const QString& title, const SaveExpectation& expected) {
        stores.append(expected);
        if (stores.size() == 1)
            return SaveOutcome{SaveOutcome::Result::ReplacedMeanwhile, otherDesks};
        return SaveOutcome{SaveOutcome::Result::Saved, {8, otherDesks.savedAt, title}};
    });

    QtMessageBox real;
    MessageBox::setInstance(&real);
    QString asked;
    whenModal(this, [&](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        if (!box)
            return;
        // The question's text is captured so it can be compared below with replacedQuestion built
        // from the same inputs.
        asked = box->text();
        if (how == QLatin1String("enter"))
            QTest::keyClick(box, Qt::Key_Return);
        else if (how == QLatin1String("escape"))
            QTest::keyClick(box, Qt::Key_Escape);
        else
            box->button(QMessageBox::Yes)->click();
        // The confirmation after a save.
        if (replaced)
            whenModal(this, [](QWidget* next) { QTest::keyClick(next, Qt::Key_Return); });
    });
    // The save's title matches otherDesks' title "Checkride", and no parent widget is given.
    const ApplicationSaver::Outcome outcome = saver.save(QStringLiteral("Checkride"), nullptr);
    MessageBox::setInstance(nullptr);

    QCOMPARE(asked, ApplicationSaver::replacedQuestion(ApplicantBanner(QStringLiteral("Earhart"), {}, {}),
                                                       QStringLiteral("Checkride"), otherDesks.savedAt));
    // On Enter or Escape the store is called only once, and the changes stay marked unsaved.
    if (!replaced) {
        QCOMPARE(outcome, ApplicationSaver::Outcome::Declined);
        QCOMPARE(stores.size(), 1);
        QVERIFY(session.unsavedChanges);
        return;
    }
    QCOMPARE(outcome, ApplicationSaver::Outcome::Saved);
    QCOMPARE(stores.size(), 2);
    // The retry is recorded as a Copy expectation that carries the other desk's save number, 7,
    // not the 8 reported by the second call.
    QCOMPARE(stores[1].kind, SaveExpectation::Kind::Copy);
    QCOMPARE(stores[1].saveNumber, otherDesks.saveNumber);
}

QTEST_MAIN(TestMessageBox)
#include "tst_messagebox.moc"
