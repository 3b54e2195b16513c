#pragma once

#include "record/cls8710.h"
#include "store/catalogue/StoredApplications.h"
#include "ui/editor/EditorControls.h"
#include "ui/widgets/CompactTabWidget.h"

#include <QPixmap>
#include <QStringList>

#include <memory>

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace velarin {

struct Session;
class ApplicationSaver;
class DateBox;
class EditorBinding;
class HoursCheckDialog;
class LogbookTotals;
namespace HoursCheck {
struct Result;
}

// The tabbed editor of one application (object name "SSTab1"), shown in the
// main window's screen area. It owns every input control of the form; the
// main window owns the navigation around it.
//
// Every control carries its name as objectName ("txtD(9)", "chkCert(17)",
// "gtPCdate"); controls() gives them all by name. Date boxes show and take
// dates as mm/dd/yyyy (DateBox).
//
// The editor handles its own buttons and links: "&Save", the two "Generate
// Side" buttons, the instructions and viewer links and the unit converter
// (implemented in EditorActions.cpp).
class Editor : public CompactTabWidget
{
    Q_OBJECT

public:
    // Builds the tabs and fills the choice lists, taking the extra entries
    // from the configuration file session.ConfigFilePath (which is therefore
    // chosen before the editor is built; see also fillChoiceLists).
    explicit Editor(Session& session, QWidget* parent = nullptr);
    ~Editor() override;

    // Tab indices.
    enum Tab { Intro = 0, Personal, Rating, PilotCert, Medical, AppBasis, FlightRecord, PrintSave };

    // Shows the editor's first tab and the first hours tab.
    void showFirstTabs();
    // Selects "Print/Save" and puts the focus in the title box.
    void focusTitle();

    // Empties every field to its default (the signature-date option is kept);
    // the application is a new one, opened from no stored copy.
    void ResetAllFields();
    // Puts names into the last, first and middle name boxes.
    void setApplicantNames(const QString& last, const QString& first, const QString& middle);
    // Fills every field from the stored application `title` of applicant `uid`
    // and remembers the stored copy it came from; returns false when there
    // is none (deleted meanwhile), the fields then holding a fresh record's
    // values. Sets the state of the social-security-number copy from the
    // certificate number. Throws DbError.
    bool Load8710(qint32 uid, const QString& title);
    // Collects every field into a fresh record.
    cls8710 collectRecord() const;
    // Collects every field into a fresh record and stores it as applicant
    // `uid`'s application `title` when what is stored under the title is what
    // `expected` names (StoredApplications::save). Throws DbError.
    SaveOutcome Save8710(qint32 uid, const QString& title, const SaveExpectation& expected);
    // Applies the enabling rules and, while the title-origin marker is "0",
    // writes the automatic title. Sets the unsaved-changes flag.
    void CheckEnableds();
    // Re-arms the copy of the social security number's digits into the pilot
    // certificate number.
    void armSsnCopy();
    bool ssnCopyArmed() const { return m_ssnArmed; }

    // The title box and its origin marker ("0" automatic, "1" user's own).
    QString title() const;
    void setTitle(const QString& title);
    QString titleOrigin() const;
    void setTitleOrigin(const QString& marker);

    // Fills the five choice lists: the built-in entries, then the numbered
    // entries of the configuration file's "Service" and "GradePC" sections.
    // Run by the constructor; the main window may run it again once if it
    // chooses the configuration file after building the editor.
    void fillChoiceLists(const QString& configFile);

    // Every control, by name.
    const EditorControls& controls() const { return m_c; }

    // Controls with actions of their own.
    QPushButton* saveButton() const { return m_c.cmdSave; }
    QPushButton* generateSide1Button() const { return m_c.Command4[0]; }
    QPushButton* generateSide2Button() const { return m_c.Command4[2]; }
    QCheckBox* signatureOption() const { return m_c.chkSignature; }
    // Links (LinkLabel::clicked): the instructions document, the viewer's
    // download page.
    LinkLabel* instructionsLink() const { return m_c.Label8; }
    LinkLabel* viewerLink() const { return m_c.LinkAcrobat; }
    QPushButton* unitConverterButton() const { return m_c.Command3; }
    // "Import from Logbook…" on the Flight Record tab.
    QPushButton* importLogbookButton() const { return m_c.cmdImportLogbook; }
    // "Check Hours" on the Flight Record tab, the hours check's line on
    // "Print/Save" (LinkLabel::clicked shows the findings) and the dialog of
    // the findings (null before the first check).
    QPushButton* checkHoursButton() const { return m_c.cmdCheckHours; }
    LinkLabel* hoursCheckLine() const { return m_c.lblHoursCheck; }
    HoursCheckDialog* hoursCheckDialog() const { return m_hoursCheck.get(); }
    QLineEdit* heightBox() const { return m_c.txtD[7]; }
    QLineEdit* weightBox() const { return m_c.txtD[8]; }
    QLineEdit* titleBox() const { return m_c.txtTitle; }

    // Save and side 1 stop while a date box whose date counts holds
    // something that is not a date: the message names the boxes ("Tab:
    // label", one a line) and says `stopped`.
    static QString notADateMessage(const QStringList& boxes, const QString& stopped);
    // A date box as the user finds it: "Personal: Date of Birth".
    QString dateBoxName(const DateBox* box) const;

    // The picture behind the unit converter (the main window's dialog
    // background); none leaves the converter plain white.
    void setDialogBackground(const QPixmap& picture) { m_dialogBackground = picture; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

    Session& m_session;

private:
    void connectHandlers();
    void connectActions();
    // "&Save": stores the application under the title (ApplicationSaver).
    void cmdSave_Click();
    // "Generate Side &1" (0) and "Generate Side &2" (2).
    void Command4_Click(int index);
    // The instructions document; the viewer's download page.
    void Label8_Click();
    void LinkAcrobat_Click();
    // "Unit Conversion Helper": the converter, modal.
    void Command3_Click();
    // True when every date that counts can be read; otherwise the user is
    // told which boxes do not hold a date (`stopped` says what did not
    // happen) and taken to the first of them.
    bool datesReadable(const QString& stopped);
    // "Import from Logbook…": a file, its preview, then the Flight Record
    // filled (EditorLogbookImport.cpp).
    void importLogbook_Click();
    // Puts the totals into the hours boxes (a box the logbook gives no value
    // emptied), asking first when a box holds hours; shows the filled page.
    // False when the user kept the boxes as they were.
    bool fillFlightRecord(const LogbookTotals& totals);
    // "Check Hours": the findings of the values in the editor now, in the
    // dialog; a finding chosen there puts the cursor in its hours box
    // (EditorHoursCheck.cpp). Neither changes a value.
    void checkHours_Click();
    void goToHoursBox(const QString& member);
    // Writes the line on "Print/Save": of the values in the editor now, or
    // of a check just made of them.
    void refreshHoursCheckLine();
    void showHoursCheckLine(const HoursCheck::Result& result);
    // A converted value put into the height or weight box, as typed.
    void insertConverted(QLineEdit* box, const QString& value);
    void setInputRules();
    void markChanged();
    void onCertClicked(int index);
    void onSsnChanged();
    QString automaticTitle() const;

    EditorControls m_c;
    std::unique_ptr<EditorBinding> m_binding;
    std::unique_ptr<ApplicationSaver> m_saver;
    QPixmap m_dialogBackground;
    // The findings' window, kept above the editor; placed beside it where
    // the screen has room.
    std::unique_ptr<HoursCheckDialog> m_hoursCheck;
    bool m_ssnArmed = true;
};

} // namespace velarin
