#pragma once

#include <QString>

class QComboBox;

namespace velarin {

class Database;

// Procedures shared by the main window and its group dialogs.
namespace Kestrane8710Bas {

// First entry of the main window's group list; choosing it lists everyone.
inline const QString AllGroupsEntry = QStringLiteral("(all groups)");
// First entry of the dialogs' group lists.
inline const QString SelectGroupEntry = QStringLiteral("(select a group)");

// Fills `combo` with its first entry ("(all groups)" when `allGroups`, else
// "(select a group)", identifier 0) and every group by title, each entry
// carrying its group identifier, then chooses the first entry. The groups are
// read before the list is touched: when the database fails, the list stays
// as it was and DbError is thrown.
void FillGroupList(QComboBox* combo, Database& db, bool allGroups);

// The group identifier carried by entry `index` of a list FillGroupList filled.
qint32 GroupIdAt(const QComboBox* combo, int index);

// True when a list FillGroupList filled holds at least one group.
bool ListsGroups(const QComboBox* combo);

// Chooses the entry of group `groupId` in a list FillGroupList filled, or the
// first entry for 0. When no entry carries `groupId` (the group was deleted,
// at another desk) the first entry is chosen and false returned.
bool ChooseGroup(QComboBox* combo, qint32 groupId);

// Told when a dialog cannot preselect the group `title` chosen in the main
// window because it no longer exists.
QString GroupGoneMessage(const QString& title);
// Told when the applicant listed as `entry` ("Last, First") or the stored
// application `title` of that applicant is opened after it was deleted.
QString ApplicantGoneMessage(const QString& entry);
QString FormGoneMessage(const QString& entry, const QString& title);

} // namespace Kestrane8710Bas

} // namespace velarin
