#include "ui/editor/ApplicationSaver.h"

#include "store/engine/DbError.h"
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

QString ApplicationSaver::replacedQuestion(const QString& banner, const QString& title, const QDateTime& savedAt)
{
    return QStringLiteral("An 8710 form for ") + TrimBlanks(banner).toUpper() + QStringLiteral(" with the title '") +
           title + QStringLiteral("' was saved in another copy of this program on ") +
           savedAt.toString(QStringLiteral("MM-dd-yyyy")) + QStringLiteral(" at ") +
           savedAt.toString(QStringLiteral("HH:mm:ss")) + QStringLiteral(", while you were working on this one.") +
           QStringLiteral("\n\n") +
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
    // Escape and the close box keep the stored copy. Over another desk's
    // newer save Enter keeps it too: only a click on Yes (or Alt+Y) replaces
    // work the user has not seen.
    const auto overwrite = [&](const QString& question, bool otherDesk) {
        const auto ask = otherDesk ? &MessageBox::carefulQuestion : &MessageBox::question;
        return ask(parent, MessageBox::Icon::Exclamation, question, MessageBox::Yes | MessageBox::No, MessageBox::No,
                   MessageBox::defaultCaption()) == MessageBox::Yes;
    };

    bool declined = false;
    // The hourglass is gone before any message shows.
    const bool ranThrough = RunDatabaseAction(
        parent,
        [&] {
            const TitleStatus status = titleStatus(title);
            SaveExpectation expected = SaveExpectation::nothing();
            if (status.state != TitleStatus::State::Free) {
                const bool otherDesk = status.state == TitleStatus::State::ReplacedElsewhere;
                const QString question = otherDesk ? replacedQuestion(banner, title, status.stored.savedAt)
                                                   : overwriteQuestion(banner, title);
                if (!overwrite(question, otherDesk)) {
                    declined = true;
                    return;
                }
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
                    return;
                }
                if (outcome.result == SaveOutcome::Result::ApplicantGone)
                    throw DbError(0, applicantGoneMessage(banner));
                // Saved by another copy of the program while the user answered.
                if (!overwrite(replacedQuestion(banner, title, outcome.copy.savedAt), true)) {
                    declined = true;
                    return;
                }
                expected = SaveExpectation::copy(outcome.copy.saveNumber);
            }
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
