// The editor's rules: CheckEnableds, the automatic title and its marker, the
// copy of the social security number, the unsaved-changes flag and what the
// hours, height and weight boxes accept.
#include "support/EditorFixture.h"
#include "support/SeamDoubles.h"
#include "ui/editor/DateBox.h"
#include "ui/editor/EditorBinding.h"
#include "util/TextUtil.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <memory>

using namespace velarin;
using velarin::test::EditorFixture;

// Qt Test class whose private slots run as test functions; each slot ending in _data fills a
// table, and its partner slot runs once per row. Controls are reached through the fixture, either
// by member (f->c()) or by a name string passed to f->control().
class TestEditor : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls init before each test function and before each data row, so every row starts
    // from a fresh fixture.
    void init();
    void cleanup();

    // Each _data slot declares columns and adds named rows; the matching slot reads them with
    // QFETCH in the same order and type.
    void drugDate_data();
    void drugDate();
    void instructorOptions_data();
    void instructorOptions();
    void specifyBoxes_data();
    void specifyBoxes();
    void basisFrames_data();
    void basisFrames();
    void detailsFrames_data();
    void detailsFrames();
    void rulesSetUnsavedChanges();

    void automaticTitle_data();
    void automaticTitle();
    void titleFollowsHandledControls_data();
    void titleFollowsHandledControls();
    void titleMarker();
    void focusAfterTicking();

    void ssnCopyWhileTyping();
    void ssnCopyDisarmedByKeyPress_data();
    void ssnCopyDisarmedByKeyPress();
    void ssnCopyNotDisarmedByCode();

    void unsavedChangesOnEdit_data();
    void unsavedChangesOnEdit();
    void typedNumbers_data();
    void typedNumbers();
    void hoursBoxSelectsOnFocus();
    void pilotTimeHelp();

private:
    // Shorthand for the certificate box at index i, cast to size_t for the subscript; nothing
    // checks i here, so it must be a valid index into chkCert.
    QCheckBox* cert(int i) { return f->c().chkCert[size_t(i)]; }

    // Owned fixture: created by init and released by cleanup, so widgets never outlive one test
    // function.
    std::unique_ptr<EditorFixture> f;
};

void TestEditor::init()
{
    f = std::make_unique<EditorFixture>(false);
    // Order matters: the fields are reset, then the rules run once so that enabled and shown
    // states agree with the empty fields, and only then is the flag cleared.
    f->editor().ResetAllFields();
    f->editor().CheckEnableds();
    // Cleared last because running CheckEnableds sets it (see rulesSetUnsavedChanges); the tests
    // of the flag rely on starting from false.
    f->session().unsavedChanges = false;
}

// Dropping the fixture destroys its widgets before the next init builds new ones.
void TestEditor::cleanup() { f.reset(); }

// --- CheckEnableds -------------------------------------------------------

void TestEditor::drugDate_data()
{
    // "answer" is the index into optDrugs (0 Yes, 1 No); "visible" is whether the final-conviction
    // date should show after that answer is clicked.
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("visible");
    QTest::newRow("Yes") << 0 << true;
    QTest::newRow("No") << 1 << false;
}

void TestEditor::drugDate()
{
    QFETCH(int, answer);
    QFETCH(bool, visible);
    // From the opposite answer, so that the click changes something.
    f->click(f->c().optDrugs[size_t(1 - answer)]);
    // For row "No" (answer 1): the first click on optDrugs[0] shows the date, then the click on
    // optDrugs[1] hides it again.
    QCOMPARE(EditorFixture::shown(f->c().gtDateFinalConviction), !visible);
    f->click(f->c().optDrugs[size_t(answer)]);
    QCOMPARE(EditorFixture::shown(f->c().gtDateFinalConviction), visible);
    // The label is expected to follow the date box in both rows.
    QCOMPARE(EditorFixture::shown(f->c().lblFinalConviction), visible);
}

void TestEditor::instructorOptions_data()
{
    // Each row lists the certificate boxes to tick; "enabled" says whether every optCFI option
    // should then be enabled.
    QTest::addColumn<QList<int>>("ticked");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("none") << QList<int>{} << false;
    QTest::newRow("Flight Instructor") << QList<int>{12} << true;
    QTest::newRow("Additional Instructor Rating") << QList<int>{13} << true;
    QTest::newRow("Ground Instructor") << QList<int>{19} << true;
    QTest::newRow("all three") << QList<int>{12, 13, 19} << true;
    // Ticking only boxes outside the three instructor boxes leaves the options disabled.
    QTest::newRow("other certificates only") << QList<int>{0, 2, 5, 6, 15, 16} << false;
}

