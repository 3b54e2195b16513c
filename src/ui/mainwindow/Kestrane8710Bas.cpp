#include "ui/mainwindow/Kestrane8710Bas.h"

#include "store/catalogue/Roster.h"
#include "util/TextUtil.h"

#include <QComboBox>
#include <QSignalBlocker>

namespace velarin::Kestrane8710Bas {

void FillGroupList(QComboBox* combo, Database& db, bool allGroups)
{
    const QList<GroupRow> rows = Roster::groups(db);
    const QSignalBlocker blocker(combo);
    combo->clear();
    GroupsExist = false;
    combo->addItem(allGroups ? AllGroupsEntry : SelectGroupEntry, QVariant::fromValue<qint32>(0));
    for (const GroupRow& row : rows) {
        GroupsExist = true;
        combo->addItem(TrimBlanks(row.title), QVariant::fromValue<qint32>(row.id));
    }
    combo->setCurrentIndex(0);
}

qint32 GroupIdAt(const QComboBox* combo, int index)
{
    if (index < 0 || index >= combo->count())
        return 0;
    return combo->itemData(index).value<qint32>();
}

} // namespace velarin::Kestrane8710Bas
