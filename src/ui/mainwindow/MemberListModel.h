#pragma once

#include "store/catalogue/Roster.h"

#include <QAbstractListModel>

namespace velarin {

// The entries of the applicant list: "LastName, FirstName" for display, the
// applicant's identifier under Qt::UserRole. Holds the rows as read, so a
// refill of thousands of applicants costs one swap rather than an object per
// entry.
class MemberListModel : public QAbstractListModel
{
    Q_OBJECT

public:
    using QAbstractListModel::QAbstractListModel;

    // Replaces every entry.
    void setRows(QList<MemberRow> rows);
    void removeEntry(int row);

    QString entryText(int row) const;
    qint32 userId(int row) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    QList<MemberRow> m_rows;
};

} // namespace velarin
