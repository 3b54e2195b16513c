#include "support/StoreSnapshot.h"
#include "support/StoreRecord.h"

#include "record/cls8710.h"
#include "store/engine/Database.h"
#include "store/engine/Statement.h"
#include "support/RecordSamples.h"

namespace velarin::test {

StoreSnapshot StoreSnapshot::take(Database& db)
{
    StoreSnapshot s;
    if (db.isServer()) {
        // The server checks its own pages; what it holds is read below.
        s.m_integrity = QStringLiteral("ok");
    } else {
        Statement check = db.prepare(QStringLiteral("PRAGMA integrity_check;"));
        QStringList verdict;
        while (check.step())
            verdict.append(check.text(0));
        s.m_integrity = verdict.join(u'\n');
    }
    {
        Statement orphans = db.prepare(
            QStringLiteral("SELECT count(*) FROM \"8710DATA\" WHERE UserID NOT IN (SELECT UserID FROM USERS);"));
        s.m_orphans = orphans.step() ? int(orphans.int64(0)) : -1;
    }
    {
        Statement users =
            db.prepare(QStringLiteral("SELECT UserID, FirstName, MiddleName, LastName, GroupID FROM USERS "
                                      "ORDER BY UserID;"));
        while (users.step())
            s.m_applicants.append(QStringLiteral("%1|%2|%3|%4|%5")
                                      .arg(users.int64(0))
                                      .arg(users.text(1), users.text(2), users.text(3))
                                      .arg(users.int64(4)));
    }
    {
        Statement groups = db.prepare(QStringLiteral("SELECT GROUPID, GROUPTITLE FROM GROUPS ORDER BY GROUPID;"));
        while (groups.step())
            s.m_groups.append(QStringLiteral("%1|%2").arg(groups.int64(0)).arg(groups.text(1)));
    }
    Statement rows =
        db.prepare(QStringLiteral("SELECT UserID, FormName FROM \"8710DATA\" ORDER BY %1;").arg(db.saveNumberColumn()));
    while (rows.step()) {
        ++s.m_rows;
        Application a;
        a.userId = qint32(rows.int64(0));
        a.title = rows.text(1);
        const Key key{a.userId, titleKey(a.title)};
        if (s.m_applications.contains(key)) {
            s.m_duplicates.append(QStringLiteral("%1 %2").arg(a.userId).arg(a.title));
            continue;
        }
        cls8710 record;
        qint32 uid = a.userId;
        if (!test::loadRecord(db, record, uid, a.title))
            a.digest = "not found by Load";
        else
            a.digest = recordDigest(record);
        s.m_applications.insert(key, a);
    }
    return s;
}

QStringList StoreSnapshot::describe(const QMap<Key, Application>& applications)
{
    QStringList out;
    for (const Application& a : applications)
        out.append(QStringLiteral("%1 %2 %3").arg(a.userId).arg(QString::fromLatin1(a.digest), a.title));
    return out;
}

} // namespace velarin::test
