#pragma once

#include <QByteArray>
#include <QMap>
#include <QPair>
#include <QString>
#include <QStringList>

namespace velarin {
class Database;
}

namespace velarin::test {

// What a database holds, as the program reads it back: the engine's
// integrity verdict and every stored application with a digest of its
// record (loaded through StoredApplications::load).
class StoreSnapshot
{
public:
    struct Application
    {
        qint32 userId = 0;
        QString title;     // as stored
        QByteArray digest; // recordDigest of the loaded record
    };
    // (applicant, title with ASCII letters in lower case): one application.
    using Key = QPair<qint32, QString>;

    static StoreSnapshot take(Database& db);

    // "ok" when PRAGMA integrity_check finds nothing wrong (always on a
    // server, which has no such check).
    const QString& integrity() const { return m_integrity; }
    // Stored applications whose applicant no longer exists.
    int orphans() const { return m_orphans; }
    // Every application by key. A key stored twice is in duplicates().
    const QMap<Key, Application>& applications() const { return m_applications; }
    const QStringList& duplicates() const { return m_duplicates; }
    int rowCount() const { return m_rows; }
    // The stored applicants' UserIDs with names, one line each.
    const QStringList& applicants() const { return m_applicants; }
    // The stored groups' GROUPIDs with titles, one line each.
    const QStringList& groups() const { return m_groups; }

    // One line per application, for messages and for passing a snapshot
    // between processes.
    QStringList describe() const { return describe(m_applications); }
    static QStringList describe(const QMap<Key, Application>& applications);

private:
    QString m_integrity;
    QMap<Key, Application> m_applications;
    QStringList m_duplicates;
    QStringList m_applicants;
    QStringList m_groups;
    int m_rows = 0;
    int m_orphans = 0;
};

} // namespace velarin::test
