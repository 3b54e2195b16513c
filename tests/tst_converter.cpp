/*
 * Drives the converter dialog frmConverter with simulated keystrokes and mouse clicks, then checks
 * the results it shows and passes on. The dialog is built with two callbacks, one for the height
 * result and one for the weight result. Command1 passes the height shown in txtInches, and
 * Command2 the weight shown in txtLB. Height comes either from the feet and inches lists or from
 * centimetres typed into txtCM, and the checked optHeight button tells which source is in use.
 * Data-driven slots pair a _data table with a body that fetches its columns, while the two helpers
 * in the anonymous namespace type and pick as a user would.
 */
#include "ui/converter/frmConverter.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace velarin;

class TestConverter : public QObject
{
    Q_OBJECT

private slots:
    void dialog_data();
    void dialog();
    void initialState();
    void sourceSwitching();
    void insertingTwiceReplaces();
    void insertWaitsForAResult_data();
    void insertWaitsForAResult();
    void resultMustFitTheForm_data();
    void resultMustFitTheForm();
    void captionsShowWhole();
    void escapeCloses();
};

// Each row drives the dialog as a user would and reads the shown result.
// source: "ftin" picks feet and inches from the lists, "cm" types
// centimetres, "kg" types kilograms.
void TestConverter::dialog_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("expected");
    // Feet and inches are written "feet,inches" and split on the comma by dialog(): 5 ft 0 in
    // gives 5 × 12 + 0 = 60, and 7 ft 11 in gives 84 + 11 = 95.
    QTest::newRow("5 ft 0 in") << "ftin"
                               << "5,0"
                               << "60";
    QTest::newRow("3 ft 0 in") << "ftin"
                               << "3,0"
                               << "36";
    QTest::newRow("7 ft 11 in") << "ftin"
                                << "7,11"
                                << "95";
    // Centimetre results are whole numbers; the 254 cm row is named for coming out as 99 rather
    // than 100.
    QTest::newRow("180 cm") << "cm"
                            << "180"
                            << "70";
    QTest::newRow("100 cm") << "cm"
                            << "100"
                            << "39";
    QTest::newRow("254 cm rounds down") << "cm"
                                        << "254"
                                        << "99";
    QTest::newRow("-10 cm") << "cm"
                            << "-10"
                            << "4";
    // Letters after the digits do not stop the reading: "180cm" gives the same 70 as "180".
    QTest::newRow("180cm") << "cm"
                           << "180cm"
                           << "70";
    // An emptied box counts as zero and shows 0, for height and weight alike.
    QTest::newRow("empty cm") << "cm"
                              << ""
                              << "0";
    // Weight results show in txtLB; 45.36 kg comes out as exactly 100, and a negative weight gives
    // a negative result.
    QTest::newRow("80 kg") << "kg"
                           << "80"
                           << "176";
    QTest::newRow("1 kg") << "kg"
                          << "1"
                          << "2";
    QTest::newRow("45.36 kg") << "kg"
                              << "45.36"
                              << "100";
    QTest::newRow("-5 kg") << "kg"
                           << "-5"
                           << "-12";
    QTest::newRow("empty kg") << "kg"
                              << ""
                              << "0";
}

namespace {
// Selecting all and pressing Delete clears what the box held (it opens showing 0), then the text
// is typed key by key, so every keystroke goes through the box's editing as a user's would.
void typeInto(QLineEdit* box, const QString& text)
{
    box->setFocus();
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Delete);
    QTest::keyClicks(box, text);
}

// Moves a drop-down list to `entry` with the arrow keys, as a user would.
void pick(QComboBox* list, const QString& entry)
{
    // findText gives -1 for an entry the list lacks; QVERIFY then records the failure and leaves
    // this helper before any key is sent.
    const int target = list->findText(entry);
    QVERIFY(target >= 0);
    list->setFocus();
    // Each arrow key moves one entry, so the loops stop exactly on target; when the list already
    // shows it, no key is sent and nothing changes.
    while (list->currentIndex() < target)
        QTest::keyClick(list, Qt::Key_Down);
    while (list->currentIndex() > target)
        QTest::keyClick(list, Qt::Key_Up);
}
} // namespace

