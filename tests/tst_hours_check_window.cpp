// The editor's "Check Hours": the findings of the hours in the editor shown
// beside it, a finding leading to its box, the line on "Print/Save"; values
// and the unsaved-changes flag untouched.
#include "support/EditorFixture.h"
#include "ui/editor/HoursCheckDialog.h"
#include "ui/widgets/LinkLabel.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

using namespace velarin;
using velarin::test::EditorFixture;

namespace {

// A private applicant, single-engine airplane, with the hours of a logbook
// short of night training: 2 of 3 hours of night training, 6 of 10 night
// landings (txtH indices of the Airplanes tab).
void fillShortOfNight(EditorFixture& f)
{
    f.click(f.c().chkCert[2]);
    f.click(f.c().chkCert[7]);
    const std::pair<int, const char*> hours[] = {{0, "42.3"}, {1, "22.1"}, {2, "20.2"}, {3, "20.2"}, {5, "3.2"},
                                                 {6, "5.5"},  {7, "5.5"},  {8, "3.1"},  {9, "2"},    {10, "6"}};
    for (const auto& [index, text] : hours) {
        f.erase(f.c().txtH[size_t(index)]);
        f.type(f.c().txtH[size_t(index)], QString::fromLatin1(text));
    }
}

QListWidgetItem* itemStarting(QListWidget* list, const QString& start)
{
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->text().startsWith(start))
            return list->item(i);
    return nullptr;
}

void clickItem(QListWidget* list, QListWidgetItem* item)
{
    list->scrollToItem(item);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
}

} // namespace

class TestHoursCheckWindow : public QObject
{
    Q_OBJECT

private slots:
    void buttonsFit_data();
    void buttonsFit();
    void findingsLeadToTheirBoxes();
    void consistencyInWords();
    void printSaveLine();
};

void TestHoursCheckWindow::buttonsFit_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("Flight Record") << "cmdCheckHours";
    QTest::newRow("Print/Save line") << "lblHoursCheck";
}

