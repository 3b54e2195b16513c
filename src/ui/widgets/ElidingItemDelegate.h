#pragma once

#include <QStyledItemDelegate>

namespace velarin {

// Draws the entries of a list as the item views do, each on one line no
// wider than the list's visible area: a longer text ends in "…". The model
// keeps the whole text; only its picture is cut.
class ElidingItemDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit ElidingItemDelegate(QAbstractItemView* view);

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    QAbstractItemView* m_view;
};

} // namespace velarin