void TestConverter::dialog()
{
    QFETCH(QString, source);
    QFETCH(QString, input);
    QFETCH(QString, expected);
    QString inserted;
    // Each callback tags what it receives, H: for height and W: for weight, so one comparison
    // checks both which button fired and the value passed.
    frmConverter dlg([&](const QString& v) { inserted = "H:" + v; }, [&](const QString& v) { inserted = "W:" + v; });
    dlg.show();
    if (source == "ftin") {
        // parts[0] is the feet entry and parts[1] the inches entry to pick.
        const QStringList parts = input.split(',');
        // Move both lists away and back so each pick is a real change.
        pick(dlg.cmbFeet, parts[0] == "7" ? "3" : "7");
        pick(dlg.cmbFeet, parts[0]);
        // Same detour for inches, which open at 0: to 1 when the row wants 0, otherwise to 0.
        pick(dlg.cmbInches, parts[1] == "0" ? "1" : "0");
        pick(dlg.cmbInches, parts[1]);
        // The feet-and-inches result shows in txtInches, and after picking from the lists the
        // first height option must be the checked one.
        QCOMPARE(dlg.txtInches->text(), expected);
        QVERIFY(dlg.optHeight[0]->isChecked());
        QTest::mouseClick(dlg.Command1, Qt::LeftButton);
        QCOMPARE(inserted, "H:" + expected);
    } else if (source == "cm") {
        // Typing centimetres checks the second height option, making the typed value the height
        // source.
        typeInto(dlg.txtCM, input);
        QCOMPARE(dlg.txtInches->text(), expected);
        QVERIFY(dlg.optHeight[1]->isChecked());
        QTest::mouseClick(dlg.Command1, Qt::LeftButton);
        QCOMPARE(inserted, "H:" + expected);
    } else {
        // Weight has a single source: kilograms in txtKG, result in txtLB, passed on by Command2.
        typeInto(dlg.txtKG, input);
        QCOMPARE(dlg.txtLB->text(), expected);
        QTest::mouseClick(dlg.Command2, Qt::LeftButton);
        QCOMPARE(inserted, "W:" + expected);
    }
}

void TestConverter::initialState()
{
    // No callbacks: this test and the others built this way never press an insert button.
    frmConverter dlg(nullptr, nullptr);
    // Five feet entries starting at 3 and twelve inch entries ending at 11; the lists open at 5
    // and 0, which is why txtInches starts at 60.
    QCOMPARE(dlg.cmbFeet->count(), 5);
    QCOMPARE(dlg.cmbFeet->itemText(0), QStringLiteral("3"));
    QCOMPARE(dlg.cmbFeet->currentText(), QStringLiteral("5"));
    QCOMPARE(dlg.cmbInches->count(), 12);
    QCOMPARE(dlg.cmbInches->itemText(11), QStringLiteral("11"));
    QCOMPARE(dlg.cmbInches->currentText(), QStringLiteral("0"));
    QCOMPARE(dlg.txtCM->text(), QStringLiteral("0"));
    QCOMPARE(dlg.txtKG->text(), QStringLiteral("0"));
    QVERIFY(dlg.optHeight[0]->isChecked());
    QCOMPARE(dlg.txtInches->text(), QStringLiteral("60"));
    // Unlike height, the weight result starts empty even though txtKG shows 0;
    // insertWaitsForAResult depends on this.
    QCOMPARE(dlg.txtLB->text(), QString());
    QCOMPARE(dlg.Command3->text(), QStringLiteral("&Cancel"));
    QCOMPARE(dlg.size(), QSize(424, 217));
}

