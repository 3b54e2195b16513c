// The main window on a temporary installation: its screens, the applicant
// and group actions with their dialogs, the form list, the notices, the
// closing guard and database failures.
#include "store/catalogue/Roster.h"
#include "store/catalogue/StoredApplications.h"
#include "store/engine/Database.h"
#include "store/engine/Statement.h"
#include "support/EditorInput.h"
#include "support/MainWindowFixture.h"
#include "support/ModalWatch.h"
#include "support/SeamDoubles.h"
#include "support/TestInstall.h"
#include "ui/Session.h"
#include "ui/editor/Editor.h"
#include "ui/mainwindow/Form2.h"
#include "ui/mainwindow/Kestrane8710Bas.h"
#include "ui/mainwindow/frmGroupSel.h"
#include "ui/platform/QtMessageBox.h"
#include "util/InstallSettings.h"
#include "util/Twips.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QTextDocument>
#include <QTimer>

#include <functional>
#include <memory>

using namespace velarin;
using velarin::test::RecordingMessageBox;

namespace {

const QString Caption = QStringLiteral("Kestrane 8710-1");

template <typename W = QWidget>
W* childOf(QWidget* parent, const char* name)
{
    return parent->findChild<W*>(QString::fromLatin1(name));
}

// The text a tooltip shows: Qt reads a tip that looks like markup as rich
// text, as QToolTip does.
QString shownTip(const QString& tip)
{
    QTextDocument document;
    if (Qt::mightBeRichText(tip))
        document.setHtml(tip);
    else
        document.setPlainText(tip);
    return document.toPlainText();
}

QStringList comboTexts(const QComboBox* combo)
{
    QStringList out;
    for (int i = 0; i < combo->count(); ++i)
        out << combo->itemText(i);
    return out;
}

QStringList listTexts(const QListWidget* list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

QStringList listTexts(const QListView* list)
{
    QStringList out;
    const QAbstractItemModel* model = list->model();
    for (int i = 0; i < model->rowCount(); ++i)
        out << model->index(i, 0).data().toString();
    return out;
}

// The text of the selected entry of a list view, or an empty string.
QString selectedText(const QListView* list)
{
    const QModelIndexList selected = list->selectionModel()->selectedIndexes();
    return selected.isEmpty() ? QString() : selected.first().data().toString();
}

QModelIndex findEntry(const QListView* list, const QString& text)
{
    const QModelIndexList found =
        list->model()->match(list->model()->index(0, 0), Qt::DisplayRole, text, 1, Qt::MatchExactly);
    return found.value(0);
}

qint32 addForm(Database& db, qint32 userId, const QString& title, const QString& when)
{
    db.prepare(QStringLiteral("INSERT INTO \"8710DATA\" (UserID, FormName, LastEditedDate) VALUES (?, ?, ?);"))
        .bind(1, int(userId))
        .bind(2, title)
        .bind(3, when)
        .run();
    return userId;
}

int countRows(Database& db, const QString& sql, qint32 id)
{
    Statement st = db.prepare(sql);
    st.bind(1, int(id));
    return st.step() ? st.int32(0) : -1;
}

QString storedGroupTitles(Database& db)
{
    QStringList titles;
    for (const GroupRow& g : Roster::groups(db))
        titles << g.title;
    return titles.join(QLatin1Char('|'));
}

// A ready main window on a temporary installation.
struct MainWindow : test::MainWindowFixture
{
    test::RecordingDocumentOpener opener;

    // Puts rows into the database before the window holds it.
    void seed(const std::function<void(Database&)>& fill)
    {
        Database db = install.open();
        fill(db);
    }

    // Starts the window, picks John Smith and starts a new form for him.
    bool startNewFormForSmith()
    {
        if (!start() || !selectMember(QStringLiteral("Smith, John")) || !form->loadFormSelectScr())
            return false;
        button("Command8")->click();
        return editor()->isVisible();
    }

    QWidget* w(const char* name) { return childOf(form.get(), name); }
    QLabel* label(const char* name) { return childOf<QLabel>(form.get(), name); }
    QComboBox* groups() { return childOf<QComboBox>(form.get(), "comboGroups"); }
    QListView* members() { return childOf<QListView>(form.get(), "listMembers"); }
    int memberCount() { return members()->model()->rowCount(); }
    QListWidget* forms() { return childOf<QListWidget>(form.get(), "listForms"); }
    Editor* editor() { return form->editor(); }

    void chooseGroup(int index)
    {
        groups()->setCurrentIndex(index);
        emit groups()->activated(index);
    }
    bool selectForm(const QString& text)
    {
        const auto found = forms()->findItems(text, Qt::MatchExactly);
        if (found.isEmpty())
            return false;
        forms()->setCurrentItem(found.first());
        found.first()->setSelected(true);
        return true;
    }
    static void doubleClick(QListWidget* list, const QString& text)
    {
        const auto found = list->findItems(text, Qt::MatchExactly);
        QVERIFY(!found.isEmpty());
        doubleClickAt(list, list->visualItemRect(found.first()).center());
    }
    static void doubleClick(QListView* list, const QString& text)
    {
        const QModelIndex found = findEntry(list, text);
        QVERIFY(found.isValid());
        doubleClickAt(list, list->visualRect(found).center());
    }
    static void doubleClickAt(QAbstractItemView* list, QPoint at)
    {
        // A double-click is a press, a release and the double-click press.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    }
    void doubleClickForm(const QString& text) { doubleClick(forms(), text); }

    // The screen now shown, by what is visible.
    QString screen()
    {
        const bool p1 = w("Picture1")->isVisible();
        const bool p2 = w("Picture2")->isVisible();
        const bool ed = editor()->isVisible();
        if (ed && !p2)
            return QStringLiteral("editor");
        if (p2 && !p1 && !ed)
            return QStringLiteral("formlist");
        if (p1 && !p2 && !ed)
            return QStringLiteral("applicant");
        return QStringLiteral("mixed");
    }
};

// Two groups with applicants and stored applications.
struct Seeded
{
    qint32 alpha = 0, bravo = 0, charlie = 0;
    qint32 smith = 0, jones = 0, able = 0;
};

Seeded seedStandard(MainWindow& m)
{
    Seeded s;
    m.seed([&s](Database& db) {
        s.bravo = Roster::addGroup(db, QStringLiteral("Bravo"));
        s.alpha = Roster::addGroup(db, QStringLiteral("alpha"));
        s.charlie = Roster::addGroup(db, QStringLiteral("Charlie"));
        s.smith =
            Roster::addApplicant(db, QStringLiteral("John"), QStringLiteral("Q"), QStringLiteral("Smith"), s.alpha);
        s.jones = Roster::addApplicant(db, QStringLiteral("Mary"), QString(), QStringLiteral("Jones"), s.bravo);
        s.able = Roster::addApplicant(db, QStringLiteral("Zed"), QString(), QStringLiteral("Able"), s.alpha);
        addForm(db, s.smith, QStringLiteral("Private pilot"), QStringLiteral("2024-03-02 10:00:00.000"));
        addForm(db, s.smith, QStringLiteral("Instrument"), QStringLiteral("2024-01-15 09:00:00.000"));
        addForm(db, s.smith, QStringLiteral("   "), QStringLiteral("2024-02-01 09:00:00.000"));
        addForm(db, s.smith, QStringLiteral("Commercial"), QStringLiteral("2024-05-20 12:30:00.000"));
        addForm(db, s.jones, QStringLiteral("Private pilot"), QStringLiteral("2024-04-01 08:00:00.000"));
    });
    return s;
}

} // namespace

class TestMainWindow : public QObject
{
    Q_OBJECT

private slots:
    void startState();
    void layout_data();
    void layout();
    void faces();
    void noGroups();
    void addGroup_data();
    void addGroup();
    void addApplicant_data();
    void addApplicant();
    void changeGroup_data();
    void changeGroup();
    void deleteApplicant_data();
    void deleteApplicant();
    void deleteGroup_data();
    void deleteGroup();
    void emptyGroupDeletableAfterMove();
    void groupsChangedElsewhere_data();
    void groupsChangedElsewhere();
    void formListEntry();
    void formListNeedsSelection();
    void formListLargeIdentifier();
    void waysIntoEditor_data();
    void waysIntoEditor();
    void editButtonThenDoubleClick();
    void unreadableStoredTitle_data();
    void unreadableStoredTitle();
    void deletedElsewhereThenOpened_data();
    void deletedElsewhereThenOpened();
    void sideButtons_data();
    void sideButtons();
    void activation();
    void closingGuard_data();
    void closingGuard();
    void realQuestionKeepsEdits_data();
    void realQuestionKeepsEdits();
    void sessionEnding_data();
    void sessionEnding();
    void notices_data();
    void notices();
    void logoAndAbout();
    void databaseFailure_data();
    void databaseFailure();
    void longNamesStayOnScreen();
};

void TestMainWindow::startState()
{
    MainWindow m;
    seedStandard(m);
    QVERIFY(m.start());

    QCOMPARE(m.screen(), QStringLiteral("applicant"));
    QVERIFY(m.label("Label10(0)")->isVisible());
    QVERIFY(!m.label("Label1")->isVisible());
    QCOMPARE(m.form->windowTitle(), Caption);
    QCOMPARE(m.label("lblVersion")->text(), QStringLiteral("Version 2.31"));
    QCOMPARE(m.groups()->currentIndex(), 0);
    QCOMPARE(comboTexts(m.groups()), (QStringList{"(all groups)", "alpha", "Bravo", "Charlie"}));
    QCOMPARE(listTexts(m.members()), (QStringList{"Able, Zed", "Jones, Mary", "Smith, John"}));
    QVERIFY(selectedText(m.members()).isEmpty());
    QVERIFY(!m.button("Command14(0)")->isVisible());
    QVERIFY(!m.button("Command14(1)")->isVisible());
    for (const char* side : {"cmdLeft(0)", "cmdLeft(2)", "cmdLeft(3)"})
        QVERIFY2(m.button(side)->isVisible(), side);
    QVERIFY(!m.session.unsavedChanges);
    QCOMPARE(m.editor()->objectName(), QStringLiteral("SSTab1"));
    QCOMPARE(m.editor()->currentIndex(), 0);

    const char* followers[] = {"Command1", "Command11", "Command12"};
    for (const char* name : followers)
        QVERIFY2(!m.button(name)->isEnabled(), name);
    // The buttons follow the selection at the poll's next tick, every 50 ms;
    // what each tick finds is noted right after the window's own handler ran,
    // so the check does not depend on how busy the machine is.
    auto* poll = m.form->findChild<QTimer*>(QStringLiteral("Timer1"));
    QVERIFY(poll);
    QVERIFY(poll->isActive());
    QCOMPARE(poll->interval(), 50);
    QList<bool> enabledAtTick;
    connect(poll, &QTimer::timeout, m.form.get(), [&] {
        bool all = true;
        for (const char* name : followers)
            all = all && m.button(name)->isEnabled();
        enabledAtTick.append(all);
    });
    const QModelIndex jones = findEntry(m.members(), QStringLiteral("Jones, Mary"));
    m.members()->selectionModel()->setCurrentIndex(jones, QItemSelectionModel::ClearAndSelect);
    // Not yet: the selection alone does not enable them.
    QVERIFY(!m.button("Command1")->isEnabled());
    QTRY_VERIFY(!enabledAtTick.isEmpty());
    QCOMPARE(enabledAtTick.first(), true);
    enabledAtTick.clear();
    m.members()->clearSelection();
    QVERIFY(m.button("Command12")->isEnabled());
    QTRY_VERIFY(!enabledAtTick.isEmpty());
    for (const char* name : followers)
        QVERIFY2(!m.button(name)->isEnabled(), name);
}

void TestMainWindow::layout_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("twipsGeometry");
    QTest::addColumn<QString>("caption");
    const auto row = [](const char* name, int l, int t, int w, int h, const char* caption = "") {
        QTest::newRow(name) << QString::fromLatin1(name) << QRect(l, t, w, h) << QString::fromLatin1(caption);
    };
    row("Image1", 150, 240, 1995, 1515);
    row("PicHelpSelectPerson", 2580, 1470, 6735, 1695);
    row("Label10(0)", 150, 300, 6315, 975);
    row("Label1", 180, 450, 6330, 390);
    row("Picture1", 2580, 3240, 6735, 2685);
    row("Picture2", 2580, 3240, 6735, 2685);
    row("SSTab1", 2355, 1470, 6975, 4560);
    row("Command14(0)", 240, 3705, 1515, 375, "Different &Pilot");
    row("Command14(1)", 240, 4185, 1515, 375, "&Different 8710-1");
    row("cmdLeft(0)", 240, 4665, 1515, 375, "A&bout velarin");
    row("cmdLeft(3)", 240, 5160, 1515, 375, "&Adobe Acrobat");
    row("cmdLeft(2)", 240, 5640, 1515, 375, "&Data Backup");
    row("Picture3(0)", 0, -30, 6735, 585);
    row("Command6", 3870, 150, 1365, 315, "&Add Group");
    row("Command13", 5250, 150, 1365, 315, "De&lete Group");
    row("listMembers", 90, 600, 6555, 1590);
    row("Command5", 120, 2280, 1095, 315, "Add &Pilot");
    row("Command11", 1230, 2280, 1395, 315, "&Change Group");
    row("Command12", 2670, 2280, 1275, 315, "&Delete Pilot");
    row("Command1", 5490, 2280, 1125, 315, "&Next >>");
    row("Picture3(1)", 0, 0, 6735, 525);
    row("Command8", 30, 570, 1515, 1245, "Start a Completely &New Form 8710-1 for this Applicant");
    row("Command9", 30, 1830, 1515, 735, "&Select a Different Applicant");
    row("listForms", 1590, 600, 5025, 1005);
    row("Command10", 1560, 1650, 5055, 375, "&Edit the Selected 8710-1 Form Selected Above");
    row("Command2", 1560, 2040, 5055, 525,
        "&Create a new 8710-1 Form based on the data in the 8710-1 Form Selected Above");
}

void TestMainWindow::layout()
{
    QFETCH(QString, name);
    QFETCH(QRect, twipsGeometry);
    QFETCH(QString, caption);
    static MainWindow* m = nullptr;
    static std::unique_ptr<MainWindow> keep;
    if (!m) {
        keep = std::make_unique<MainWindow>();
        m = keep.get();
        QVERIFY(m->start());
        QCOMPARE(m->form->size(), twipsSize(9480, 6315));
    }
    QWidget* widget = m->form->findChild<QWidget*>(name);
    QVERIFY2(widget, qPrintable(name));
    QCOMPARE(widget->geometry(),
             twipsRect(twipsGeometry.x(), twipsGeometry.y(), twipsGeometry.width(), twipsGeometry.height()));
    if (!caption.isEmpty())
        QCOMPARE(qobject_cast<QPushButton*>(widget)->text(), caption);
    if (QTest::currentDataTag() == QByteArray("Command2"))
        keep.reset();
}

void TestMainWindow::faces()
{
    // Verdana is drawn with DejaVu Sans, the plain face with the compiled-in
    // Liberation Sans.
    MainWindow m;
    QVERIFY(m.start());
    QCOMPARE(QFontInfo(m.label("Label10(0)")->font()).family(), QStringLiteral("DejaVu Sans"));
    QCOMPARE(QFontInfo(m.button("Command1")->font()).family(), QStringLiteral("DejaVu Sans"));
    QVERIFY(QFontInfo(m.label("Label6(0)")->font()).bold());
    QCOMPARE(QFontInfo(m.button("cmdLeft(2)")->font()).family(), QStringLiteral("Liberation Sans"));
    QCOMPARE(QFontInfo(m.label("lblVersion")->font()).family(), QStringLiteral("Liberation Sans"));
    QCOMPARE(m.label("Label5")->palette().color(QPalette::WindowText), QColor(0xFF, 0xFF, 0x80));
    QCOMPARE(m.w("PicHelpSelectPerson")->palette().color(QPalette::Window), QColor(0xFF, 0xFF, 0xC0));
    QCOMPARE(m.w("Picture3(0)")->palette().color(QPalette::Window), QColor(0x00, 0x00, 0x80));
}

void TestMainWindow::noGroups()
{
    MainWindow m;
    QVERIFY(m.start());
    QCOMPARE(comboTexts(m.groups()), QStringList{"(all groups)"});
    QCOMPARE(m.memberCount(), 0);

    // "Add Pilot" refuses without a group, and no dialog opens.
    m.button("Command5")->click();
    QCOMPARE(m.messages.requests().size(), 1);
    QCOMPARE(m.messages.last().text,
             QStringLiteral("You must first create a group by clicking on 'Add a Group' befoer you can add "
                            "pilot/applicant users."));
    QCOMPARE(m.messages.last().icon, MessageBox::Icon::Information);
    QCOMPARE(m.messages.last().caption, Caption);

    // "Delete Group" offers only the placeholder; confirming it does nothing.
    QStringList offered;
    qint32 chosen = -1;
    test::onNextModal<frmGroupSel>(this, [&](frmGroupSel* d) {
        offered = comboTexts(childOf<QComboBox>(d, "comboGroups"));
        childOf<QPushButton>(d, "Command1")->click();
        chosen = d->SelectedGroupID();
    });
    m.messages.clear();
    m.button("Command13")->click();
    QCOMPARE(offered, QStringList{"(select a group)"});
    QCOMPARE(chosen, 0);
    QVERIFY(m.messages.requests().isEmpty());
    QCOMPARE(comboTexts(m.groups()), QStringList{"(all groups)"});
}

void TestMainWindow::addGroup_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("storedTitles");
    QTest::addColumn<QStringList>("listed");

