#include "ui/CompactTabBar.h"

namespace velarin {

namespace {
constexpr int Padding = 10;
}

CompactTabBar::CompactTabBar(QWidget* parent) : QTabBar(parent)
{
    setUsesScrollButtons(false);
    setElideMode(Qt::ElideNone);
    setExpanding(false);
    setDrawBase(true);
}

void CompactTabBar::setRowWidth(int width)
{
    m_rowWidth = width;
    // Setting the elide mode is the public way to have the tabs laid out anew.
    setElideMode(Qt::ElideNone);
    updateGeometry();
}

int CompactTabBar::captionWidth(int index) const
{
    return fontMetrics().horizontalAdvance(QString(tabText(index)).remove(u'&')) + Padding;
}

QSize CompactTabBar::tabSizeHint(int index) const
{
    const int height = fontMetrics().height() + 10;
    int total = 0;
    for (int i = 0; i < count(); ++i)
        total += captionWidth(i);
    int width = captionWidth(index);
    const int spare = m_rowWidth - total;
    if (spare > 0 && count() > 0) {
        // Share the spare width; the first tabs take the remainder.
        width += spare / count() + (index < spare % count() ? 1 : 0);
    }
    return {width, height};
}

QSize CompactTabBar::minimumTabSizeHint(int index) const { return tabSizeHint(index); }

} // namespace velarin