void TestConverter::sourceSwitching()
{
    frmConverter dlg(nullptr, nullptr);
    dlg.show();
    // Picking 6 feet with inches left at 0 gives 72.
    pick(dlg.cmbFeet, "6");
    QCOMPARE(dlg.txtInches->text(), QStringLiteral("72"));
    typeInto(dlg.txtCM, "180");
    QVERIFY(dlg.optHeight[1]->isChecked());
    QCOMPARE(dlg.txtInches->text(), QStringLiteral("70"));
    // Each height source keeps its own value: switching the options back and forth shows 72 and 70
    // again without anything being retyped.
    QTest::mouseClick(dlg.optHeight[0], Qt::LeftButton);
    QVERIFY(dlg.optHeight[0]->isChecked());
    QCOMPARE(dlg.txtInches->text(), QStringLiteral("72"));
    QTest::mouseClick(dlg.optHeight[1], Qt::LeftButton);
    QCOMPARE(dlg.txtInches->text(), QStringLiteral("70"));
}

void TestConverter::insertingTwiceReplaces()
{
    QStringList heights;
    // Every call is recorded in order, so the two clicks must produce two values, each being the
    // result shown at that click.
    frmConverter dlg([&](const QString& v) { heights.append(v); }, nullptr);
    dlg.show();
    typeInto(dlg.txtCM, "180");
    QTest::mouseClick(dlg.Command1, Qt::LeftButton);
    typeInto(dlg.txtCM, "100");
    QTest::mouseClick(dlg.Command1, Qt::LeftButton);
    QCOMPARE(heights, QStringList({"70", "39"}));
    QVERIFY(dlg.isVisible()); // the dialog stays open after inserting
}

// At opening the weight result is empty: its button inserts nothing (that
// would empty the editor's box) until kilograms are typed. The height result
// shows the initial 5 feet 0 inches and can be inserted at once.
void TestConverter::insertWaitsForAResult_data()
{
    QTest::addColumn<bool>("weight");
    QTest::addColumn<QString>("atOpening");
    QTest::addColumn<QString>("typed"); // then typed into the row's box
    QTest::addColumn<QString>("result");
    QTest::newRow("weight") << true << QString() << "80"
                            << "176";
    QTest::newRow("height") << false << "60"
                            << "180"
                            << "70";
}

void TestConverter::insertWaitsForAResult()
{
    QFETCH(bool, weight);
    QFETCH(QString, atOpening);
    QFETCH(QString, typed);
    QFETCH(QString, result);
    QStringList inserted;
    frmConverter dlg([&](const QString& v) { inserted << "H:" + v; }, [&](const QString& v) { inserted << "W:" + v; });
    dlg.show();
    // Waits until the window is exposed, so the enabled, tooltip and click checks act on a button
    // that is really on screen.
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    // insert and row pick the button and the callback tag for this row, so one body serves both
    // results.
    QPushButton* insert = weight ? dlg.Command2 : dlg.Command1;
    const QString row = weight ? QStringLiteral("W:") : QStringLiteral("H:");
    QCOMPARE((weight ? dlg.txtLB : dlg.txtInches)->text(), atOpening);
    // An empty result disables the button and gives it a tooltip; a present result enables it with
    // no tooltip. The weight row opens disabled, the height row enabled with 60.
    QCOMPARE(insert->isEnabled(), !atOpening.isEmpty());
    QCOMPARE(insert->toolTip().isEmpty(), !atOpening.isEmpty());
    QTest::mouseClick(insert, Qt::LeftButton);
    // A click on the disabled button reaches no callback, so the weight row expects nothing until
    // kilograms are typed.
    QCOMPARE(inserted, atOpening.isEmpty() ? QStringList() : QStringList{row + atOpening});

    // Cleared so the second comparison sees only the click after typing.
    inserted.clear();
    typeInto(weight ? dlg.txtKG : dlg.txtCM, typed);
    QVERIFY(insert->isEnabled());
    QVERIFY(insert->toolTip().isEmpty());
    QTest::mouseClick(insert, Qt::LeftButton);
    QCOMPARE(inserted, QStringList{row + result});
}

