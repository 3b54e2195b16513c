#include "ui/mainwindow/MemberListModel.h"

namespace velarin {

void MemberListModel::setRows(QList<MemberRow> rows)
{
    beginResetModel();
    m_rows.swap(rows);
    endResetModel();
}

void MemberListModel::removeEntry(int row)
{
    if (row < 0 || row >= m_rows.size())
        return;
    beginRemoveRows(QModelIndex(), row, row);
    m_rows.removeAt(row);
    endRemoveRows();
}

QString MemberListModel::entryText(int row) const
{
    const MemberRow& r = m_rows.at(row);
    return r.lastName + QStringLiteral(", ") + r.firstName;
}

qint32 MemberListModel::userId(int row) const { return m_rows.at(row).userId; }

int MemberListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_rows.size()); }

QVariant MemberListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return entryText(index.row());
    case Qt::UserRole:
        return QVariant::fromValue<qint32>(m_rows.at(index.row()).userId);
    default:
        return {};
    }
}

} // namespace velarin