void TestEditor::instructorOptions()
{
    QFETCH(QList<int>, ticked);
    QFETCH(bool, enabled);
    // Each click toggles, and init leaves every box clear, so each listed box ends up ticked.
    for (int i : ticked)
        f->click(cert(i));
    for (QRadioButton* o : f->c().optCFI)
        QCOMPARE(o->isEnabled(), enabled);
    // Rows that expect disabled options stop here; only the rest go on to the clearing check.
    if (!enabled)
        return;
    // An option chosen stays chosen when the last instructor box is cleared.
    f->click(f->c().optCFI[2]);
    // Clicking the same boxes a second time clears them again, leaving no instructor box ticked.
    for (int i : ticked)
        f->click(cert(i));
    for (QRadioButton* o : f->c().optCFI)
        QVERIFY(!o->isEnabled());
    // Option 2 remains checked even though every option is now disabled.
    QVERIFY(f->c().optCFI[2]->isChecked());
}

void TestEditor::specifyBoxes_data()
{
    // Controls are named as f->control() takes them, so one row can mix check boxes, radio options
    // and text boxes.
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("opener");
    QTest::addColumn<QString>("closer");
    QTest::newRow("reissuance") << "txtSomeCertificate"
                                << "chkCert(17)"
                                << "chkCert(17)";
    QTest::newRow("other") << "txtOther"
                           << "chkCert(18)"
                           << "chkCert(18)";
    // Here opener and closer differ: optNationality(1) enables the box and optNationality(0)
    // disables it, while the certificate rows click one box twice.
    QTest::newRow("nationality") << "txtNationality"
                                 << "optNationality(1)"
                                 << "optNationality(0)";
}

void TestEditor::specifyBoxes()
{
    QFETCH(QString, box);
    QFETCH(QString, opener);
    QFETCH(QString, closer);
    auto* edit = qobject_cast<QLineEdit*>(f->control(box));
    // Read once and reused, because the disabled box is expected to take on this frame's window
    // colour both before opening and after closing.
    const QColor frameColour = f->c().Frame5[1]->palette().color(QPalette::Window);
    // If the frame were white, a disabled box could not be told apart from an enabled one, so the
    // colour checks below would prove nothing.
    QVERIFY(frameColour != QColor(Qt::white));
    QVERIFY(!edit->isEnabled());
    QCOMPARE(edit->palette().color(QPalette::Disabled, QPalette::Base), frameColour);

    f->click(qobject_cast<QAbstractButton*>(f->control(opener)));
    QVERIFY(edit->isEnabled());
    QCOMPARE(edit->palette().color(QPalette::Active, QPalette::Base), QColor(Qt::white));
    QVERIFY(edit->hasFocus()); // the box to specify in gets the focus
    // This text must survive the close; it is checked at the end.
    f->type(edit, QStringLiteral("Kept"));

    f->click(qobject_cast<QAbstractButton*>(f->control(closer)));
    QVERIFY(!edit->isEnabled());
    QCOMPARE(edit->palette().color(QPalette::Disabled, QPalette::Base), frameColour);
    // Disabling the box does not clear what was typed.
    QCOMPARE(edit->text(), QStringLiteral("Kept"));
}

void TestEditor::basisFrames_data()
{
    QTest::addColumn<int>("basis");
    // One row per optBasis index 0 to 5, each named after its option, e.g. "optBasis(3)".
    for (int i = 0; i < 6; ++i)
        QTest::newRow(qPrintable(QStringLiteral("optBasis(%1)").arg(i))) << i;
}

void TestEditor::basisFrames()
{
    QFETCH(int, basis);
    // Each basis first, then the one of this row: only its frame shows.
    for (int i = 0; i < 6; ++i)
        f->click(f->c().optBasis[size_t(i)]);
    // After the loop optBasis[5] is the current choice, so for the rows 0 to 4 this click changes
    // the choice.
    f->click(f->c().optBasis[size_t(basis)]);
    // Only indices 0 to 4 have frames; for row 5, i == basis never holds, so all five frames are
    // expected hidden.
    for (int i = 0; i < 5; ++i)
        QCOMPARE(EditorFixture::shown(f->c().framBasis[size_t(i)]), i == basis);
    // All five share one place.
    for (QGroupBox* frame : f->c().framBasis)
        QCOMPARE(frame->geometry(), f->c().framBasis[0]->geometry());
}

