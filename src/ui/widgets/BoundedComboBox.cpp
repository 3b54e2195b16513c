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
    // Under the box, moved left as far as needed to end where the window
    // ends, and kept on its screen.
    const int windowRight = window()->mapToGlobal(QPoint(window()->width(), 0)).x();
    int left = std::min(mapToGlobal(QPoint(0, 0)).x(), windowRight - limit);
    const QRect screenArea = screen()->availableGeometry();
    left = std::clamp(left, screenArea.left(), std::max(screenArea.left(), screenArea.right() + 1 - limit));
    place.moveLeft(left);
    popup->setGeometry(place);
}

} // namespace velarin
