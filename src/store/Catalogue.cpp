#include "store/Catalogue.h"

#include "store/Database.h"
#include "store/Statement.h"
#include "store/Transaction.h"
#include "util/TextUtil.h"

namespace velarin::Catalogue {

namespace {

QList<MemberRow> readMembers(Statement& st)
{
    QList<MemberRow> rows;
    while (st.step())
        rows.append(MemberRow{TrimBlanks(st.text(0)), TrimBlanks(st.text(1)), qint32(st.int64(2))});
    return rows;
}

} // namespace

QList<GroupRow> groups(Database& db)
{
    Statement st = db.prepare(QStringLiteral("SELECT GROUPTITLE, GROUPID FROM GROUPS ORDER BY GROUPTITLE, GROUPID;"));
    QList<GroupRow> rows;
    while (st.step())
        rows.append(GroupRow{st.text(0), qint32(st.int64(1))});
    return rows;
}

QList<MemberRow> membersOfGroup(Database& db, qint32 groupId)
{
    Statement st = db.prepare(QStringLiteral(
        "SELECT USERS.FirstName, USERS.LastName, USERS.UserID "
        "FROM GROUPS INNER JOIN USERS ON GROUPS.GROUPID = USERS.GroupID "
        "WHERE GROUPS.GROUPID = ? ORDER BY USERS.LastName, USERS.UserID;"));
    st.bind(1, int(groupId));
    return readMembers(st);
}

QList<MemberRow> allMembers(Database& db)
{
    Statement st = db.prepare(QStringLiteral(
        "SELECT USERS.FirstName, USERS.LastName, USERS.UserID "
        "FROM GROUPS INNER JOIN USERS ON GROUPS.GROUPID = USERS.GroupID "
        "ORDER BY USERS.LastName, USERS.UserID;"));
    return readMembers(st);
}

bool groupExists(Database& db, const QString& title)
{
    Statement st = db.prepare(QStringLiteral("SELECT * FROM GROUPS WHERE GROUPTITLE = ?;"));
    st.bind(1, TrimBlanks(title));
    return st.step();
}

qint32 addGroup(Database& db, const QString& title)
{
    Statement st = db.prepare(QStringLiteral("INSERT INTO GROUPS (GROUPTITLE) VALUES (?);"));
    st.bind(1, TrimBlanks(title)).run();
    return qint32(db.lastInsertRowId());
}

qint32 addApplicant(Database& db, const QString& firstName, const QString& middleName, const QString& lastName,
                    qint32 groupId)
{
    Statement st = db.prepare(
        QStringLiteral("INSERT INTO USERS (FirstName, MiddleName, LastName, GroupID) VALUES (?, ?, ?, ?);"));
    st.bind(1, TrimBlanks(firstName)).bind(2, TrimBlanks(middleName)).bind(3, TrimBlanks(lastName));
    st.bind(4, int(groupId)).run();
    return qint32(db.lastInsertRowId());
}

void moveApplicant(Database& db, qint32 userId, qint32 groupId)
{
    Statement st = db.prepare(QStringLiteral("UPDATE USERS SET GROUPID = ? WHERE USERID = ?;"));
    st.bind(1, int(groupId)).bind(2, int(userId)).run();
}

void deleteApplicant(Database& db, qint32 userId)
{
    Transaction tx(db);
    db.prepare(QStringLiteral("DELETE FROM \"8710DATA\" WHERE USERID = ?;")).bind(1, int(userId)).run();
    db.prepare(QStringLiteral("DELETE FROM USERS WHERE USERID = ?;")).bind(1, int(userId)).run();
    tx.commit();
}

bool groupHasApplicants(Database& db, qint32 groupId)
{
    Statement st = db.prepare(QStringLiteral("SELECT USERID FROM USERS WHERE GROUPID = ?;"));
    st.bind(1, int(groupId));
    return st.step();
}

void deleteGroup(Database& db, qint32 groupId)
{
    db.prepare(QStringLiteral("DELETE FROM GROUPS WHERE GROUPID = ?;")).bind(1, int(groupId)).run();
}

QStringList formTitles(Database& db, qint32 userId)
{
    // rowid breaks ties between saves that carry the same time stamp: a save
    // always appends a new row, so the later save has the larger rowid.
    Statement st = db.prepare(QStringLiteral(
        "SELECT FormName FROM \"8710DATA\" INNER JOIN USERS ON \"8710DATA\".UserID = USERS.UserID "
        "WHERE \"8710DATA\".UserID = ? ORDER BY \"8710DATA\".LastEditedDate, \"8710DATA\".rowid;"));
    st.bind(1, int(userId));
    QStringList titles;
    while (st.step())
        titles.append(st.text(0));
    return titles;
}

std::optional<ApplicantNames> applicant(Database& db, qint32 userId)
{
    Statement st = db.prepare(QStringLiteral("SELECT * FROM USERS WHERE USERID = ?;"));
    st.bind(1, int(userId));
    if (!st.step())
        return std::nullopt;
    return ApplicantNames{st.text(st.columnIndex(QStringLiteral("FirstName"))),
                          st.text(st.columnIndex(QStringLiteral("MiddleName"))),
                          st.text(st.columnIndex(QStringLiteral("LastName"))),
                          qint32(st.int64(st.columnIndex(QStringLiteral("GroupID"))))};
}

bool applicationExists(Database& db, qint32 userId, const QString& title)
{
    Statement st = db.prepare(QStringLiteral("SELECT USERID FROM \"8710DATA\" WHERE FORMNAME = ? AND USERID = ?;"));
    st.bind(1, TrimBlanks(title)).bind(2, int(userId));
    return st.step();
}

} // namespace velarin::Catalogue