    const QStringList before{"(all groups)", "Alpha", "Charlie"};
    QTest::newRow("trimmed, in title order")
        << "  Bravo  "
        << ""
        << "Alpha|Bravo|Charlie" << QStringList{"(all groups)", "Alpha", "Bravo", "Charlie"};
    QTest::newRow("lower case sorts among the others")
        << "beta"
        << ""
        << "Alpha|beta|Charlie" << QStringList{"(all groups)", "Alpha", "beta", "Charlie"};
    QTest::newRow("apostrophe kept") << "O'Hare CFI's"
                                     << ""
                                     << "Alpha|Charlie|O'Hare CFI's"
                                     << QStringList{"(all groups)", "Alpha", "Charlie", "O'Hare CFI's"};
    QTest::newRow("duplicate in another letter case, named as typed")
        << " aLPHA "
        << "A group with the name ' aLPHA ' already exists in the database.  Please enter a different name."
        << "Alpha|Charlie" << before;
    QTest::newRow("empty") << ""
                           << "Please enter a name for the group you wish to create."
                           << "Alpha|Charlie" << before;
    QTest::newRow("blanks only") << "    "
                                 << "Please enter a name for the group you wish to create."
                                 << "Alpha|Charlie" << before;
}

void TestMainWindow::addGroup()
{
    QFETCH(QString, typed);
    QFETCH(QString, message);
    QFETCH(QString, storedTitles);
    QFETCH(QStringList, listed);

    MainWindow m;
    m.seed([](Database& db) {
        const qint32 g = Roster::addGroup(db, QStringLiteral("Alpha"));
        Roster::addGroup(db, QStringLiteral("Charlie"));
        Roster::addApplicant(db, QStringLiteral("Ann"), QString(), QStringLiteral("Lee"), g);
    });
    QVERIFY(m.start());
    m.chooseGroup(2); // Charlie: no one listed
    QCOMPARE(m.memberCount(), 0);

    bool stayedOpen = false;
    QString focused;
    test::onNextModal<QDialog>(this, [&](QDialog* d) {
        focused = d->focusWidget() ? d->focusWidget()->objectName() : QString();
        childOf<QLineEdit>(d, "Text1")->setText(typed);
        childOf<QPushButton>(d, "Command1")->click();
        stayedOpen = d->isVisible();
        if (stayedOpen)
            childOf<QPushButton>(d, "Command2")->click();
    });
    m.button("Command6")->click();

    QCOMPARE(focused, QStringLiteral("Text1"));
    QCOMPARE(stayedOpen, !message.isEmpty());
    if (message.isEmpty()) {
        QVERIFY(m.messages.requests().isEmpty());
    } else {
        QCOMPARE(m.messages.requests().size(), 1);
        QCOMPARE(m.messages.last().text, message);
        QCOMPARE(m.messages.last().icon, MessageBox::Icon::Exclamation);
        QCOMPARE(m.messages.last().caption, Caption);
    }
    QCOMPARE(storedGroupTitles(m.db()), storedTitles);
    // However the dialog closed, the list is read again and shows everyone.
    QCOMPARE(comboTexts(m.groups()), listed);
    QCOMPARE(m.groups()->currentIndex(), 0);
    QCOMPARE(listTexts(m.members()), QStringList{"Lee, Ann"});
}