void TestEditor::detailsFrames_data()
{
    // "question" is a radio group name; "(0)" and "(1)" are appended below to reach its first and
    // second options.
    QTest::addColumn<QString>("question");
    QTest::addColumn<QString>("frame");
    QTest::newRow("pilot certificate") << "optPc"
                                       << "Frame5(4)";
    QTest::newRow("medical certificate") << "optMC"
                                         << "Frame5(9)";
}

void TestEditor::detailsFrames()
{
    QFETCH(QString, question);
    QFETCH(QString, frame);
    QWidget* details = f->control(frame);
    // Hidden at the start, shown after option 0 and hidden again after option 1.
    QVERIFY(!EditorFixture::shown(details));
    f->click(qobject_cast<QAbstractButton*>(f->control(question + QStringLiteral("(0)"))));
    QVERIFY(EditorFixture::shown(details));
    f->click(qobject_cast<QAbstractButton*>(f->control(question + QStringLiteral("(1)"))));
    QVERIFY(!EditorFixture::shown(details));
}

// Running the rules from code, with no user edit, still sets the flag; init relies on this by
// clearing the flag after its own call.
void TestEditor::rulesSetUnsavedChanges()
{
    QVERIFY(!f->session().unsavedChanges);
    f->editor().CheckEnableds();
    QVERIFY(f->session().unsavedChanges);
}

// --- The automatic title --------------------------------------------------

void TestEditor::automaticTitle_data()
{
    // Each row gives the boxes ticked, in order, the text for the reissuance and other boxes, and
    // the expected title.
    QTest::addColumn<QList<int>>("ticked");
    QTest::addColumn<QString>("reissuance");
    QTest::addColumn<QString>("other");
    QTest::addColumn<QString>("title");
    QTest::newRow("nothing") << QList<int>{} << ""
                             << ""
                             << "";
    QTest::newRow("private single-engine") << QList<int>{2, 7} << ""
                                           << ""
                                           << "Private Airplane Single-Engine";
    QTest::newRow("balloon") << QList<int>{2, 11} << ""
                             << ""
                             << "Private Lighter-than-air";
    // With Private ticked, boxes 20 and 21 add nothing; ticked alone (next row), box 20 gives an
    // empty title.
    QTest::newRow("airship and powered-lift add nothing") << QList<int>{2, 20, 21} << ""
                                                          << ""
                                                          << "Private";
    QTest::newRow("only airship") << QList<int>{20} << ""
                                  << ""
                                  << "";
    QTest::newRow("additional aircraft rating") << QList<int>{6, 8} << ""
                                                << ""
                                                << "Addl. Acft Rating Airplane Multiengine";
    // Nothing typed leaves both spaces around the gap: "Reissuance of  Cert." with two spaces.
    QTest::newRow("empty reissuance") << QList<int>{17} << ""
                                      << ""
                                      << "Reissuance of  Cert.";
    // The typed text is trimmed before it goes between "Reissuance of " and " Cert.".
    QTest::newRow("reissuance trimmed") << QList<int>{17} << "  Private  "
                                        << ""
                                        << "Reissuance of Private Cert.";
    // With the other box empty, the piece is still written with empty parentheses; the next row
    // shows " Type rating " trimmed inside them.
    QTest::newRow("empty other") << QList<int>{18} << ""
                                 << ""
                                 << "Other ()";
    QTest::newRow("other") << QList<int>{3, 18} << ""
                           << " Type rating "
                           << "Commercial Other (Type rating)";
    // Every piece, ticked in reverse order, comes out in the order of the
    // pieces: instructor pieces before the aircraft, ground before additional.
    QTest::newRow("all, in order")
        << QList<int>{21, 20, 18, 17, 16, 15, 11, 10, 9, 8, 7, 6, 13, 19, 12, 5, 4, 3, 2, 1, 0} << "ATP"
        << "X"
        << "Student Recreational Private Commercial Airline Transport Instrument Flight Instructor Ground Instructor "
           "Additional Instructor Rating Addl. Acft Rating Airplane Single-Engine Airplane Multiengine Rotorcraft "
           "Glider Lighter-than-air Medical Flight Test Reexamination Reissuance of ATP Cert. Other (X)";
}