void TestHoursCheckWindow::buttonsFit()
{
    QFETCH(QString, name);
    EditorFixture f;
    QWidget* w = f.control(name);
    f.reveal(w);
    QVERIFY(EditorFixture::shown(w));
    QWidget* page = w->parentWidget();
    QVERIFY2(page->rect().contains(w->geometry()), qPrintable(QStringLiteral("page %1 px high, %2 ends at %3")
                                                                  .arg(page->height())
                                                                  .arg(name)
                                                                  .arg(w->geometry().bottom())));
    for (QWidget* other : page->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (other != w && other->isVisible())
            QVERIFY2(!other->geometry().intersects(w->geometry()), qPrintable(other->objectName()));
    if (auto* button = qobject_cast<QPushButton*>(w)) {
        QCOMPARE(button->text(), QStringLiteral("&Check Hours"));
        QVERIFY(button->fontMetrics().horizontalAdvance(QStringLiteral("Check Hours")) < button->width());
    } else {
        // The longest line of the check fits in one line.
        auto* line = qobject_cast<QLabel*>(w);
        const QString longest =
            QStringLiteral("Hours: 12 short, 3 inconsistent, 2 probable typos, 12 to check in the logbook.");
        QVERIFY(line->fontMetrics().horizontalAdvance(longest) < line->width());
        QVERIFY(line->fontMetrics().height() <= line->height());
    }
}

void TestHoursCheckWindow::findingsLeadToTheirBoxes()
{
    EditorFixture f;
    fillShortOfNight(f);
    f.session().unsavedChanges = false;
    const cls8710 before = f.editor().collectRecord();

    f.click(f.editor().checkHoursButton());
    HoursCheckDialog* d = f.editor().hoursCheckDialog();
    QVERIFY(d);
    QVERIFY(d->isVisible());
    QVERIFY(!d->isModal());
    // By hand from 61.109(a): short of night training and night landings;
    // the night cross-country, the instrument training, the test
    // preparation, the long solo cross-country and the towered landings
    // only the logbook shows.
    QCOMPARE(d->summary()->text(), QStringLiteral("Record of Pilot Time: 2 short, 5 to check in the logbook."));
    QCOMPARE(d->list()->count(), 12);
    QListWidgetItem* night = itemStarting(d->list(), QStringLiteral("Short \u2013 61.109(a)(2): "));
    QVERIFY(night);
    QCOMPARE(night->text(), QStringLiteral("Short \u2013 61.109(a)(2): 3 hours of night flight training: 2 of 3, short "
                                           "by 1."));

    // Away from the Flight Record, then the finding: the cursor is in the
    // night-instruction box of the Airplanes tab.
    f.editor().setCurrentIndex(Editor::Intro);
    clickItem(d->list(), night);
    QCOMPARE(f.editor().currentIndex(), int(Editor::FlightRecord));
    QCOMPARE(f.c().SSTab2->currentIndex(), 0);
    QCOMPARE(f.editor().window()->focusWidget(), f.c().txtH[9]);
    QCOMPARE(f.c().txtH[9]->selectedText(), QStringLiteral("2"));

    // The landings, by the keyboard.
    QListWidgetItem* landings = itemStarting(d->list(), QStringLiteral("Short \u2013 61.109(a)(2)(ii): "));
    QVERIFY(landings);
    d->list()->setCurrentItem(landings);
    QTest::keyClick(d->list(), Qt::Key_Return);
    QCOMPARE(f.editor().window()->focusWidget(), f.c().txtH[10]);

    // A requirement only the logbook shows leads nowhere.
    QListWidgetItem* tower = itemStarting(d->list(), QStringLiteral("Logbook \u2013 61.109(a)(5)(iii): "));
    QVERIFY(tower);
    clickItem(d->list(), tower);
    QCOMPARE(f.editor().window()->focusWidget(), f.c().txtH[10]);

    // Once the hours are corrected, "Check Again" shows what is left.
    f.erase(f.c().txtH[9]);
    f.type(f.c().txtH[9], QStringLiteral("3"));
    f.session().unsavedChanges = false;
    const cls8710 corrected = f.editor().collectRecord();
    d->againButton()->click();
    QCOMPARE(d->summary()->text(), QStringLiteral("Record of Pilot Time: 1 short, 5 to check in the logbook."));

    // Nothing was changed by checking or by going to the boxes.
    QCOMPARE(f.editor().collectRecord(), corrected);
    QVERIFY(!f.session().unsavedChanges);
    QVERIFY(!(before == corrected));
}

// The boxes against each other: the finding says it in words, without the
// rule's name as the program spells it.
void TestHoursCheckWindow::consistencyInWords()
{
    EditorFixture f;
    fillShortOfNight(f);
    f.erase(f.c().txtH[2]);
    f.type(f.c().txtH[2], QStringLiteral("50"));
    f.session().unsavedChanges = false;
    f.click(f.editor().checkHoursButton());
    HoursCheckDialog* d = f.editor().hoursCheckDialog();
    QVERIFY(d);
    QListWidgetItem* solo = itemStarting(d->list(), QStringLiteral("Typing error? \u2013 Airplanes: solo (50)"));
    QVERIFY(solo);
    QCOMPARE(solo->text(),
             QStringLiteral("Typing error? \u2013 Airplanes: solo (50) is more than total time (42.3). Solo "
                            "time is part of the total time. Probably a typing error."));
    for (int i = 0; i < d->list()->count(); ++i)
        QVERIFY2(!d->list()->item(i)->text().contains(QStringLiteral("<=")), qPrintable(d->list()->item(i)->text()));
    clickItem(d->list(), solo);
    QCOMPARE(f.editor().window()->focusWidget(), f.c().txtH[2]);
}

void TestHoursCheckWindow::printSaveLine()
{
    EditorFixture f;
    f.session().unsavedChanges = false;
    f.editor().setCurrentIndex(Editor::PrintSave);
    QCOMPARE(f.editor().hoursCheckLine()->text(), QStringLiteral("Hours: no minimums checked (see the Rating page)."));
    fillShortOfNight(f);
    f.session().unsavedChanges = false;
    f.editor().setCurrentIndex(Editor::PrintSave);
    QCOMPARE(f.editor().hoursCheckLine()->text(), QStringLiteral("Hours: 2 short, 5 to check in the logbook."));
    QVERIFY(!f.session().unsavedChanges);
    // A click on it shows the findings.
    QTest::mouseClick(f.editor().hoursCheckLine(), Qt::LeftButton);
    QVERIFY(f.editor().hoursCheckDialog() && f.editor().hoursCheckDialog()->isVisible());
    // A typo shows in the line too.
    f.editor().setCurrentIndex(Editor::FlightRecord);
    f.erase(f.c().txtH[3]);
    f.type(f.c().txtH[3], QStringLiteral("202"));
    f.editor().setCurrentIndex(Editor::PrintSave);
    QCOMPARE(f.editor().hoursCheckLine()->text(),
             QStringLiteral("Hours: 2 short, 1 probable typo, 5 to check in the logbook."));
}

QTEST_MAIN(TestHoursCheckWindow)
#include "tst_hours_check_window.moc"