void TestMainWindow::addApplicant_data()
{
    QTest::addColumn<int>("mainGroup");     // chosen in the main window first
    QTest::addColumn<int>("pickGroup");     // chosen in the dialog; -1 keeps its choice
    QTest::addColumn<QStringList>("names"); // first, middle, last
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("preselected");
    QTest::addColumn<QStringList>("listed"); // the main list afterwards

    QTest::newRow("all groups: placeholder refused")
        << 0 << -1 << QStringList{"Tom", "", "Ward"} << "Please select a group for this pilot/applicant." << 0
        << QStringList{"Lee, Ann"};
    QTest::newRow("group preselected") << 2 << -1 << QStringList{"Tom", "", "Ward"} << "" << 2
                                       << QStringList{"Ward, Tom"};
    QTest::newRow("group picked in the dialog")
        << 0 << 2 << QStringList{"Tom", "B", "Ward"} << "" << 0 << QStringList{"Lee, Ann", "Ward, Tom"};
    QTest::newRow("first name missing") << 1 << -1 << QStringList{"  ", "", "Ward"}
                                        << "Please enter a first and last name for this pilot/applicant." << 1
                                        << QStringList{"Lee, Ann"};
    QTest::newRow("last name missing") << 1 << -1 << QStringList{"Tom", "X", ""}
                                       << "Please enter a first and last name for this pilot/applicant." << 1
                                       << QStringList{"Lee, Ann"};
    QTest::newRow("apostrophes kept, blanks trimmed, no middle name")
        << 1 << -1 << QStringList{" D'Arcy ", "", "O'Neil  "} << "" << 1 << QStringList{"Lee, Ann", "O'Neil, D'Arcy"};
    // The form holds 30 characters a name: the boxes take no more.
    QTest::newRow("names longer than the form holds")
        << 1 << -1
        << QStringList{"Maximiliana Genoveva Philippa X", "Anastasia Konstantina Ekaterin Y",
                       "Featherstonehaugh-Cholmondeley Z"}
        << "" << 1 << QStringList{"Featherstonehaugh-Cholmondeley, Maximiliana Genoveva Philippa", "Lee, Ann"};
}

void TestMainWindow::addApplicant()
{
    QFETCH(int, mainGroup);
    QFETCH(int, pickGroup);
    QFETCH(QStringList, names);
    QFETCH(QString, message);
    QFETCH(int, preselected);
    QFETCH(QStringList, listed);

    MainWindow m;
    qint32 alpha = 0, bravo = 0;
    m.seed([&](Database& db) {
        alpha = Roster::addGroup(db, QStringLiteral("Alpha"));
        bravo = Roster::addGroup(db, QStringLiteral("Bravo"));
        Roster::addApplicant(db, QStringLiteral("Ann"), QString(), QStringLiteral("Lee"), alpha);
    });
    QVERIFY(m.start());
    m.chooseGroup(mainGroup);

    int seenPreselected = -1;
    QStringList offered;
    bool stayedOpen = false;
    test::onNextModal<QDialog>(this, [&](QDialog* d) {
        auto* combo = childOf<QComboBox>(d, "comboGroups");
        offered = comboTexts(combo);
        seenPreselected = combo->currentIndex();
        if (pickGroup >= 0)
            combo->setCurrentIndex(pickGroup);
        QTest::keyClicks(childOf<QLineEdit>(d, "Text1"), names[0]);
        QTest::keyClicks(childOf<QLineEdit>(d, "Text2"), names[1]);
        QTest::keyClicks(childOf<QLineEdit>(d, "Text3"), names[2]);
        childOf<QPushButton>(d, "Command2")->click();
        stayedOpen = d->isVisible();
        if (stayedOpen)
            childOf<QPushButton>(d, "Command1")->click(); // Cancel
    });
    m.button("Command5")->click();

    QCOMPARE(offered, (QStringList{"(select a group)", "Alpha", "Bravo"}));
    QCOMPARE(seenPreselected, preselected);
    QCOMPARE(stayedOpen, !message.isEmpty());
    if (!message.isEmpty()) {
        QCOMPARE(m.messages.texts(), QStringList{message});
        QCOMPARE(m.messages.last().icon, MessageBox::Icon::Exclamation);
        QCOMPARE(Roster::allMembers(m.db()).size(), 1);
    } else {
        QVERIFY(m.messages.requests().isEmpty());
        const QList<MemberRow> all = Roster::allMembers(m.db());
        QCOMPARE(all.size(), 2);
        const MemberRow added = all[0].lastName == QLatin1String("Lee") ? all[1] : all[0];
        const auto stored = Roster::applicant(m.db(), added.userId);
        QVERIFY(stored.has_value());
        QCOMPARE(stored->firstName, names[0].left(30).trimmed());
        QCOMPARE(stored->middleName, names[1].left(30).trimmed());
        QCOMPARE(stored->lastName, names[2].left(30).trimmed());
        QCOMPARE(stored->groupId, (pickGroup >= 0 ? pickGroup : mainGroup) == 1 ? alpha : bravo);
    }
    // The main window keeps its chosen group and lists it again.
    QCOMPARE(m.groups()->currentIndex(), mainGroup);
    QCOMPARE(listTexts(m.members()), listed);
}

void TestMainWindow::changeGroup_data()
{
    QTest::addColumn<int>("pick"); // -1: Cancel
    QTest::addColumn<QString>("expectedGroup");
    QTest::addColumn<QStringList>("listed");
    QTest::newRow("to another group") << 2 << "Bravo" << QStringList{"Lee, Ann"};
    QTest::newRow("to its own group") << 1 << "Alpha" << QStringList{"Lee, Ann", "Smith, John"};
    QTest::newRow("placeholder") << 0 << "Alpha" << QStringList{"Lee, Ann", "Smith, John"};
    QTest::newRow("cancel") << -1 << "Alpha" << QStringList{"Lee, Ann", "Smith, John"};
}

void TestMainWindow::changeGroup()
{
    QFETCH(int, pick);
    QFETCH(QString, expectedGroup);
    QFETCH(QStringList, listed);

    MainWindow m;
    qint32 smith = 0;
    QHash<qint32, QString> titles;
    m.seed([&](Database& db) {
        const qint32 a = Roster::addGroup(db, QStringLiteral("Alpha"));
        const qint32 b = Roster::addGroup(db, QStringLiteral("Bravo"));
        titles = {{a, QStringLiteral("Alpha")}, {b, QStringLiteral("Bravo")}};
        smith = Roster::addApplicant(db, QStringLiteral("John"), QString(), QStringLiteral("Smith"), a);
        Roster::addApplicant(db, QStringLiteral("Ann"), QString(), QStringLiteral("Lee"), a);
    });
    QVERIFY(m.start());
    m.chooseGroup(1);
    QVERIFY(m.selectMember(QStringLiteral("Smith, John")));

    QString prompt, confirm;
    int preselected = -1;
    qint32 chosen = -2;
    test::onNextModal<frmGroupSel>(this, [&](frmGroupSel* d) {
        prompt = childOf<QLabel>(d, "lblGroupSel(1)")->text();
        confirm = childOf<QPushButton>(d, "Command1")->text();
        auto* combo = childOf<QComboBox>(d, "comboGroups");
        preselected = combo->currentIndex();
        if (pick < 0) {
            QTest::keyClick(d, Qt::Key_Escape);
        } else {
            combo->setCurrentIndex(pick);
            childOf<QPushButton>(d, "Command1")->click();
        }
        chosen = d->SelectedGroupID();
    });
    m.button("Command11")->click();

    QCOMPARE(prompt, QStringLiteral("Select the group that you want to move pilot/applicant SMITH, JOHN to."));
    QCOMPARE(confirm, QStringLiteral("&Move Pilot"));
    QCOMPARE(preselected, 1);
    QVERIFY(m.messages.requests().isEmpty());
    QCOMPARE(titles.value(Roster::applicant(m.db(), smith)->groupId), expectedGroup);
    const qint32 pickedId = pick < 0 ? -1 : pick == 0 ? 0 : titles.key(pick == 1 ? "Alpha" : "Bravo");
    QCOMPARE(chosen, pickedId);
    QCOMPARE(m.groups()->currentIndex(), 1);
    QCOMPARE(listTexts(m.members()), listed);
}

void TestMainWindow::deleteApplicant_data()
{
    QTest::addColumn<int>("answer");
    QTest::newRow("OK deletes") << int(MessageBox::Ok);
    QTest::newRow("Cancel keeps") << int(MessageBox::Cancel);
    QTest::newRow("Escape keeps") << int(MessageBox::NoButton);
}