void TestEditor::automaticTitle()
{
    QFETCH(QList<int>, ticked);
    QFETCH(QString, reissuance);
    QFETCH(QString, other);
    QFETCH(QString, title);
    for (int i : ticked) {
        f->click(cert(i));
        // Typing follows the click at once: ticking moves the focus into the box
        // (focusAfterTicking) and the box is enabled only while ticked (specifyBoxes).
        if (i == 17 && !reissuance.isEmpty())
            f->type(f->c().txtSomeCertificate, reissuance);
        if (i == 18 && !other.isEmpty())
            f->type(f->c().txtOther, other);
    }
    // Run once more from code because typing in the reissuance box alone does not run the rules
    // (titleFollowsHandledControls).
    f->editor().CheckEnableds();
    // The expected title is cut to its first 130 characters before comparing, which matters only
    // for rows longer than that, such as the last one.
    QCOMPARE(f->editor().title(), title.left(130));
}

void TestEditor::titleFollowsHandledControls_data()
{
    // "action" is click for buttons, pick for a combo box and type for boxes that take text.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("action");
    QTest::newRow("hours box") << "txtH(0)"
                               << "type";
    QTest::newRow("hours box on another tab") << "txtH(33)"
                                              << "type";
    QTest::newRow("certificate box") << "chkCert(5)"
                                     << "click";
    QTest::newRow("sex") << "optSex(1)"
                         << "click";
    QTest::newRow("nationality") << "optNationality(1)"
                                 << "click";
    QTest::newRow("English") << "optEnglish(1)"
                             << "click";
    QTest::newRow("failed") << "optFailed(0)"
                            << "click";
    QTest::newRow("pilot certificate") << "optPc(0)"
                                       << "click";
    QTest::newRow("drugs") << "optDrugs(0)"
                           << "click";
    QTest::newRow("medical") << "optMC(0)"
                             << "click";
    QTest::newRow("basis") << "optBasis(1)"
                           << "click";
    QTest::newRow("service picked") << "cmbService"
                                    << "pick";
    QTest::newRow("date rated") << "gtRatedDate"
                                << "type";
    QTest::newRow("air carrier date") << "gtAirCarrierDate"
                                      << "type";
}

void TestEditor::titleFollowsHandledControls()
{
    QFETCH(QString, name);
    QFETCH(QString, action);
    // Ticking reissuance with nothing typed writes the title with the empty gap.
    f->click(cert(17));
    QCOMPARE(f->editor().title(), QStringLiteral("Reissuance of  Cert."));
    // Typing the certificate to be reissued does not run the rules ...
    f->type(f->c().txtSomeCertificate, QStringLiteral("Private"));
    QCOMPARE(f->editor().title(), QStringLiteral("Reissuance of  Cert."));
    // ... the next handled edit does.
    if (name == QLatin1String("optBasis(1)") || name == QLatin1String("cmbService") ||
        name == QLatin1String("gtRatedDate"))
        f->click(f->c().optBasis[1]);
    if (name == QLatin1String("gtAirCarrierDate"))
        f->click(f->c().optBasis[4]);
    f->editor().setTitle(QString()); // so that only the edit below can write it
    QWidget* w = f->control(name);
    if (action == QLatin1String("click"))
        f->click(qobject_cast<QAbstractButton*>(w));
    else if (action == QLatin1String("pick"))
        f->pickNext(qobject_cast<QComboBox*>(w));
    else
        f->type(w, QStringLiteral("1"));
    // Compared on its end only, since the edit may add pieces of its own before the reissuance
    // piece; the title is printed on failure.
    QVERIFY2(f->editor().title().endsWith(QStringLiteral("Reissuance of Private Cert.")),
             qPrintable(f->editor().title()));
}