// The form's height and weight boxes hold three characters: a longer result
// is not inserted (it would be cut), and its button says why.
void TestConverter::resultMustFitTheForm_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("result");
    QTest::addColumn<bool>("fits");
    // The limit counts characters, sign included: 998 (three) fits, 1000 (four) does not, -100
    // (four) does not, -9 (two) fits.
    QTest::newRow("453 kg") << "kg"
                            << "453"
                            << "998" << true;
    QTest::newRow("454 kg") << "kg"
                            << "454"
                            << "1000" << false;
    QTest::newRow("500 kg") << "kg"
                            << "500"
                            << "1102" << false;
    QTest::newRow("-45 kg") << "kg"
                            << "-45"
                            << "-100" << false;
    QTest::newRow("-4 kg") << "kg"
                           << "-4"
                           << "-9" << true;
    // For height the edge lies between 2540 cm, giving 999, and 2541 cm, giving 1000.
    QTest::newRow("2540 cm") << "cm"
                             << "2540"
                             << "999" << true;
    QTest::newRow("2541 cm") << "cm"
                             << "2541"
                             << "1000" << false;
}

void TestConverter::resultMustFitTheForm()
{
    QFETCH(QString, source);
    QFETCH(QString, input);
    QFETCH(QString, result);
    QFETCH(bool, fits);
    QStringList inserted;
    frmConverter dlg([&](const QString& v) { inserted << v; }, [&](const QString& v) { inserted << v; });
    dlg.show();
    // kg rows use the weight box and button; all others use txtCM and the height button.
    const bool weight = source == QLatin1String("kg");
    QPushButton* insert = weight ? dlg.Command2 : dlg.Command1;
    typeInto(weight ? dlg.txtKG : dlg.txtCM, input);
    QCOMPARE((weight ? dlg.txtLB : dlg.txtInches)->text(), result);
    QCOMPARE(insert->isEnabled(), fits);
    QCOMPARE(insert->toolTip().isEmpty(), fits);
    QTest::mouseClick(insert, Qt::LeftButton);
    // A refused result reaches no callback, so nothing is recorded for rows that do not fit.
    QCOMPARE(inserted, fits ? QStringList{result} : QStringList());
    // A result that fits again can be inserted again.
    typeInto(weight ? dlg.txtKG : dlg.txtCM, QStringLiteral("80"));
    // After 80 is typed the button must be enabled again with its tooltip gone, so a refusal does
    // not stick.
    QVERIFY(insert->isEnabled());
    QVERIFY(insert->toolTip().isEmpty());
}

void TestConverter::captionsShowWhole()
{
    frmConverter dlg(nullptr, nullptr);
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    // Both insert buttons share the caption and are checked alike; a failure names the button by
    // its objectName.
    for (QPushButton* b : {dlg.Command1, dlg.Command2}) {
        QCOMPARE(b->text(), QStringLiteral("Insert Into Form"));
        // Every word fits across the button and every line of the wrapped
        // caption fits inside it.
        QVERIFY2(b->minimumSizeHint().width() <= b->width(), qPrintable(b->objectName()));
        // hasHeightForWidth must hold, or heightForWidth would not measure the wrapped caption.
        QVERIFY(b->hasHeightForWidth());
        QVERIFY2(b->heightForWidth(b->width()) <= b->height(), qPrintable(b->objectName()));
    }
}

void TestConverter::escapeCloses()
{
    frmConverter dlg(nullptr, nullptr);
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    // Escape is sent to the dialog itself; it must hide the dialog and leave a Rejected result.
    QTest::keyClick(&dlg, Qt::Key_Escape);
    QVERIFY(!dlg.isVisible());
    QCOMPARE(dlg.result(), int(QDialog::Rejected));
}

// QTEST_MAIN supplies main and creates the application object the widgets need before any slot
// runs.
QTEST_MAIN(TestConverter)
#include "tst_converter.moc"