void TestMainWindow::deleteApplicant()
{
    QFETCH(int, answer);
    MainWindow m;
    const Seeded s = seedStandard(m);
    QVERIFY(m.start());
    QVERIFY(m.selectMember(QStringLiteral("Smith, John")));

    if (answer == MessageBox::NoButton)
        m.messages.queueEscape();
    else
        m.messages.queue(MessageBox::Button(answer));
    m.button("Command12")->click();

    const RecordingMessageBox::Request warning = m.messages.requests().value(0);
    QCOMPARE(
        warning.text,
        QStringLiteral("WARNING - WARNING - WARNING\n\nIf you click on 'Ok', the pilot/applicant  SMITH, JOHN will "
                       "be permanently removed from the database along with any 8710-1 forms on record for "
                       "him/her.\n\nIf you are absolutely sure that this is what you want to do, click OK.  "
                       "Otherwise, click CANCEL."));
    QCOMPARE(warning.icon, MessageBox::Icon::Exclamation);
    QCOMPARE(warning.buttons, MessageBox::Buttons(MessageBox::Ok | MessageBox::Cancel));
    QCOMPARE(warning.escape, MessageBox::Cancel);
    QCOMPARE(warning.caption, Caption);

    const QString formsOf = QStringLiteral("SELECT count(*) FROM \"8710DATA\" WHERE UserID = ?;");
    const QString usersLike = QStringLiteral("SELECT count(*) FROM USERS WHERE UserID = ?;");
    if (answer == MessageBox::Ok) {
        QCOMPARE(m.messages.requests().size(), 2);
        QCOMPARE(m.messages.last().text,
                 QStringLiteral("Pilot/Applicant SMITH, JOHN has been successfully deleted from the database."));
        QCOMPARE(m.messages.last().icon, MessageBox::Icon::Information);
        QCOMPARE(countRows(m.db(), usersLike, s.smith), 0);
        QCOMPARE(countRows(m.db(), formsOf, s.smith), 0);
        QCOMPARE(listTexts(m.members()), (QStringList{"Able, Zed", "Jones, Mary"}));
    } else {
        QCOMPARE(m.messages.requests().size(), 1);
        QCOMPARE(countRows(m.db(), usersLike, s.smith), 1);
        QCOMPARE(countRows(m.db(), formsOf, s.smith), 4);
        QCOMPARE(listTexts(m.members()), (QStringList{"Able, Zed", "Jones, Mary", "Smith, John"}));
        QCOMPARE(selectedText(m.members()), QStringLiteral("Smith, John"));
    }
    // Another applicant's application with the same title is untouched.
    QCOMPARE(countRows(m.db(), formsOf, s.jones), 1);
}

void TestMainWindow::deleteGroup_data()
{
    QTest::addColumn<int>("pick"); // position in the dialog's list; -1: Cancel
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("icon");
    QTest::addColumn<QString>("storedTitles");

    QTest::newRow("group with applicants refused")
        << 1
        << "The group you selected (alpha) currently has pilot/applicants associated with it and therefore cannot be "
           "deleted at this time. Either delete this group's users or move them into different groups, and then try "
           "again to delete this group."
        << int(MessageBox::Icon::Exclamation) << "alpha|Bravo|Charlie";
    QTest::newRow("empty group deleted") << 3 << "Group Charlie successfully deleted from the database."
                                         << int(MessageBox::Icon::Information) << "alpha|Bravo";
    QTest::newRow("placeholder") << 0 << "" << 0 << "alpha|Bravo|Charlie";
    QTest::newRow("cancel") << -1 << "" << 0 << "alpha|Bravo|Charlie";
}

void TestMainWindow::deleteGroup()
{
    QFETCH(int, pick);
    QFETCH(QString, message);
    QFETCH(int, icon);
    QFETCH(QString, storedTitles);

    MainWindow m;
    seedStandard(m);
    QVERIFY(m.start());
    m.chooseGroup(2); // Bravo

    QString prompt, confirm;
    int preselected = -1;
    test::onNextModal<QDialog>(this, [&](QDialog* d) {
        prompt = childOf<QLabel>(d, "lblGroupSel(1)")->text();
        confirm = childOf<QPushButton>(d, "Command1")->text();
        auto* combo = childOf<QComboBox>(d, "comboGroups");
        preselected = combo->currentIndex();
        if (pick < 0) {
            childOf<QPushButton>(d, "Command2")->click();
            return;
        }
        combo->setCurrentIndex(pick);
        childOf<QPushButton>(d, "Command1")->click();
    });
    m.button("Command13")->click();

    QCOMPARE(prompt, QStringLiteral("Select the group you wish to delete.  Please note:  you will not be permitted to "
                                    "delete a group until all of that group's pilot/applicant members are either "
                                    "deleted or moved into other groups (that is, the group is empty)."));
    QCOMPARE(confirm, QStringLiteral("&Delete Group"));
    QCOMPARE(preselected, 2);
    QCOMPARE(storedGroupTitles(m.db()), storedTitles);
    if (message.isEmpty()) {
        QVERIFY(m.messages.requests().isEmpty());
        // Nothing chosen: the main window's lists stay as they were.
        QCOMPARE(m.groups()->currentIndex(), 2);
        QCOMPARE(listTexts(m.members()), QStringList{"Jones, Mary"});
    } else {
        QCOMPARE(m.messages.texts(), QStringList{message});
        QCOMPARE(int(m.messages.last().icon), icon);
        QCOMPARE(m.messages.last().caption, Caption);
        QCOMPARE(m.groups()->currentText(), QStringLiteral("(all groups)"));
        QCOMPARE(comboTexts(m.groups()), QStringList{"(all groups)"} + storedTitles.split('|'));
        QCOMPARE(m.memberCount(), 3);
    }
}

void TestMainWindow::emptyGroupDeletableAfterMove()
{
    MainWindow m;
    m.seed([](Database& db) {
        const qint32 a = Roster::addGroup(db, QStringLiteral("Alpha"));
        Roster::addGroup(db, QStringLiteral("Bravo"));
        Roster::addApplicant(db, QStringLiteral("John"), QString(), QStringLiteral("Smith"), a);
    });
    QVERIFY(m.start());
    const auto deleteGroupAt = [this, &m](int position) {
        test::onNextModal<QDialog>(this, [position](QDialog* d) {
            childOf<QComboBox>(d, "comboGroups")->setCurrentIndex(position);
            childOf<QPushButton>(d, "Command1")->click();
        });
        m.button("Command13")->click();
    };
    deleteGroupAt(1);
    QCOMPARE(storedGroupTitles(m.db()), QStringLiteral("Alpha|Bravo"));

    QVERIFY(m.selectMember(QStringLiteral("Smith, John")));
    test::onNextModal<QDialog>(this, [](QDialog* d) {
        childOf<QComboBox>(d, "comboGroups")->setCurrentIndex(2);
        childOf<QPushButton>(d, "Command1")->click();
    });
    m.button("Command11")->click();
    deleteGroupAt(1);
    QCOMPARE(storedGroupTitles(m.db()), QStringLiteral("Bravo"));
    QCOMPARE(m.messages.last().text, QStringLiteral("Group Alpha successfully deleted from the database."));
    QCOMPARE(listTexts(m.members()), QStringList{"Smith, John"});
}

void TestMainWindow::groupsChangedElsewhere_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("deleted"); // Bravo deleted; else a group added before it
    for (const char* button : {"Command5", "Command11", "Command13"}) {
        QTest::addRow("%s, a group added before the chosen one", button) << button << false;
        QTest::addRow("%s, the chosen group deleted", button) << button << true;
    }
}

// The main window lists its groups; then another copy of the program adds a
// group that sorts before the chosen one, or deletes the chosen one (here
// through the window's own connection, which leaves its lists as they were).
// "Add Pilot", "Change Group" and "Delete Group" preselect the chosen group,
// never another one at its old place in the list.
void TestMainWindow::groupsChangedElsewhere()
{
    QFETCH(QString, button);
    QFETCH(bool, deleted);
    MainWindow m;
    qint32 alpha = 0, bravo = 0, jones = 0;
    m.seed([&](Database& db) {
        alpha = Roster::addGroup(db, QStringLiteral("Alpha"));
        bravo = Roster::addGroup(db, QStringLiteral("Bravo"));
        Roster::addApplicant(db, QStringLiteral("John"), QString(), QStringLiteral("Smith"), alpha);
        jones = Roster::addApplicant(db, QStringLiteral("Mary"), QString(), QStringLiteral("Jones"), bravo);
    });
    QVERIFY(m.start());
    m.chooseGroup(2);
    QCOMPARE(m.groups()->currentText(), QStringLiteral("Bravo"));
    QVERIFY(m.selectMember(QStringLiteral("Jones, Mary")));

    if (deleted) {
        Roster::moveApplicant(m.db(), jones, alpha);
        QVERIFY(Roster::deleteGroupIfEmpty(m.db(), bravo));
    } else {
        Roster::addGroup(m.db(), QStringLiteral("Aardvark"));
    }

    QString preselected = QStringLiteral("(not shown)");
    QStringList messagesBefore;
    test::onNextModal<QDialog>(this, [&](QDialog* d) {
        preselected = childOf<QComboBox>(d, "comboGroups")->currentText();
        messagesBefore = m.messages.texts();
        d->reject();
    });
    m.button(button.toLatin1().constData())->click();

    // Told before the dialog shows, naming the group.
    const QStringList told =
        deleted ? QStringList{Kestrane8710Bas::GroupGoneMessage(QStringLiteral("Bravo"))} : QStringList{};
    QCOMPARE(messagesBefore, told);
    QCOMPARE(m.messages.texts(), told);
    QCOMPARE(preselected, deleted ? QStringLiteral("(select a group)") : QStringLiteral("Bravo"));
    // Nothing was changed by the dialog.
    QCOMPARE(storedGroupTitles(m.db()), deleted ? QStringLiteral("Alpha") : QStringLiteral("Aardvark|Alpha|Bravo"));
    QCOMPARE(Roster::applicant(m.db(), jones)->groupId, deleted ? alpha : bravo);
    if (deleted) {
        // The main window's list no longer offers the deleted group.
        QCOMPARE(comboTexts(m.groups()), (QStringList{"(all groups)", "Alpha"}));
        QCOMPARE(m.groups()->currentIndex(), 0);
    }
}

