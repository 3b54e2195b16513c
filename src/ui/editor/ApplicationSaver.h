#pragma once

#include "store/catalogue/StoredApplications.h"
#include "ui/DatabaseAction.h"

#include <QString>

#include <functional>

class QWidget;

namespace velarin {

struct Session;

// The "&Save" button of the editor: stores the application in the editor as
// the current applicant's application under the title the user gave it,
// asking first when the applicant already has an application of that title
// (titles compare without regard to letter case).
class ApplicationSaver
{
public:
    // Collects the editor into a fresh record and stores it for applicant
    // `uid` under `title`, replacing the applicant's application of that
    // title when it is the one `expected` names, in one transaction
    // (StoredApplications::save). Throws DbError.
    using Store = std::function<SaveOutcome(qint32 uid, const QString& title, const SaveExpectation& expected)>;

    enum class Outcome {
        NoTitle,  // the title is empty: the user was asked for one
        Declined, // the user chose not to overwrite the stored application
        Saved,    // stored; the unsaved-changes flag is clear
        Failed,   // the database failed; the user was told why
    };

    ApplicationSaver(Session& session, Store store);

    // The whole click: title check, search, overwrite question, storing under
    // the hourglass, flag cleared, confirmation. Messages appear over
    // `parent`. Never throws. On a shared database another copy of the
    // program may have saved the title since this one opened or last saved
    // it, or while the user answered: then the question names the time of
    // that save, and nothing is overwritten without a Yes to it (a click or
    // its access key: Enter keeps the other desk's save). An
    // applicant deleted meanwhile is reported; nothing is stored then.
    Outcome save(const QString& titleText, QWidget* parent);

    static QString noTitleMessage();
    // `banner` is the applicant banner as shown (blanks around it).
    static QString overwriteQuestion(const QString& banner, const QString& title);
    // The title was saved by another copy of the program at `savedAt`.
    static QString replacedQuestion(const QString& banner, const QString& title, const QDateTime& savedAt);
    static QString applicantGoneMessage(const QString& banner);
    static QString savedMessage(const QString& title);
    static QString failureMessage(const QString& engineMessage);

private:
    static DatabaseFailure failure();

    TitleStatus titleStatus(const QString& title);

    Session& m_session;
    Store m_store;
};

} // namespace velarin
