#include "ui/editor/ApplicationSaver.h"

#include "store/Catalogue.h"
#include "store/DbError.h"
#include "ui/ApplicantBanner.h"
#include "ui/DatabaseAction.h"
#include "ui/Session.h"
#include "ui/platform/MessageBox.h"
#include "ui/widgets/BusyCursor.h"
#include "util/TextUtil.h"


namespace velarin {

ApplicationSaver::ApplicationSaver(Session& session, Store store) : m_session(session), m_store(std::move(store)) {}

QString ApplicationSaver::noTitleMessage()
{
    return QStringLiteral("Please enter a title for this form before attempting to save it.  This title will not "
                          "appear anywhere on the printed form.");
}

QString ApplicationSaver::overwriteQuestion(const QString& banner, const QString& title)
{
    return QStringLiteral("An 8710 form for ") + TrimBlanks(banner).toUpper() + QStringLiteral(" with the title '") +
           title + QStringLiteral("' already exists in the database.") + QStringLiteral("\n\n") +
           QStringLiteral("Do you want to overwrite the one in the database with this new one?");
}

QString ApplicationSaver::savedMessage(const QString& title)
{
    return QStringLiteral("Form 8710-1 Successfully saved as '") + title + QStringLiteral("'");
}

DatabaseFailure ApplicationSaver::failure() { return {.lead = QStringLiteral("This 8710-1 form could not be saved.")}; }

QString ApplicationSaver::failureMessage(const QString& engineMessage) { return failure().message(engineMessage); }

bool ApplicationSaver::exists(const QString& title)
{
    if (!m_session.hasDatabase())
        throw DbError(0, QStringLiteral("No database is open."));
    return Catalogue::applicationExists(m_session.db(), m_session.CurrentUserID, title);
}

ApplicationSaver::Outcome ApplicationSaver::save(const QString& titleText, QWidget* parent)
{
    const QString title = TrimBlanks(titleText);
    if (title.isEmpty()) {
        MessageBox::show(parent, MessageBox::Icon::Exclamation, noTitleMessage());
        return Outcome::NoTitle;
    }

    bool declined = false;
    // The hourglass is gone before any message shows.
    const bool ranThrough = RunDatabaseAction(
        parent,
        [&] {
            if (exists(title)) {
                const QString banner = ApplicantBanner(m_session.ApplicantLastName, m_session.ApplicantFirstName,
                                                       m_session.ApplicantMiddleName);
                if (MessageBox::question(parent, MessageBox::Icon::Exclamation, overwriteQuestion(banner, title),
                                         MessageBox::Yes | MessageBox::No, MessageBox::No) != MessageBox::Yes) {
                    declined = true;
                    return;
                }
            }
            BusyCursor busy;
            m_store(m_session.CurrentUserID, title);
        },
        failure());
    if (!ranThrough)
        return Outcome::Failed;
    if (declined)
        return Outcome::Declined;

    m_session.unsavedChanges = false;
    MessageBox::show(parent, MessageBox::Icon::Information, savedMessage(title));
    return Outcome::Saved;
}

} // namespace velarin