void TestMainWindow::formListEntry()
{
    MainWindow m;
    const Seeded s = seedStandard(m);
    QVERIFY(m.start());
    QVERIFY(m.selectMember(QStringLiteral("Smith, John")));
    QTRY_VERIFY_WITH_TIMEOUT(m.button("Command1")->isEnabled(), 200);
    m.button("Command1")->click();

    QCOMPARE(m.screen(), QStringLiteral("formlist"));
    QVERIFY(QApplication::overrideCursor() == nullptr);
    QCOMPARE(m.form->windowTitle(), QStringLiteral("Kestrane 8710-1 - Smith, John"));
    QVERIFY(!m.label("Label10(0)")->isVisible());
    QVERIFY(m.label("Label1")->isVisible());
    QVERIFY(m.button("Command14(0)")->isVisible());
    QVERIFY(!m.button("Command14(1)")->isVisible());
    QCOMPARE(m.session.CurrentUserID, s.smith);
    QCOMPARE(m.session.ApplicantLastName, QStringLiteral("Smith"));
    QCOMPARE(m.session.ApplicantFirstName, QStringLiteral("John"));
    QCOMPARE(m.session.ApplicantMiddleName, QStringLiteral("Q"));
    QCOMPARE(m.label("Label5")->text(), QStringLiteral(" Smith, John Q "));
    // Least recently written first; a blank title is not listed.
    QCOMPARE(listTexts(m.forms()), (QStringList{"Instrument", "Private pilot", "Commercial"}));
    QVERIFY(m.forms()->selectedItems().isEmpty());
    QVERIFY(m.button("Command10")->isEnabled());
    QVERIFY(m.button("Command2")->isEnabled());

    // Back to the applicants: the selection and list are kept.
    m.button("Command9")->click();
    QCOMPARE(m.screen(), QStringLiteral("applicant"));
    QCOMPARE(m.form->windowTitle(), Caption);
    QVERIFY(m.label("Label10(0)")->isVisible());
    QVERIFY(!m.label("Label1")->isVisible());
    QCOMPARE(selectedText(m.members()), QStringLiteral("Smith, John"));
    QVERIFY(m.button("Command14(0)")->isVisible()); // never hidden again

    // An applicant without stored applications: empty list, buttons off.
    MainWindow::doubleClick(m.members(), QStringLiteral("Able, Zed"));
    QCOMPARE(m.screen(), QStringLiteral("formlist"));
    QCOMPARE(m.form->windowTitle(), QStringLiteral("Kestrane 8710-1 - Able, Zed"));
    QCOMPARE(m.forms()->count(), 0);
    QVERIFY(!m.button("Command10")->isEnabled());
    QVERIFY(!m.button("Command2")->isEnabled());
    QCOMPARE(m.label("Label5")->text(), QStringLiteral(" Able, Zed  "));
    QVERIFY(m.messages.requests().isEmpty());
}

void TestMainWindow::formListNeedsSelection()
{
    MainWindow m;
    seedStandard(m);
    QVERIFY(m.start());
    QVERIFY(!m.form->loadFormSelectScr());
    QCOMPARE(m.messages.requests().size(), 1);
    QCOMPARE(m.messages.last().text, QStringLiteral("Please select an applicant / pilot before proceeding"));
    QCOMPARE(m.messages.last().caption, QStringLiteral("Please select an applicant / pilot"));
    QCOMPARE(m.messages.last().icon, MessageBox::Icon::Information);
    QCOMPARE(m.screen(), QStringLiteral("applicant"));
    QCOMPARE(m.form->windowTitle(), Caption);
    QVERIFY(!m.button("Command14(0)")->isVisible());
    QVERIFY(QApplication::overrideCursor() == nullptr);
}

void TestMainWindow::formListLargeIdentifier()
{
    // Identifiers beyond 16 bits open like any other.
    MainWindow m;
    m.seed([](Database& db) {
        const qint32 g = Roster::addGroup(db, QStringLiteral("Alpha"));
        db.prepare(QStringLiteral("INSERT INTO USERS (UserID, FirstName, MiddleName, LastName, GroupID) "
                                  "VALUES (70000, 'Big', '', 'Number', ?);"))
            .bind(1, int(g))
            .run();
        addForm(db, 70000, QStringLiteral("Checkride"), QStringLiteral("2024-01-01 00:00:00.000"));
        addForm(db, 70000 - 65536, QStringLiteral("Not mine"), QStringLiteral("2024-01-01 00:00:00.000"));
    });
    QVERIFY(m.start());
    QVERIFY(m.selectMember(QStringLiteral("Number, Big")));
    QVERIFY(m.form->loadFormSelectScr());
    QCOMPARE(m.session.CurrentUserID, qint32(70000));
    QCOMPARE(listTexts(m.forms()), QStringList{"Checkride"});
    QCOMPARE(m.label("Label5")->text(), QStringLiteral(" Number, Big  "));
}

void TestMainWindow::waysIntoEditor_data()
{
    QTest::addColumn<QString>("way");
    QTest::addColumn<bool>("titleSelected");
    QTest::addColumn<bool>("opens");
    QTest::addColumn<QString>("modeAfter");
    QTest::addColumn<QString>("markerAfter");
    QTest::addColumn<QString>("titleAfter");

    // titleAfter "*": the automatic title, whatever the rules make of it.
    QTest::newRow("new form") << "Command8" << false << true << ""
                              << "0"
                              << "*";
    QTest::newRow("edit") << "Command10" << true << true << ""
                          << "1"
                          << "Private pilot";
    QTest::newRow("copy") << "Command2" << true << true << ""
                          << "1"
                          << "";
    QTest::newRow("double-click opens a copy") << "dblclick" << true << true << ""
                                               << "0"
                                               << "*";
    QTest::newRow("edit without a title") << "Command10" << false << false << "EDIT"
                                          << "1"
                                          << "*";
    QTest::newRow("copy without a title") << "Command2" << false << false << "NEW"
                                          << "1"
                                          << "*";
}

void TestMainWindow::waysIntoEditor()
{
    QFETCH(QString, way);
    QFETCH(bool, titleSelected);
    QFETCH(bool, opens);
    QFETCH(QString, modeAfter);
    QFETCH(QString, markerAfter);
    QFETCH(QString, titleAfter);

    MainWindow m;
    seedStandard(m);
    QVERIFY(m.start());
    QVERIFY(m.selectMember(QStringLiteral("Smith, John")));
    QVERIFY(m.form->loadFormSelectScr());
    if (titleSelected)
        QVERIFY(m.selectForm(QStringLiteral("Private pilot")));
    m.session.unsavedChanges = true;

    if (way == QLatin1String("dblclick"))
        m.doubleClickForm(QStringLiteral("Private pilot"));
    else
        m.button(way.toLatin1().constData())->click();

    QCOMPARE(m.session.OpenMode, modeAfter);
    if (opens) {
        QCOMPARE(m.screen(), QStringLiteral("editor"));
        QCOMPARE(m.editor()->currentIndex(), 0);
        QVERIFY(m.button("Command14(0)")->isVisible());
        QVERIFY(m.button("Command14(1)")->isVisible());
        QVERIFY(!m.session.unsavedChanges);
        // The caption stays as the form list left it.
        QCOMPARE(m.form->windowTitle(), QStringLiteral("Kestrane 8710-1 - Smith, John"));
    } else {
        QCOMPARE(m.screen(), QStringLiteral("formlist"));
        QVERIFY(!m.button("Command14(1)")->isVisible());
        QVERIFY(m.session.unsavedChanges);
    }
    QVERIFY(QApplication::overrideCursor() == nullptr);
    QCOMPARE(m.editor()->titleOrigin(), markerAfter);
    if (titleAfter != QLatin1String("*"))
        QCOMPARE(m.editor()->title(), titleAfter);
}

void TestMainWindow::deletedElsewhereThenOpened_data()
{
    QTest::addColumn<QString>("deleted"); // "title" or "applicant"
    QTest::addColumn<QString>("way");     // how it is opened
    QTest::addColumn<QString>("screen");  // the screen afterwards
    QTest::newRow("title, Edit") << "title"
                                 << "Command10"
                                 << "formlist";
    QTest::newRow("title, copy") << "title"
                                 << "Command2"
                                 << "formlist";
    QTest::newRow("title, double-click") << "title"
                                         << "dblclick"
                                         << "formlist";
    QTest::newRow("applicant, Next") << "applicant"
                                     << "Command1"
                                     << "applicant";
    QTest::newRow("applicant, double-click") << "applicant"
                                             << "dblclickMember"
                                             << "applicant";
    QTest::newRow("applicant, one of its titles opened") << "applicant"
                                                         << "Command10"
                                                         << "applicant";
}

// Another copy of the program deleted a stored application, or a whole
// applicant, after this window listed it (here through the window's own
// connection); then it is opened here. The user is told it no longer
// exists, and the list it was in is read again.
void TestMainWindow::deletedElsewhereThenOpened()
{
    QFETCH(QString, deleted);
    QFETCH(QString, way);
    QFETCH(QString, screen);
    MainWindow m;
    const Seeded s = seedStandard(m);
    QVERIFY(m.start());
    QVERIFY(m.selectMember(QStringLiteral("Smith, John")));
    const bool fromFormList = way != QLatin1String("Command1") && way != QLatin1String("dblclickMember");
    if (fromFormList) {
        QVERIFY(m.form->loadFormSelectScr());
        QVERIFY(m.selectForm(QStringLiteral("Instrument")));
    }

    if (deleted == QLatin1String("title"))
        m.db()
            .prepare(QStringLiteral("DELETE FROM \"8710DATA\" WHERE UserID = ? AND FormName = 'Instrument';"))
            .bind(1, int(s.smith))
            .run();
    else
        Roster::deleteApplicant(m.db(), s.smith);

    if (way == QLatin1String("dblclick"))
        m.doubleClickForm(QStringLiteral("Instrument"));
    else if (way == QLatin1String("dblclickMember"))
        MainWindow::doubleClick(m.members(), QStringLiteral("Smith, John"));
    else
        m.button(way.toLatin1().constData())->click();

    const QString message =
        deleted == QLatin1String("title")
            ? Kestrane8710Bas::FormGoneMessage(QStringLiteral("Smith, John"), QStringLiteral("Instrument"))
            : Kestrane8710Bas::ApplicantGoneMessage(QStringLiteral("Smith, John"));
    QCOMPARE(m.messages.texts(), QStringList{message});
    QCOMPARE(m.messages.last().icon, MessageBox::Icon::Exclamation);
    QCOMPARE(m.screen(), screen);
    QVERIFY(!m.session.unsavedChanges);
    QVERIFY(m.session.OpenMode.isEmpty());
    QVERIFY(QApplication::overrideCursor() == nullptr);
    if (screen == QLatin1String("formlist")) {
        QCOMPARE(listTexts(m.forms()), (QStringList{"Private pilot", "Commercial"}));
        QCOMPARE(m.form->windowTitle(), QStringLiteral("Kestrane 8710-1 - Smith, John"));
    } else {
        QCOMPARE(listTexts(m.members()), (QStringList{"Able, Zed", "Jones, Mary"}));
        QCOMPARE(m.form->windowTitle(), Caption);
    }
}

