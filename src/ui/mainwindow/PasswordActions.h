#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace velarin {

class DatabaseKey;
struct Session;

// The password of the local database as the "&Data Backup" notice offers
// it: protect the data with a password, change it, remove it (back to the
// installation's shared key), and forget the key kept on this computer. Each
// change makes a backup first and re-keys the database all or nothing
// (Rekey); the user is told which password opens the data afterwards.
class PasswordActions
{
public:
    struct Hooks
    {
        // A backup of the data as it is, made before the key changes; returns
        // its path. Throws BackupError.
        std::function<QString()> backUp;
        // No database is open any more; the window cannot go on.
        std::function<void()> databaseLost;
    };

    PasswordActions(Session& session, QWidget* window, Hooks hooks);

    // The choices for the password, as the database stands.
    void showChoices();
    // "Protect with a Password": `cancelCaption` is the caption of the
    // dialog's cancel button ("Not Now" in the offer at a first start).
    void protect(const QString& cancelCaption = QStringLiteral("Cancel"));
    void change();
    void remove();
    void forget();

    // Once, at the first start of a new local database: the offer to protect
    // it, which "Not Now", Escape and the close box decline.
    void offerAtFirstStart();

    // The words of the choices and messages, for tests.
    static QString protectedText();
    static QString unprotectedText();
    static QString offerText();

private:
    bool isProtected() const;
    // Whether `password` is the one the data is protected by now (only when
    // it is protected).
    bool isCurrent(const QString& password) const;
    // Asks for the current password until it is right; false when the user
    // cancels.
    bool confirmCurrent(const QString& purpose);
    // The file is keyed with `key` now: the session holds it, and the key
    // kept on this computer for the previous one (under `keyringId`) is
    // forgotten.
    void keyedWith(const DatabaseKey& key, const QString& keyringId);
    // Re-keys the database to `key` after a backup; true when done.
    bool rekey(const DatabaseKey& key, const QString& done);

    Session& m_session;
    QWidget* m_window;
    Hooks m_hooks;
};

} // namespace velarin
