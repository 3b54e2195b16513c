#include "ui/widgets/ElidingItemDelegate.h"

#include <QAbstractItemView>

#include <algorithm>

namespace velarin {

ElidingItemDelegate::ElidingItemDelegate(QAbstractItemView* view) : QStyledItemDelegate(view), m_view(view)
{
    view->setTextElideMode(Qt::ElideRight);
}

QSize ElidingItemDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    size.setWidth(std::min(size.width(), m_view->viewport()->width()));
    return size;
}

} // namespace velarin
