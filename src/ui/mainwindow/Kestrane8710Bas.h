#pragma once

#include <QString>

class QComboBox;

namespace velarin {

class Database;

// Procedures and state shared by the main window and its group dialogs.
namespace Kestrane8710Bas {

// First entry of the main window's group list; choosing it lists everyone.
inline const QString AllGroupsEntry = QStringLiteral("(all groups)");
// First entry of the dialogs' group lists.
inline const QString SelectGroupEntry = QStringLiteral("(select a group)");

// Set by every FillGroupList: at least one group was listed.
inline bool GroupsExist = false;

// Fills `combo` with its first entry ("(all groups)" when `allGroups`, else
// "(select a group)", identifier 0) and every group by title, each entry
// carrying its group identifier, then chooses the first entry. The groups are
// read before the list is touched: when the database fails, the list and
// GroupsExist stay as they were and DbError is thrown.
void FillGroupList(QComboBox* combo, Database& db, bool allGroups);

// The group identifier carried by entry `index` of a list FillGroupList filled.
qint32 GroupIdAt(const QComboBox* combo, int index);

} // namespace Kestrane8710Bas

} // namespace velarin