void TestMainWindow::unreadableStoredTitle_data()
{
    QTest::addColumn<QString>("way");
    QTest::addColumn<QByteArray>("stored"); // the title as another program stored it: SQL of the value
    QTest::addColumn<QString>("listed");    // as the form list shows it
    QTest::newRow("bytes, edited") << "Command10" << QByteArray("X'436865636B72696465'") << "Checkride";
    QTest::newRow("not UTF-8, edited") << "Command10" << QByteArray("CAST(X'436865636BFF' AS TEXT)")
                                       << QString::fromUtf8("Check\xEF\xBF\xBD");
    QTest::newRow("not UTF-8, copied") << "Command2" << QByteArray("CAST(X'436865636BFF' AS TEXT)")
                                       << QString::fromUtf8("Check\xEF\xBF\xBD");
}

// A stored title that is not valid text (written by another program) is
// refused with a word when opened; the stored row stays as it was.
void TestMainWindow::unreadableStoredTitle()
{
    QFETCH(QString, way);
    QFETCH(QByteArray, stored);
    QFETCH(QString, listed);
    MainWindow m;
    const Seeded s = seedStandard(m);
    // Test data only: the value is a fixed literal of this table.
    const QString insert = QStringLiteral("INSERT INTO \"8710DATA\" (UserID, FormName, LastEditedDate, FirstName) "
                                          "VALUES (?, %1, '2024-06-01 10:00:00.000', 'Stored');")
                               .arg(QString::fromLatin1(stored));
    const QString rows = QStringLiteral("SELECT group_concat(typeof(FormName) || hex(FormName) || FirstName, ',') "
                                        "FROM \"8710DATA\" WHERE UserID = ?;");
    m.seed([&](Database& db) { db.prepare(insert).bind(1, int(s.smith)).run(); });
    QVERIFY(m.start());
    QVERIFY(m.selectMember(QStringLiteral("Smith, John")));
    QVERIFY(m.form->loadFormSelectScr());
    const auto rowsNow = [&] {
        Statement st = m.db().prepare(rows);
        st.bind(1, int(s.smith));
        return st.step() ? st.text(0) : QString();
    };
    const QString before = rowsNow();
    QVERIFY(m.selectForm(listed));

    m.button(way.toLatin1().constData())->click();

    QCOMPARE(m.messages.requests().size(), 1);
    const auto shown = m.messages.last();
    QCOMPARE(shown.icon, MessageBox::Icon::Critical);
    QVERIFY2(shown.text.contains(QStringLiteral("The stored application \"%1\" cannot be read").arg(listed)),
             qPrintable(shown.text));
    QVERIFY2(shown.text.contains(QStringLiteral("not valid text")), qPrintable(shown.text));
    QCOMPARE(m.screen(), QStringLiteral("formlist"));
    QVERIFY(!m.session.editedCopy.has_value());
    QVERIFY(!m.session.unsavedChanges);
    QCOMPARE(m.session.OpenMode, QString());
    QCOMPARE(rowsNow(), before);

    // The readable applications open as before.
    QVERIFY(m.selectForm(QStringLiteral("Commercial")));
    m.button("Command10")->click();
    QCOMPARE(m.screen(), QStringLiteral("editor"));
    QCOMPARE(m.editor()->title(), QStringLiteral("Commercial"));
    QCOMPARE(m.messages.requests().size(), 1);
}

void TestMainWindow::editButtonThenDoubleClick()
{
    // The edit button without a selection leaves its mode set, so the next
    // double-click opens the title for editing rather than as a copy.
    MainWindow m;
    seedStandard(m);
    QVERIFY(m.start());
    QVERIFY(m.selectMember(QStringLiteral("Smith, John")));
    QVERIFY(m.form->loadFormSelectScr());
    m.button("Command10")->click();
    QCOMPARE(m.session.OpenMode, QStringLiteral("EDIT"));
    QCOMPARE(m.screen(), QStringLiteral("formlist"));
    m.doubleClickForm(QStringLiteral("Commercial"));
    QCOMPARE(m.screen(), QStringLiteral("editor"));
    QCOMPARE(m.session.OpenMode, QString());
    QCOMPARE(m.editor()->title(), QStringLiteral("Commercial"));
}

void TestMainWindow::sideButtons_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("unsaved");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("screenAfter");

    QTest::newRow("Different Pilot, nothing unsaved") << 0 << false << int(MessageBox::NoButton) << "applicant";
    QTest::newRow("Different Pilot, unsaved, No") << 0 << true << int(MessageBox::No) << "applicant";
    QTest::newRow("Different Pilot, unsaved, Yes") << 0 << true << int(MessageBox::Yes) << "editor";
    QTest::newRow("Different 8710-1, nothing unsaved") << 1 << false << int(MessageBox::NoButton) << "formlist";
    QTest::newRow("Different 8710-1, unsaved, No") << 1 << true << int(MessageBox::No) << "formlist";
    QTest::newRow("Different 8710-1, unsaved, Yes") << 1 << true << int(MessageBox::Yes) << "editor";
}

void TestMainWindow::sideButtons()
{
    QFETCH(int, index);
    QFETCH(bool, unsaved);
    QFETCH(int, answer);
    QFETCH(QString, screenAfter);

    MainWindow m;
    const Seeded s = seedStandard(m);
    QVERIFY(m.startNewFormForSmith());
    QCOMPARE(m.screen(), QStringLiteral("editor"));
    // A form saved while in the editor.
    addForm(m.db(), s.smith, QStringLiteral("Saved in the editor"), QStringLiteral("2030-01-01 00:00:00.000"));
    m.session.unsavedChanges = unsaved;
    if (answer != MessageBox::NoButton)
        m.messages.queue(MessageBox::Button(answer));

    m.button(index == 0 ? "Command14(0)" : "Command14(1)")->click();

    if (unsaved) {
        QCOMPARE(m.messages.requests().size(), 1);
        const auto q = m.messages.last();
        QCOMPARE(q.text, QStringLiteral("Save Your Changes?\n\nYou have made changes to this 8710-1 form that your "
                                        "current action would cause to be lost.  Do you want to save your changes?  "
                                        "(Clicking 'No' causes these changes to be lost)"));
        QCOMPARE(q.icon, MessageBox::Icon::Exclamation);
        QCOMPARE(q.buttons, MessageBox::Buttons(MessageBox::Yes | MessageBox::No));
        QCOMPARE(q.escape, MessageBox::Yes);
        QCOMPARE(q.caption, Caption);
    } else {
        QVERIFY(m.messages.requests().isEmpty());
    }
    QCOMPARE(m.screen(), screenAfter);
    QVERIFY(m.button("Command14(0)")->isVisible());
    for (const char* side : {"cmdLeft(0)", "cmdLeft(2)", "cmdLeft(3)"})
        QVERIFY2(m.button(side)->isVisible(), side);
    if (screenAfter == QLatin1String("editor")) {
        QCOMPARE(m.editor()->currentIndex(), int(Editor::PrintSave));
        QVERIFY(m.session.unsavedChanges);
        QVERIFY(m.button("Command14(1)")->isVisible());
        return;
    }
    QVERIFY(!m.session.unsavedChanges);
    QVERIFY(!m.button("Command14(1)")->isVisible());
    if (screenAfter == QLatin1String("formlist")) {
        QCOMPARE(m.forms()->item(m.forms()->count() - 1)->text(), QStringLiteral("Saved in the editor"));
        QCOMPARE(m.form->windowTitle(), QStringLiteral("Kestrane 8710-1 - Smith, John"));
    } else {
        QCOMPARE(m.form->windowTitle(), Caption);
        QCOMPARE(selectedText(m.members()), QStringLiteral("Smith, John"));
        QVERIFY(m.label("Label10(0)")->isVisible());
    }
}

void TestMainWindow::activation()
{
    MainWindow m;
    seedStandard(m);
    m.form = std::make_unique<Form2>(m.session);
    QVERIFY(m.form->load());
    m.session.unsavedChanges = true; // as the editor's rules leave it after the load
    m.form->show();
    m.form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m.form.get()));
    QVERIFY(!m.session.unsavedChanges);
    QVERIFY(!m.button("Command14(0)")->isVisible());

    // Active again after another window had the focus.
    QWidget other;
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    m.form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m.form.get()));
    QVERIFY(m.button("Command14(0)")->isVisible());
    QCOMPARE(m.screen(), QStringLiteral("applicant"));
}

void TestMainWindow::closingGuard_data()
{
    QTest::addColumn<bool>("unsaved");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("closes");
    QTest::newRow("nothing unsaved") << false << int(MessageBox::NoButton) << true;
    QTest::newRow("unsaved, No") << true << int(MessageBox::No) << true;
    QTest::newRow("unsaved, Yes") << true << int(MessageBox::Yes) << false;
}

void TestMainWindow::closingGuard()
{
    QFETCH(bool, unsaved);
    QFETCH(int, answer);
    QFETCH(bool, closes);

    MainWindow m;
    seedStandard(m);
    QVERIFY(m.startNewFormForSmith());
    m.session.unsavedChanges = unsaved;
    if (answer != MessageBox::NoButton)
        m.messages.queue(MessageBox::Button(answer));
    QSignalSpy closed(m.form.get(), &Form2::closed);

    const bool accepted = m.form->close();

    QCOMPARE(accepted, closes);
    QCOMPARE(m.form->isVisible(), !closes);
    QCOMPARE(closed.count(), closes ? 1 : 0);
    if (!unsaved) {
        QVERIFY(m.messages.requests().isEmpty());
        return;
    }
    QCOMPARE(m.messages.requests().size(), 1);
    QCOMPARE(m.messages.last().text,
             QStringLiteral("Save Your Changes?\n\nYou have made changes to this 8710-1 form that exiting the program "
                            "now would cause to be lost.  Do you want to save your changes?  (Clicking 'No' causes "
                            "these changes to be lost)"));
    QCOMPARE(m.messages.last().icon, MessageBox::Icon::Exclamation);
    QCOMPARE(m.messages.last().buttons, MessageBox::Buttons(MessageBox::Yes | MessageBox::No));
    QCOMPARE(m.messages.last().escape, MessageBox::Yes);
    if (!closes) {
        QCOMPARE(m.screen(), QStringLiteral("editor"));
        QCOMPARE(m.editor()->currentIndex(), int(Editor::PrintSave));
        QVERIFY(m.session.unsavedChanges);
        // Closing again asks again.
        m.messages.queue(MessageBox::No);
        QVERIFY(m.form->close());
        QCOMPARE(m.messages.requests().size(), 2);
    }
}