void TestEditor::titleMarker()
{
    f->click(cert(2));
    QCOMPARE(f->editor().title(), QStringLiteral("Private"));
    // "0" marks a title written by the rules.
    QCOMPARE(f->editor().titleOrigin(), QStringLiteral("0"));
    // A title typed after reaching the box with the keyboard alone is the
    // user's own: the next run of the rules leaves it alone.
    f->type(f->c().txtTitle, QStringLiteral(" mine"));
    // Typing into the title box switches the marker to "1".
    QCOMPARE(f->editor().titleOrigin(), QStringLiteral("1"));
    f->click(cert(5));
    // Clicking box 5 ran the rules, yet the typed title is kept.
    QCOMPARE(f->editor().title(), QStringLiteral("Private mine"));
    // Back to "0" (a new application): the rules write it again, and what
    // they write does not count as the user's.
    f->editor().setTitleOrigin(QStringLiteral("0"));
    f->editor().CheckEnableds();
    // Box 5, ticked above, now adds "Instrument".
    QCOMPARE(f->editor().title(), QStringLiteral("Private Instrument"));
    QCOMPARE(f->editor().titleOrigin(), QStringLiteral("0"));
    // A click in the title box makes it the user's own.
    f->reveal(f->c().txtTitle);
    // reveal makes the box visible so that the mouse click lands on it.
    QTest::mouseClick(f->c().txtTitle, Qt::LeftButton);
    QCOMPARE(f->editor().titleOrigin(), QStringLiteral("1"));
    f->click(cert(7));
    // Box 7 is ticked, but the title stays as it was because the marker is "1".
    QCOMPARE(f->editor().title(), QStringLiteral("Private Instrument"));
    f->editor().setTitleOrigin(QStringLiteral("0"));
    f->editor().CheckEnableds();
    // With the marker back at "0", box 7 adds its piece.
    QCOMPARE(f->editor().title(), QStringLiteral("Private Instrument Airplane Single-Engine"));
}

void TestEditor::focusAfterTicking()
{
    f->click(cert(18));
    QVERIFY(f->c().txtOther->hasFocus());
    f->click(cert(17));
    QVERIFY(f->c().txtSomeCertificate->hasFocus());
    // Ticking box 2 moves the focus away from the reissuance box, so the untick below cannot pass
    // just by leaving it where it was.
    f->click(cert(2));
    f->click(cert(17)); // cleared: the focus stays where the click left it
    QVERIFY(!f->c().txtSomeCertificate->hasFocus());
}

// --- The copy of the social security number ---------------------------------

void TestEditor::ssnCopyWhileTyping()
{
    // The SSN box is txtD[5] and the certificate number box is txtD[9]; init leaves the copy
    // armed.
    QLineEdit* ssn = f->c().txtD[5];
    QLineEdit* number = f->c().txtD[9];
    QVERIFY(f->editor().ssnCopyArmed());
    const QString typed = QStringLiteral("123-45-6789");
    // One character per call, so the copy is checked after every keystroke; after "123-" the
    // number holds "123".
    for (int i = 0; i < typed.size(); ++i) {
        f->type(ssn, typed.mid(i, 1));
        // DigitsOnly gives the expected copy: only the digits of what has been typed so far.
        QCOMPARE(number->text(), DigitsOnly(typed.left(i + 1)));
    }
    // An SSN without digits empties the certificate number.
    f->erase(ssn);
    // "none" has no digits, so the copy is empty; the copy stays armed.
    f->type(ssn, QStringLiteral("none"));
    QCOMPARE(number->text(), QString());
    QVERIFY(f->editor().ssnCopyArmed());
}

void TestEditor::ssnCopyDisarmedByKeyPress_data()
{
    // "key" is pressed in the number box; "disarms" says whether the copy should stop afterwards.
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("disarms");
    QTest::newRow("a digit") << int(Qt::Key_7) << true;
    QTest::newRow("a letter") << int(Qt::Key_C) << true;
    QTest::newRow("backspace") << int(Qt::Key_Backspace) << true;
    QTest::newRow("delete") << int(Qt::Key_Delete) << true;
    // Keys that only move the focus or the cursor do not disarm.
    QTest::newRow("tab (passing through)") << int(Qt::Key_Tab) << false;
    QTest::newRow("cursor key") << int(Qt::Key_Left) << false;
}

void TestEditor::ssnCopyDisarmedByKeyPress()
{
    QFETCH(int, key);
    QFETCH(bool, disarms);
    QLineEdit* ssn = f->c().txtD[5];
    QLineEdit* number = f->c().txtD[9];
    // Option 0 of optPc opens the pilot-certificate details, as detailsFrames shows.
    f->click(f->c().optPc[0]);
    f->type(ssn, QStringLiteral("111"));
    QCOMPARE(number->text(), QStringLiteral("111"));
    f->reveal(number);
    // The key press has to reach the number box itself, so it is revealed and focused first.
    number->setFocus();
    QTest::keyClick(number, Qt::Key(key));
    QCOMPARE(f->editor().ssnCopyArmed(), !disarms);
    // Taken after the key, which may have edited the text; a disarmed copy must leave this value
    // alone.
    const QString numberNow = number->text();
    f->type(ssn, QStringLiteral("22"));
    // While armed, the number becomes the digits of the whole SSN, "111" plus "22".
    QCOMPARE(number->text(), disarms ? numberNow : QStringLiteral("11122"));

    // Re-armed (a new application): the copy works again.
    f->editor().armSsnCopy();
    f->type(ssn, QStringLiteral("3"));
    // Re-armed, the copy overwrites whatever the number box held with all the SSN digits,
    // "111223".
    QCOMPARE(number->text(), QStringLiteral("111223"));
}

