#pragma once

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
    // title, in one transaction. Throws DbError.
    using Store = std::function<void(qint32 uid, const QString& title)>;

    enum class Outcome {
        NoTitle,  // the title is empty: the user was asked for one
        Declined, // the user chose not to overwrite the stored application
        Saved,    // stored; the unsaved-changes flag is clear
        Failed,   // the database failed; the user was told why
    };

    ApplicationSaver(Session& session, Store store);

    // The whole click: title check, search, overwrite question, storing under
    // the hourglass, flag cleared, confirmation. Messages appear over
    // `parent`. Never throws.
    Outcome save(const QString& titleText, QWidget* parent);

    static QString noTitleMessage();
    // `banner` is the applicant banner as shown (blanks around it).
    static QString overwriteQuestion(const QString& banner, const QString& title);
    static QString savedMessage(const QString& title);
    static QString failureMessage(const QString& engineMessage);

private:
    static DatabaseFailure failure();

    bool exists(const QString& title);

    Session& m_session;
    Store m_store;
};

} // namespace velarin
