#include "ui/mainwindow/PasswordActions.h"

#include "store/backup/BackupError.h"
#include "store/engine/DatabaseKey.h"
#include "store/engine/PasswordHeader.h"
#include "store/engine/Rekey.h"
#include "store/engine/RekeyError.h"
#include "ui/Session.h"
#include "ui/password/DatabaseUnlock.h"
#include "ui/password/NewPasswordDialog.h"
#include "ui/password/PasswordPrompt.h"
#include "ui/platform/Keyring.h"
#include "ui/platform/MessageBox.h"
#include "ui/widgets/BusyCursor.h"
#include "util/SecretBytes.h"

#include <QDir>

namespace velarin {

namespace {

void wipe(QString& text) { SecretBytes::wipe(text.data(), std::size_t(text.size()) * sizeof(QChar)); }

const QString ForgottenWarning = QStringLiteral(
    "Keep the password safe: a forgotten password cannot be recovered, and without it nobody, not even the "
    "program's makers, can read the data or its backups.");

} // namespace

PasswordActions::PasswordActions(Session& session, QWidget* window, Hooks hooks)
    : m_session(session), m_window(window), m_hooks(std::move(hooks))
{
}

QString PasswordActions::protectedText()
{
    return QStringLiteral("Your data and its backups are protected by a password: without it, the database file "
                          "and every backup made since cannot be read, on this computer or any other.");
}

QString PasswordActions::unprotectedText()
{
    return QStringLiteral("Your data is encrypted with the key every installation of this program shares: anyone "
                          "who copies the database file or a backup can read it with this program. A password of "
                          "your own protects it.");
}

QString PasswordActions::offerText()
{
    return QStringLiteral("This program keeps applicants' personal data (social security numbers, dates of birth, "
                          "certificate numbers). Protect it with a password of your own, so that a copy of the "
                          "database file or of a backup cannot be read without it?\n\nYou can do this later in Data "
                          "Backup.");
}

bool PasswordActions::isProtected() const { return m_session.fileKey.has_value(); }

void PasswordActions::showChoices()
{
    if (!isProtected()) {
        if (MessageBox::showChoices(m_window, MessageBox::Icon::Information, unprotectedText(),
                                    {QStringLiteral("Protect with a &Password\u2026"), QStringLiteral("Cancel")},
                                    1) == 0)
            protect();
        return;
    }
    switch (MessageBox::showChoices(m_window, MessageBox::Icon::Information, protectedText(),
                                    {QStringLiteral("&Change Password\u2026"), QStringLiteral("Re&move Password\u2026"),
                                     QStringLiteral("&Forget on This Computer"), QStringLiteral("Cancel")},
                                    3)) {
    case 0:
        change();
        break;
    case 1:
        remove();
        break;
    case 2:
        forget();
        break;
    default:
        break;
    }
}

void PasswordActions::offerAtFirstStart()
{
    if (isProtected() || m_session.DatabaseFilePath.isEmpty())
        return;
    if (MessageBox::showChoices(m_window, MessageBox::Icon::Question, offerText(),
                                {QStringLiteral("Protect with a &Password\u2026"), QStringLiteral("Not Now")}, 1) == 0)
        protect(QStringLiteral("Not Now"));
}

void PasswordActions::protect(const QString& cancelCaption)
{
    if (isProtected())
        return;
    NewPasswordDialog dialog(QStringLiteral("Protect with a Password"),
                             QStringLiteral("Type a password for your data, twice.\n\n") + ForgottenWarning, false,
                             cancelCaption, m_window);
    if (dialog.exec() != QDialog::Accepted)
        return;
    QString password = dialog.takeNewPassword();
    std::optional<DatabaseKey> key;
    {
        const BusyCursor busy;
        key = DatabaseKey::fromPassword(password, PasswordHeader::fresh());
    }
    wipe(password);
    rekey(*key, QStringLiteral("Your data is now protected by the password. The program asks for it at every start. ") +
                    ForgottenWarning);
}

bool PasswordActions::isCurrent(const QString& password) const
{
    return DatabaseKey::fromPassword(password, *m_session.fileKey->header()).engineKey() ==
           m_session.fileKey->engineKey();
}

bool PasswordActions::confirmCurrent(const QString& purpose)
{
    PasswordPrompt prompt(purpose, false, m_window);
    for (;;) {
        if (prompt.exec() != QDialog::Accepted)
            return false;
        QString password = prompt.takePassword();
        bool right = false;
        {
            const BusyCursor busy;
            right = isCurrent(password);
        }
        wipe(password);
        if (right)
            return true;
        prompt.setError(PasswordPrompt::wrongPasswordText());
    }
}

void PasswordActions::change()
{
    if (!isProtected())
        return;
    NewPasswordDialog dialog(QStringLiteral("Change Password"),
                             QStringLiteral("Type the current password, then the new one twice.\n\n") +
                                 ForgottenWarning,
                             true, QStringLiteral("Cancel"), m_window);
    std::optional<DatabaseKey> key;
    for (;;) {
        if (dialog.exec() != QDialog::Accepted)
            return;
        QString current = dialog.takeCurrentPassword();
        QString password = dialog.takeNewPassword();
        bool right = false;
        {
            const BusyCursor busy;
            right = isCurrent(current);
            if (right)
                key = DatabaseKey::fromPassword(password, PasswordHeader::fresh());
        }
        wipe(current);
        wipe(password);
        if (right)
            break;
        dialog.setError(PasswordPrompt::wrongPasswordText());
    }
    rekey(*key, QStringLiteral("Your data is now protected by the new password; the previous one no longer opens "
                               "it. ") +
                    ForgottenWarning);
}

void PasswordActions::remove()
{
    if (!isProtected())
        return;
    if (!confirmCurrent(QStringLiteral("Type the current password to remove it. Your data is then encrypted with "
                                       "the key every installation of this program shares, as before.")))
        return;
    rekey(m_session.sharedKey(),
          QStringLiteral("The password is removed: the program opens your data without asking. Anyone who copies "
                         "the database file can read it with this program."));
}

void PasswordActions::forget()
{
    const Keyring::Status status = Keyring::instance().forget(DatabaseUnlock::keyringId(m_session.DatabaseFilePath));
    if (status == Keyring::Status::Done)
        MessageBox::show(m_window, MessageBox::Icon::Information,
                         QStringLiteral("This computer no longer keeps the key of your data: the program asks for "
                                        "the password at its next start."));
    else
        MessageBox::show(m_window, MessageBox::Icon::Exclamation,
                         QStringLiteral("The desktop's keyring could not be reached, so nothing was forgotten.\n\n%1")
                             .arg(Keyring::instance().lastError()));
}

void PasswordActions::keyedWith(const DatabaseKey& key, const QString& keyringId)
{
    m_session.fileKey = key.isPassword() ? std::optional<DatabaseKey>(key) : std::nullopt;
    // A key kept for the previous password opens nothing any more.
    Keyring::instance().forget(keyringId);
}

bool PasswordActions::rekey(const DatabaseKey& key, const QString& done)
{
    if (key.isEmpty()) {
        MessageBox::show(m_window, MessageBox::Icon::Exclamation,
                         QStringLiteral("There is not enough memory to derive a key from the password. Nothing was "
                                        "changed."));
        return false;
    }
    QString backup;
    try {
        const BusyCursor busy;
        backup = m_hooks.backUp();
    } catch (const BackupError& e) {
        MessageBox::show(m_window, MessageBox::Icon::Exclamation,
                         QStringLiteral("A backup of your data could not be made first, so nothing was changed: the "
                                        "data opens as before.\n\n%1")
                             .arg(e.message()));
        return false;
    }
    const QString keyringId = DatabaseUnlock::keyringId(m_session.DatabaseFilePath);
    try {
        const BusyCursor busy;
        Rekey::run(m_session.db(), m_session.databaseKey(), key);
    } catch (const RekeyError& e) {
        if (!e.connectionClosed()) {
            MessageBox::show(m_window, MessageBox::Icon::Exclamation, e.message());
            return false;
        }
        m_session.AppDatabase.reset();
        if (e.keyInForce() == RekeyError::KeyInForce::New)
            keyedWith(key, keyringId);
        MessageBox::show(m_window, MessageBox::Icon::Critical, e.message());
        if (m_hooks.databaseLost)
            m_hooks.databaseLost();
        return false;
    }
    keyedWith(key, keyringId);
    MessageBox::show(m_window, MessageBox::Icon::Information,
                     done + QStringLiteral("\n\nYour data as it was before is kept in the backup\n\n%1\n\nwhich, "
                                           "like the backups made before it, opens with the previous password "
                                           "or key. Delete those backups if they must not be read that way.")
                                .arg(QDir::toNativeSeparators(backup)));
    return true;
}

} // namespace velarin