// The program's own message box, not the recording one: Escape and the close
// box on "Save Your Changes?" keep the user in the editor with the edit, as
// Yes does. leave: 0 and 1 the side buttons, 2 the window's close box.
void TestMainWindow::realQuestionKeepsEdits_data()
{
    QTest::addColumn<int>("leave");
    QTest::addColumn<bool>("escape"); // false: the question's close box
    QTest::newRow("Different Pilot, Escape") << 0 << true;
    QTest::newRow("Different Pilot, close box") << 0 << false;
    QTest::newRow("Different 8710-1, Escape") << 1 << true;
    QTest::newRow("Different 8710-1, close box") << 1 << false;
    QTest::newRow("closing the window, Escape") << 2 << true;
    QTest::newRow("closing the window, close box") << 2 << false;
}

void TestMainWindow::realQuestionKeepsEdits()
{
    QFETCH(int, leave);
    QFETCH(bool, escape);

    MainWindow m;
    seedStandard(m);
    QVERIFY(m.startNewFormForSmith());
    QLineEdit* place = m.editor()->controls().txtD[6];
    test::EditorInput::type(*m.editor(), place, QStringLiteral("Wichita"));
    QVERIFY(m.session.unsavedChanges);

    QtMessageBox real;
    MessageBox::setInstance(&real);
    QString asked;
    bool stillOpen = true;
    test::whenModal(this, [&](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        if (!box)
            return;
        asked = box->text();
        if (escape)
            QTest::keyClick(box, Qt::Key_Escape);
        else
            box->close();
        stillOpen = box->isVisible();
    });
    QSignalSpy closed(m.form.get(), &Form2::closed);
    if (leave == 2)
        QVERIFY(!m.form->close());
    else
        m.button(leave == 0 ? "Command14(0)" : "Command14(1)")->click();
    MessageBox::setInstance(&m.messages);

    QVERIFY(asked.startsWith(QStringLiteral("Save Your Changes?")));
    QVERIFY(!stillOpen);
    QVERIFY(m.form->isVisible());
    QCOMPARE(closed.count(), 0);
    QCOMPARE(m.screen(), QStringLiteral("editor"));
    QCOMPARE(m.editor()->currentIndex(), int(Editor::PrintSave));
    QTRY_COMPARE(m.form->focusWidget(), m.editor()->titleBox());
    QVERIFY(m.session.unsavedChanges);
    QCOMPARE(place->text(), QStringLiteral("Wichita"));
}

// The desktop session ending while the window is open. mayAsk: the session
// lets the program ask now; answer: what the user answers (NoButton: Escape).
// Quits the application as the end of a desktop session does, except that
// the quit, once every watcher saw it, only closes `window`: the tests'
// application keeps running. Returns whether the window closed.
static bool quitClosing(QWidget* window)
{
    struct QuitCloser : QObject
    {
        QWidget* window = nullptr;
        bool closed = false;
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            if (watched != qApp || event->type() != QEvent::Quit)
                return false;
            closed = window->close();
            return true;
        }
    } closer;
    closer.window = window;
    // The watcher installed last sees an event first: the window's own
    // watcher, installed again, comes before the closer.
    qApp->installEventFilter(&closer);
    qApp->installEventFilter(window);
    QEvent quit(QEvent::Quit);
    QCoreApplication::sendEvent(qApp, &quit);
    qApp->removeEventFilter(&closer);
    return closer.closed;
}

void TestMainWindow::sessionEnding_data()
{
    QTest::addColumn<bool>("unsaved");
    QTest::addColumn<bool>("mayAsk");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("ends");

    QTest::newRow("nothing unsaved") << false << true << int(MessageBox::NoButton) << true;
    QTest::newRow("unsaved, No") << true << true << int(MessageBox::No) << true;
    QTest::newRow("unsaved, Yes") << true << true << int(MessageBox::Yes) << false;
    QTest::newRow("unsaved, Escape") << true << true << int(MessageBox::NoButton) << false;
    QTest::newRow("unsaved, may not ask") << true << false << int(MessageBox::NoButton) << false;
}

void TestMainWindow::sessionEnding()
{
    QFETCH(bool, unsaved);
    QFETCH(bool, mayAsk);
    QFETCH(int, answer);
    QFETCH(bool, ends);

    MainWindow m;
    seedStandard(m);
    QVERIFY(m.startNewFormForSmith());
    m.session.unsavedChanges = unsaved;
    if (answer == MessageBox::NoButton)
        m.messages.queueEscape();
    else
        m.messages.queue(MessageBox::Button(answer));
    int askedLeave = 0;

    QCOMPARE(m.form->sessionEnding([&] {
        ++askedLeave;
        return mayAsk;
    }),
             ends);

    // The session is asked for leave only when there is something to lose.
    QCOMPARE(askedLeave, unsaved ? 1 : 0);
    const bool questionShown = unsaved && mayAsk;
    QCOMPARE(m.messages.requests().size(), questionShown ? 1 : 0);
    if (questionShown) {
        const auto q = m.messages.last();
        QCOMPARE(q.text, QStringLiteral("Save Your Changes?\n\nYou have made changes to this 8710-1 form that exiting "
                                        "the program now would cause to be lost.  Do you want to save your changes?  "
                                        "(Clicking 'No' causes these changes to be lost)"));
        QCOMPARE(q.buttons, MessageBox::Buttons(MessageBox::Yes | MessageBox::No));
        QCOMPARE(q.escape, MessageBox::Yes);
    }
    if (ends) {
        // Nothing is cleared: the request may be a checkpoint, after which
        // the program runs on. A close of the user's own then still asks.
        QCOMPARE(m.session.unsavedChanges, unsaved);
        m.messages.clear();
        m.messages.queue(MessageBox::Yes);
        QCOMPARE(m.form->close(), !unsaved);
        QCOMPARE(m.messages.requests().size(), unsaved ? 1 : 0);
        // The session's own quit closes the window without asking again.
        m.messages.clear();
        QVERIFY(m.form->isVisible() == unsaved);
        if (unsaved) {
            QVERIFY(quitClosing(m.form.get()));
            QVERIFY(m.messages.requests().isEmpty());
        }
    } else {
        QCOMPARE(m.screen(), QStringLiteral("editor"));
        QCOMPARE(m.editor()->currentIndex(), int(Editor::PrintSave));
        QVERIFY(m.session.unsavedChanges);
    }
}

void TestMainWindow::notices_data()
{
    QTest::addColumn<bool>("fromDataDirectory");
    QTest::newRow("database beside the program") << false;
    QTest::newRow("database in the configured data directory") << true;
}

void TestMainWindow::notices()
{
    QFETCH(bool, fromDataDirectory);
    MainWindow m;
    QString expectedPath = m.install.databaseFile();
    if (fromDataDirectory) {
        QVERIFY(QFile::remove(m.install.databaseFile()));
        const QString dataDir = m.install.path(QStringLiteral("shared data"));
        expectedPath = dataDir + QStringLiteral("/velarin.dat");
        QVERIFY(QDir().mkpath(dataDir));
        test::TestInstall::createDatabase(expectedPath, m.install.password());
        test::writeFile(m.install.path(QStringLiteral("8710.ini")),
                        "[General]\nDataDirectory=" + dataDir.toUtf8() + "/\n");
    }
    QVERIFY(m.start());
    QCOMPARE(m.session.DatabaseFilePath, expectedPath);

    m.button("cmdLeft(2)")->click();
    QCOMPARE(m.messages.last().text,
             QStringLiteral("The file\n\n") + expectedPath +
                 QStringLiteral("\n\ncontains all of your 8710-1 data associated with this program.  To back up this "
                                "program's data, using your file manager, WHEN THIS PROGRAM IS NOT RUNNING, copy that "
                                "file to a safe location."));
    QCOMPARE(m.messages.last().icon, MessageBox::Icon::Information);
    QCOMPARE(m.messages.last().caption, Caption);

    m.button("cmdLeft(3)")->click();
    QCOMPARE(m.messages.last().text,
             QStringLiteral("You must have Adobe Acrobat (or an equivalent viewer) installed in order to view this "
                            "Program's .PDF output.  Adobe Acrobat Reader is a Free product available for download "
                            "from Adobe's Site.  If you do not have a .PDF reader installed, we suggest you download "
                            "this from ") +
                 m.session.settings.viewerMakerUrl + QStringLiteral("."));
    QVERIFY(!m.session.settings.viewerMakerUrl.isEmpty());
    QCOMPARE(m.messages.last().icon, MessageBox::Icon::Information);
}

void TestMainWindow::logoAndAbout()
{
    MainWindow m;
    QVERIFY(m.start());
    QWidget* logo = m.w("Image1");
    QTest::mouseClick(logo, Qt::LeftButton, {}, logo->rect().center());
    QCOMPARE(m.opener.opened, QStringList{m.session.settings.makerHomeUrl});
    QVERIFY(m.opener.opened.first().startsWith(QLatin1String("https://")));

    m.button("cmdLeft(0)")->click();
    QCOMPARE(m.messages.last().caption, QStringLiteral("About velarin"));
    QVERIFY(m.messages.last().text.startsWith(QLatin1String("velarin 2.31")));
    QVERIFY(m.opener.opened.size() == 1);
}

void TestMainWindow::databaseFailure_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("sabotage");
    QTest::addColumn<QString>("reason");

    const auto refuse = [](const char* when, const char* table) {
        return QStringLiteral("CREATE TEMP TRIGGER refuse BEFORE %1 ON main.%2 BEGIN SELECT RAISE(ABORT, 'refused by "
                              "test'); END;")
            .arg(QLatin1String(when), QLatin1String(table));
    };
    QTest::newRow("add group") << "addGroup" << refuse("INSERT", "GROUPS") << "refused by test";
    QTest::newRow("add applicant") << "addApplicant" << refuse("INSERT", "USERS") << "refused by test";
    QTest::newRow("change group") << "changeGroup" << refuse("UPDATE", "USERS") << "refused by test";
    QTest::newRow("delete applicant, second statement")
        << "deleteApplicant" << refuse("DELETE", "USERS") << "refused by test";
    QTest::newRow("delete group") << "deleteGroup" << refuse("DELETE", "GROUPS") << "refused by test";
    QTest::newRow("list applicants") << "chooseGroup"
                                     << "ALTER TABLE USERS RENAME TO USERS_AWAY;"
                                     << "no such table";
    QTest::newRow("form list") << "formList"
                               << "ALTER TABLE \"8710DATA\" RENAME TO DATA_AWAY;"
                               << "no such table";
}

