#pragma once

#include <QList>
#include <QString>
#include <QStringList>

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

// Every statement the program runs on its database, one function each.
// Text values are trimmed of blanks and travel as bound parameters; titles and
// group names compare without regard to letter case (the engine folds the
// letters A to Z only: "Ü" and "ü" differ). Every function throws
// DbError with the engine's message when the engine rejects the statement.
namespace Catalogue {

// All groups, by title.
QList<GroupRow> groups(Database& db);
// Applicants of one group, by last name.
QList<MemberRow> membersOfGroup(Database& db, qint32 groupId);
// Applicants of every group, by last name (an applicant whose group row is
// missing is not listed).
QList<MemberRow> allMembers(Database& db);
// Does a group with this title exist?
bool groupExists(Database& db, const QString& title);
// Adds a group; returns its GROUPID.
qint32 addGroup(Database& db, const QString& title);
// Adds an applicant; returns its UserID.
qint32 addApplicant(Database& db, const QString& firstName, const QString& middleName, const QString& lastName,
                    qint32 groupId);
// Moves an applicant to another group.
void moveApplicant(Database& db, qint32 userId, qint32 groupId);
// Deletes an applicant's stored applications, then the applicant, in one
// transaction.
void deleteApplicant(Database& db, qint32 userId);
// Does the group still have applicants?
bool groupHasApplicants(Database& db, qint32 groupId);
// Deletes a group.
void deleteGroup(Database& db, qint32 groupId);
// Titles of an applicant's stored applications, least recently written first.
QStringList formTitles(Database& db, qint32 userId);
// The applicant's stored names; nothing when there is no such applicant.
std::optional<ApplicantNames> applicant(Database& db, qint32 userId);
// Does the applicant have a stored application with this title?
bool applicationExists(Database& db, qint32 userId, const QString& title);

} // namespace Catalogue

} // namespace velarin
