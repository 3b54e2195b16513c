#include "ui/ApplicationSaver.h"

#include "store/DbError.h"
#include "ui/ApplicantBanner.h"
#include "ui/BusyCursor.h"
#include "ui/Session.h"
#include "util/MessageBox.h"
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

QString ApplicationSaver::replacedQuestion(const QString& banner, const QString& title, const QDateTime& savedAt)
{
    return QStringLiteral("An 8710 form for ") + TrimBlanks(banner).toUpper() + QStringLiteral(" with the title '") +
           title + QStringLiteral("' was saved in another copy of this program on ") +
           savedAt.toString(QStringLiteral("MM-dd-yyyy")) + QStringLiteral(" at ") +
           savedAt.toString(QStringLiteral("HH:mm:ss")) +
           QStringLiteral(", while you were working on this one.") + QStringLiteral("\n\n") +
           QStringLiteral("Do you want to overwrite the one in the database with this new one?");
}

QString ApplicationSaver::applicantGoneMessage(const QString& banner)
{
    return QStringLiteral("The pilot/applicant ") + TrimBlanks(banner).toUpper() +
           QStringLiteral(" no longer exists in the database: someone may have deleted him/her in another copy of "
                          "this program. Nothing was saved.");
}

TitleStatus ApplicationSaver::titleStatus(const QString& title)
{
    if (!m_session.hasDatabase())
        throw DbError(0, QStringLiteral("No database is open."));
    return StoredApplications::titleStatus(m_session.db(), m_session.CurrentUserID, title, m_session.editedCopy);
}

ApplicationSaver::Outcome ApplicationSaver::save(const QString& titleText, QWidget* parent)
{
    const QString title = TrimBlanks(titleText);
    if (title.isEmpty()) {
        MessageBox::show(parent, MessageBox::Icon::Exclamation, noTitleMessage());
        return Outcome::NoTitle;
    }
    const QString banner =
        ApplicantBanner(m_session.ApplicantLastName, m_session.ApplicantFirstName, m_session.ApplicantMiddleName);
    const auto overwrite = [&](const QString& question) {
        return MessageBox::show(parent, MessageBox::Icon::Exclamation, question, MessageBox::Yes | MessageBox::No) ==
               MessageBox::Yes;
    };

    std::optional<QString> failure;
    try {
        const TitleStatus status = titleStatus(title);
        SaveExpectation expected = SaveExpectation::nothing();
        if (status.state != TitleStatus::State::Free) {
            const QString question = status.state == TitleStatus::State::ReplacedElsewhere
                                         ? replacedQuestion(banner, title, status.stored.savedAt)
                                         : overwriteQuestion(banner, title);
            if (!overwrite(question))
                return Outcome::Declined;
            expected = SaveExpectation::copy(status.stored.saveNumber);
        }
        for (;;) {
            SaveOutcome outcome;
            {
                BusyCursor busy;
                outcome = m_store(m_session.CurrentUserID, title, expected);
            }
            if (outcome.result == SaveOutcome::Result::Saved) {
                m_session.editedCopy = outcome.copy;
                break;
            }
            if (outcome.result == SaveOutcome::Result::ApplicantGone) {
                failure = applicantGoneMessage(banner);
                break;
            }
            // Saved by another copy of the program while the user answered.
            if (!overwrite(replacedQuestion(banner, title, outcome.copy.savedAt)))
                return Outcome::Declined;
            expected = SaveExpectation::copy(outcome.copy.saveNumber);
        }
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
