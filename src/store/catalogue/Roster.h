#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace velarin {

class Database;

struct GroupRow
{
    QString title;
    qint32 id = 0;
};

struct MemberRow
{
    QString firstName;
    QString lastName;
    qint32 userId = 0;
};

struct ApplicantNames
{
    QString firstName;
    QString middleName;
    QString lastName;
    qint32 groupId = 0;
};

} // namespace velarin

// The rows hold only implicitly shared strings and integers, so lists of them
// may grow by moving their memory: the list of all applicants is long.
Q_DECLARE_TYPEINFO(velarin::GroupRow, Q_RELOCATABLE_TYPE);
Q_DECLARE_TYPEINFO(velarin::MemberRow, Q_RELOCATABLE_TYPE);

namespace velarin {

// The school's roster: the groups and the applicants in them (tables GROUPS
// and USERS), one function per statement or transaction the program runs on
// them. Text values are trimmed of blanks and travel as bound parameters;
// group names compare without regard to letter case (the local file folds
// the letters A to Z only: "Ü" and "ü" differ there; on a server every
// alphabet's letters fold). A check and the change that depends on it run in
// one transaction, so another desk's change in between cannot slip through.
// Every function throws DbError with the engine's message when the engine
// rejects a statement.
namespace Roster {

// All groups, by title.
QList<GroupRow> groups(Database& db);
// Applicants of one group, by last name.
QList<MemberRow> membersOfGroup(Database& db, qint32 groupId);
// Applicants of every group, by last name (an applicant whose group row is
// missing is not listed).
QList<MemberRow> allMembers(Database& db);
// Does a group with this title exist?
bool groupExists(Database& db, const QString& title);
// Adds a group; returns its GROUPID. Throws DbError (kind Duplicate) when a
// group of that title exists after all (added at another desk meanwhile).
qint32 addGroup(Database& db, const QString& title);
// Adds an applicant to a group; returns its UserID. Throws DbError when the
// group no longer exists.
qint32 addApplicant(Database& db, const QString& firstName, const QString& middleName, const QString& lastName,
                    qint32 groupId);
// Moves an applicant to another group. Throws DbError when that group no
// longer exists.
void moveApplicant(Database& db, qint32 userId, qint32 groupId);
// Deletes an applicant's stored applications, then the applicant, in one
// transaction.
void deleteApplicant(Database& db, qint32 userId);
// Does the group have applicants?
bool groupHasApplicants(Database& db, qint32 groupId);
// Deletes the group when it has no applicants, checking and deleting in one
// transaction; returns false (and deletes nothing) when it has some.
bool deleteGroupIfEmpty(Database& db, qint32 groupId);
// The applicant's stored names; nothing when there is no such applicant.
std::optional<ApplicantNames> applicant(Database& db, qint32 userId);

} // namespace Roster

} // namespace velarin