void TestMainWindow::databaseFailure()
{
    QFETCH(QString, action);
    QFETCH(QString, sabotage);
    QFETCH(QString, reason);

    MainWindow m;
    const Seeded s = seedStandard(m);
    QVERIFY(m.start());
    m.chooseGroup(1); // alpha
    QVERIFY(m.selectMember(QStringLiteral("Smith, John")));
    const QStringList groupsBefore = comboTexts(m.groups());
    const QStringList membersBefore = listTexts(m.members());
    const QString titlesBefore = storedGroupTitles(m.db());
    const int usersBefore = Roster::allMembers(m.db()).size();
    m.db().exec(sabotage);

    bool dialogStayedOpen = false;
    const auto fillAndConfirm = [this, &dialogStayedOpen](const char* confirm, const char* cancel,
                                                          std::function<void(QDialog*)> fill) {
        test::onNextModal<QDialog>(this, [=, &dialogStayedOpen](QDialog* d) {
            fill(d);
            childOf<QPushButton>(d, confirm)->click();
            dialogStayedOpen = d->isVisible();
            if (dialogStayedOpen)
                childOf<QPushButton>(d, cancel)->click();
        });
    };
    if (action == QLatin1String("addGroup")) {
        fillAndConfirm("Command1", "Command2",
                       [](QDialog* d) { childOf<QLineEdit>(d, "Text1")->setText(QStringLiteral("Delta")); });
        m.button("Command6")->click();
        QVERIFY(dialogStayedOpen);
    } else if (action == QLatin1String("addApplicant")) {
        fillAndConfirm("Command2", "Command1", [](QDialog* d) {
            childOf<QLineEdit>(d, "Text1")->setText(QStringLiteral("Tom"));
            childOf<QLineEdit>(d, "Text3")->setText(QStringLiteral("Ward"));
        });
        m.button("Command5")->click();
        QVERIFY(dialogStayedOpen);
    } else if (action == QLatin1String("changeGroup")) {
        fillAndConfirm("Command1", "Command2",
                       [](QDialog* d) { childOf<QComboBox>(d, "comboGroups")->setCurrentIndex(2); });
        m.button("Command11")->click();
    } else if (action == QLatin1String("deleteApplicant")) {
        m.messages.queue(MessageBox::Ok);
        m.button("Command12")->click();
    } else if (action == QLatin1String("deleteGroup")) {
        m.db().exec(QStringLiteral("DELETE FROM USERS WHERE GroupID = %1;").arg(s.charlie));
        fillAndConfirm("Command1", "Command2",
                       [](QDialog* d) { childOf<QComboBox>(d, "comboGroups")->setCurrentIndex(3); });
        m.button("Command13")->click();
    } else if (action == QLatin1String("chooseGroup")) {
        m.chooseGroup(2);
    } else if (action == QLatin1String("formList")) {
        QVERIFY(!m.form->loadFormSelectScr());
        QCOMPARE(m.screen(), QStringLiteral("applicant"));
        QCOMPARE(m.form->windowTitle(), Caption);
        QCOMPARE(m.session.CurrentUserID, 0);
        QVERIFY(QApplication::overrideCursor() == nullptr);
    }

    const QList<RecordingMessageBox::Request> shown = m.messages.requests();
    const auto failure =
        std::find_if(shown.begin(), shown.end(), [](const auto& r) { return r.icon == MessageBox::Icon::Critical; });
    QVERIFY2(failure != shown.end(), qPrintable(m.messages.texts().join(" / ")));
    QVERIFY2(failure->text.startsWith(QStringLiteral("The database could not carry out this action.\n\n")),
             qPrintable(failure->text));
    QVERIFY2(failure->text.contains(reason), qPrintable(failure->text));
    QCOMPARE(failure->caption, Caption);
    // No success message after a failure.
    for (const auto& r : shown)
        QVERIFY2(r.icon != MessageBox::Icon::Information, qPrintable(r.text));

    // The lists stay as they were, and so does the database.
    QCOMPARE(comboTexts(m.groups()), groupsBefore);
    if (action == QLatin1String("addGroup")) {
        // However the add-group dialog closed, the lists are read again.
        QCOMPARE(m.groups()->currentIndex(), 0);
        QCOMPARE(m.memberCount(), 3);
    } else {
        QCOMPARE(m.groups()->currentIndex(), action == QLatin1String("chooseGroup") ? 2 : 1);
        QCOMPARE(listTexts(m.members()), membersBefore);
    }
    m.db().exec(QStringLiteral("DROP TRIGGER IF EXISTS temp.refuse;"));
    if (action == QLatin1String("chooseGroup"))
        m.db().exec(QStringLiteral("ALTER TABLE USERS_AWAY RENAME TO USERS;"));
    if (action == QLatin1String("formList"))
        m.db().exec(QStringLiteral("ALTER TABLE DATA_AWAY RENAME TO \"8710DATA\";"));
    if (action != QLatin1String("deleteGroup")) {
        QCOMPARE(storedGroupTitles(m.db()), titlesBefore);
        QCOMPARE(Roster::allMembers(m.db()).size(), usersBefore);
    } else {
        QCOMPARE(storedGroupTitles(m.db()), titlesBefore);
    }
    QCOMPARE(Roster::applicant(m.db(), s.smith)->groupId, s.alpha);
    QCOMPARE(StoredApplications::formTitles(m.db(), s.smith).size(), 4);
}

// A popup list of `combo`, opened: it stays within `window` and on the
// screen, at least as wide as the box, and its long entry is cut on screen,
// not in the list.
void checkBoundedPopup(QComboBox* combo, QWidget* window, int longEntry, const QString& longText)
{
    QCOMPARE(combo->itemText(longEntry), longText);
    combo->showPopup();
    QWidget* popup = combo->view()->window();
    QVERIFY(popup != window);
    QTRY_VERIFY(popup->isVisible());
    QVERIFY2(popup->width() <= window->width(), qPrintable(QString::number(popup->width())));
    QVERIFY(popup->width() >= combo->width());
    // Within the window's own columns.
    QVERIFY(popup->geometry().left() >= window->mapToGlobal(QPoint(0, 0)).x());
    QVERIFY(popup->geometry().right() <= window->mapToGlobal(QPoint(window->width() - 1, 0)).x());
    const QRect screenArea = combo->screen()->availableGeometry();
    QVERIFY(popup->geometry().left() >= screenArea.left());
    QVERIFY(popup->geometry().right() <= screenArea.right());
    const QRect entry = combo->view()->visualRect(combo->model()->index(longEntry, 0));
    QVERIFY(entry.width() <= combo->view()->viewport()->width());
    combo->hidePopup();
    QTRY_VERIFY(!popup->isVisible());
    QCOMPARE(combo->itemText(longEntry), longText);
}

// Names of any length (typed into other programs, or pasted) keep the
// windows usable: lists, their popups and the banner are cut with "…" on
// screen, never in what is stored or chosen.
void TestMainWindow::longNamesStayOnScreen()
{
    const QString longGroup = QStringLiteral("Group ") + QString(10000, u'g');
    // A name that looks like markup shows as written, in the tip as well.
    const QString longLast = QStringLiteral("<b>Long</b>&amp;") + QString(3000, u'n');
    const QString longTitle = QStringLiteral("Title ") + QString(5000, u't');
    MainWindow m;
    qint32 longGroupId = 0;
    qint32 applicant = 0;
    m.seed([&](Database& db) {
        Roster::addGroup(db, QStringLiteral("Alpha"));
        longGroupId = Roster::addGroup(db, longGroup);
        applicant = Roster::addApplicant(db, QStringLiteral("Ann"), QString(), longLast, longGroupId);
        addForm(db, applicant, longTitle, QStringLiteral("2024-03-02 10:00:00.000"));
    });
    QVERIFY(m.start());

    QCOMPARE(comboTexts(m.groups()), (QStringList{"(all groups)", "Alpha", longGroup}));
    checkBoundedPopup(m.groups(), m.form.get(), 2, longGroup);
    // Chosen, the group is the whole one.
    m.chooseGroup(2);
    QCOMPARE(m.groups()->currentText(), longGroup);
    QCOMPARE(Kestrane8710Bas::GroupIdAt(m.groups(), 2), longGroupId);

    const QString entry = longLast + QStringLiteral(", Ann");
    QCOMPARE(listTexts(m.members()), QStringList{entry});
    const QRect row = m.members()->visualRect(findEntry(m.members(), entry));
    QVERIFY(row.width() <= m.members()->viewport()->width());

    // The banner of the form list fits its band; its tip holds the whole name.
    QVERIFY(m.selectMember(entry));
    QVERIFY(m.form->loadFormSelectScr());
    QLabel* banner = m.label("Label5");
    QVERIFY(banner->geometry().right() <= banner->parentWidget()->width());
    QVERIFY(banner->text().endsWith(QChar(0x2026)));
    QCOMPARE(shownTip(banner->toolTip()), QStringLiteral(" ") + longLast + QStringLiteral(", Ann  "));
    QCOMPARE(m.session.ApplicantLastName, longLast);
    QCOMPARE(listTexts(m.forms()), QStringList{longTitle});
    QVERIFY(m.forms()->visualItemRect(m.forms()->item(0)).width() <= m.forms()->viewport()->width());

    // The group dialogs list the same way.
    frmGroupSel dialog(m.db(), QPixmap(), longGroupId, QStringLiteral("Select a group."), QStringLiteral("&OK"),
                       m.form.get());
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto* dialogGroups = childOf<QComboBox>(&dialog, "comboGroups");
    QVERIFY(dialogGroups);
    checkBoundedPopup(dialogGroups, &dialog, 2, longGroup);
}

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
