#include "ui/widgets/BoundedComboBox.h"

#include "ui/widgets/ElidingItemDelegate.h"

#include <QAbstractItemView>
#include <QScreen>

#include <algorithm>

namespace velarin {

BoundedComboBox::BoundedComboBox(QWidget* parent) : QComboBox(parent)
{
    setItemDelegate(new ElidingItemDelegate(view()));
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
}

void BoundedComboBox::showPopup()
{
    QComboBox::showPopup();
    QWidget* popup = view()->window();
    if (popup == window() || !popup->isVisible())
        return;
    const int limit = std::max(width(), window()->width());
    if (popup->width() <= limit)
        return;
    QRect place = popup->geometry();
    place.setWidth(limit);
    // Under the box again, kept on its screen.
    const QRect screenArea = screen()->availableGeometry();
    const int left = mapToGlobal(QPoint(0, 0)).x();
    place.moveLeft(std::clamp(left, screenArea.left(), std::max(screenArea.left(), screenArea.right() + 1 - limit)));
    popup->setGeometry(place);
}

} // namespace velarin
