#include "ui/editor/ApplicationSaver.h"

#include "store/Catalogue.h"
#include "store/DbError.h"
#include "ui/ApplicantBanner.h"
#include "ui/widgets/BusyCursor.h"
#include "ui/Session.h"
#include "ui/platform/MessageBox.h"
#include "util/TextUtil.h"

#include <exception>
#include <optional>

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

QString ApplicationSaver::failureMessage(const QString& engineMessage)
{
    return QStringLiteral("This 8710-1 form could not be saved.") + QStringLiteral("\n\n") + engineMessage;
}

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

    std::optional<QString> failure;
    try {
        if (exists(title)) {
            const QString banner = ApplicantBanner(m_session.ApplicantLastName, m_session.ApplicantFirstName,
                                                   m_session.ApplicantMiddleName);
            if (MessageBox::question(parent, MessageBox::Icon::Exclamation, overwriteQuestion(banner, title),
                                     MessageBox::Yes | MessageBox::No, MessageBox::No) != MessageBox::Yes)
                return Outcome::Declined;
        }
        BusyCursor busy;
        m_store(m_session.CurrentUserID, title);
    } catch (const DbError& e) {
        failure = e.message();
    } catch (const std::exception& e) {
        failure = QString::fromLocal8Bit(e.what());
    }
    // The hourglass is gone before any message shows.
    if (failure) {
        MessageBox::show(parent, MessageBox::Icon::Critical, failureMessage(*failure));
        return Outcome::Failed;
    }

    m_session.unsavedChanges = false;
    MessageBox::show(parent, MessageBox::Icon::Information, savedMessage(title));
    return Outcome::Saved;
}

} // namespace velarin