void TestEditor::ssnCopyNotDisarmedByCode()
{
    // A number put in by code (or pasted with the mouse) is no key press.
    f->c().txtD[9]->setText(QStringLiteral("CFI 123"));
    QVERIFY(f->editor().ssnCopyArmed());
    f->type(f->c().txtD[5], QStringLiteral("9"));
    // The code-set text is replaced by the digits of the SSN, "9".
    QCOMPARE(f->c().txtD[9]->text(), QStringLiteral("9"));
}

// --- Unsaved changes and typed numbers ------------------------------------

void TestEditor::unsavedChangesOnEdit_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("action");
    // "sets" says whether the edit is expected to set the unsaved-changes flag.
    QTest::addColumn<bool>("sets");
    // Controls without rules of their own: every user edit marks the change.
    QTest::newRow("medical class picked") << "cmbMC"
                                          << "pick" << true;
    QTest::newRow("medical class typed") << "cmbMC"
                                         << "type" << true;
    QTest::newRow("hair picked") << "cmbHair"
                                 << "pick" << true;
    QTest::newRow("hair typed") << "cmbHair"
                                << "type" << true;
    QTest::newRow("eyes picked") << "cmbEyes"
                                 << "pick" << true;
    QTest::newRow("eyes typed") << "cmbEyes"
                                << "type" << true;
    QTest::newRow("grade picked") << "cmbGradePC"
                                  << "pick" << true;
    QTest::newRow("grade typed") << "cmbGradePC"
                                 << "type" << true;
    QTest::newRow("service typed") << "cmbService"
                                   << "type" << true;
    QTest::newRow("nationality text") << "txtNationality"
                                      << "type" << true;
    QTest::newRow("reissuance text") << "txtSomeCertificate"
                                     << "type" << true;
    QTest::newRow("other text") << "txtOther"
                                << "type" << true;
    // One row per optCFI option 0 to 3 and per chkCurriculum box 0 to 2, each named after its
    // control.
    for (int i = 0; i < 4; ++i)
        QTest::newRow(qPrintable(QStringLiteral("optCFI(%1)").arg(i)))
            << QStringLiteral("optCFI(%1)").arg(i) << "click" << true;
    for (int i = 0; i < 3; ++i)
        QTest::newRow(qPrintable(QStringLiteral("chkCurriculum(%1)").arg(i)))
            << QStringLiteral("chkCurriculum(%1)").arg(i) << "click" << true;
    // Each date box gets a row named after it.
    for (const char* date : {"gtDOB", "gtPCdate", "gtDateFinalConviction", "gtMCdate", "gtDateGraduated"})
        QTest::newRow(date) << date << "type" << true;
    // Controls with rules, for comparison.
    QTest::newRow("text box") << "txtD(3)"
                              << "type" << true;
    QTest::newRow("date rated") << "gtRatedDate"
                                << "type" << true;
    // Not part of the application.
    QTest::newRow("title") << "txtTitle"
                           << "type" << false;
    QTest::newRow("signature date option") << "chkSignature"
                                           << "click" << false;
}

