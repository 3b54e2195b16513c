#pragma once

#include "store/cls8710.h"

#include <QTabWidget>

namespace velarin {

struct Session;

// The tabbed editor of one application (object name "SSTab1"), shown in the
// main window's screen area. It owns every input control of the form; the
// main window owns the navigation around it.
class Editor : public QTabWidget
{
    Q_OBJECT

public:
    explicit Editor(Session& session, QWidget* parent = nullptr);

    // Tab indices.
    enum Tab { Intro = 0, Personal, Rating, PilotCert, Medical, AppBasis, FlightRecord, PrintSave };

    // Shows the editor's first tab and the first hours tab.
    void showFirstTabs();
    // Selects "Print/Save" and puts the focus in the title box.
    void focusTitle();

    // Empties every field to its default (the signature-date option is kept).
    void ResetAllFields();
    // Puts names into the last, first and middle name boxes.
    void setApplicantNames(const QString& last, const QString& first, const QString& middle);
    // Fills every field from the stored application `title` of applicant `uid`.
    void Load8710(qint32 uid, const QString& title);
    // Collects every field into a fresh record.
    cls8710 collect() const;
    // Applies the enabling rules and, while the title-origin marker is "0",
    // writes the automatic title.
    void CheckEnableds();
    // Re-arms the copy of the social security number's digits into the pilot
    // certificate number.
    void armSsnCopy();

    // The title box and its origin marker ("0" automatic, "1" user's own).
    QString title() const;
    void setTitle(const QString& title);
    QString titleOrigin() const;
    void setTitleOrigin(const QString& marker);

protected:
    Session& m_session;
};

} // namespace velarin
