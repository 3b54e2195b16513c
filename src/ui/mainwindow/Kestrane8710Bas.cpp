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
    combo->addItem(allGroups ? AllGroupsEntry : SelectGroupEntry, QVariant::fromValue<qint32>(0));
    for (const GroupRow& row : rows) {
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

bool ListsGroups(const QComboBox* combo) { return combo->count() > 1; }

bool ChooseGroup(QComboBox* combo, qint32 groupId)
{
    const int index = groupId == 0 ? 0 : combo->findData(QVariant::fromValue<qint32>(groupId));
    combo->setCurrentIndex(index < 0 ? 0 : index);
    return index >= 0;
}

QString GroupGoneMessage(const QString& title)
{
    return QStringLiteral("The group '") + title +
           QStringLiteral("' no longer exists in the database: someone may have deleted it in another copy of this "
                          "program. No group is chosen; please choose one from the list.");
}

QString ApplicantGoneMessage(const QString& entry)
{
    return QStringLiteral("The pilot/applicant ") + TrimBlanks(entry).toUpper() +
           QStringLiteral(" no longer exists in the database: someone may have deleted him/her in another copy of "
                          "this program. The list of pilots/applicants has been read again.");
}

QString FormGoneMessage(const QString& entry, const QString& title)
{
    return QStringLiteral("The 8710-1 form '") + title + QStringLiteral("' of ") + TrimBlanks(entry).toUpper() +
           QStringLiteral(" no longer exists in the database: someone may have deleted it in another copy of this "
                          "program. The list of forms has been read again.");
}

} // namespace velarin::Kestrane8710Bas