void TestEditor::unsavedChangesOnEdit()
{
    QFETCH(QString, name);
    QFETCH(QString, action);
    QFETCH(bool, sets);
    // Open what the control needs to be reachable.
    f->click(f->c().optPc[0]);
    f->click(f->c().optMC[0]);
    f->click(f->c().optDrugs[0]);
    f->click(f->c().optNationality[1]);
    f->click(cert(12));
    f->click(cert(17));
    f->click(cert(18));
    if (name.startsWith(QLatin1String("chkCurriculum")))
        f->click(f->c().optBasis[4]);
    if (name == QLatin1String("gtDateGraduated"))
        f->click(f->c().optBasis[2]);
    if (name == QLatin1String("cmbService") || name == QLatin1String("gtRatedDate"))
        f->click(f->c().optBasis[1]);
    if (name == QLatin1String("optCFI(3)"))
        f->click(f->c().optCFI[0]); // so that the click below changes the choice
    // Cleared after the setup clicks, which may set it themselves, so only the edit below counts.
    f->session().unsavedChanges = false;

    QWidget* w = f->control(name);
    if (action == QLatin1String("click"))
        f->click(qobject_cast<QAbstractButton*>(w));
    else if (action == QLatin1String("pick"))
        f->pickNext(qobject_cast<QComboBox*>(w));
    else
        f->type(w, QStringLiteral("1"));
    QCOMPARE(f->session().unsavedChanges, sets);
}

void TestEditor::typedNumbers_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    // Hours boxes keep digits and one decimal point: "1,200" loses its comma and "1.2.3" keeps
    // only its first point, giving "1.23".
    QTest::newRow("hours with a thousands comma") << "txtH(0)"
                                                  << "1,200"
                                                  << "1200";
    QTest::newRow("hours with a decimal point") << "txtH(0)"
                                                << "12.5"
                                                << "12.5";
    QTest::newRow("hours with two points") << "txtH(1)"
                                           << "1.2.3"
                                           << "1.23";
    QTest::newRow("hours with letters") << "txtH(63)"
                                        << "12h"
                                        << "12";
    // Minus signs and letters are dropped, so "-3" gives "3" and "1e99" gives "199".
    QTest::newRow("hours with a minus") << "txtH(42)"
                                        << "-3"
                                        << "3";
    QTest::newRow("hours with an exponent") << "txtH(30)"
                                            << "1e99"
                                            << "199";
    // At most 7 characters are kept: "123456789" becomes "1234567".
    QTest::newRow("hours limited to 7") << "txtH(59)"
                                        << "123456789"
                                        << "1234567";
    // Height and weight boxes keep digits only: "5'10" gives "510" and "6.5" gives "65".
    QTest::newRow("height in feet and inches") << "txtD(7)"
                                               << "5'10"
                                               << "510";
    QTest::newRow("height with letters") << "txtD(7)"
                                         << "6ft"
                                         << "6";
    QTest::newRow("height with a point") << "txtD(7)"
                                         << "6.5"
                                         << "65";
    // Letters alone leave the weight box empty.
    QTest::newRow("weight with letters") << "txtD(8)"
                                         << "abc"
                                         << "";
    QTest::newRow("weight with a comma") << "txtD(8)"
                                         << "1,85"
                                         << "185";
}

void TestEditor::typedNumbers()
{
    QFETCH(QString, name);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    auto* box = qobject_cast<QLineEdit*>(f->control(name));
    // Emptied first so that the typed text is the box's whole content.
    f->erase(box);
    f->type(box, typed);
    QCOMPARE(box->text(), shown);
}

void TestEditor::hoursBoxSelectsOnFocus()
{
    QLineEdit* box = f->c().txtH[9];
    box->setText(QStringLiteral("42"));
    f->reveal(box);
    // The click lands near the right edge, where it would only place the cursor, so a full
    // selection shows the box selects everything on focus.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->width() - 4, box->height() / 2));
    // QTRY_COMPARE retries for a while, so the selection may come from an event handled after the
    // click.
    QTRY_COMPARE(box->selectedText(), QStringLiteral("42"));
    QTest::keyClicks(box, QStringLiteral("7"));
    // The selected "42" is replaced by the typed key rather than added to.
    QCOMPARE(box->text(), QStringLiteral("7"));
}

void TestEditor::pilotTimeHelp()
{
    // Records the message box requests made while it lives, so the test reads them instead of a
    // dialog appearing.
    velarin::test::RecordingMessageBox messages;
    f->click(f->c().Command7);
    // The Command7 click makes one request, an information box captioned "8710-1"; only the start
    // of its text is checked.
    QCOMPARE(messages.requests().size(), 1);
    QCOMPARE(messages.last().caption, QStringLiteral("8710-1"));
    QCOMPARE(messages.last().icon, MessageBox::Icon::Information);
    QVERIFY(messages.last().text.startsWith(QStringLiteral("The minimum pilot experience required")));
}

// QTEST_MAIN supplies main and runs every test slot; the moc include is needed because the
// Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(TestEditor)
#include "tst_editor.moc"
