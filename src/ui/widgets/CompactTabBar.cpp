#include "ui/widgets/CompactTabBar.h"

#include <QProxyStyle>

namespace velarin {

namespace {

constexpr int Padding = 10;

// The program's style with less room around a tab's caption, so that the
// caption is drawn in full inside the narrow tabs.
class NarrowTabStyle final : public QProxyStyle
{
public:
    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override
    {
        if (metric == PM_TabBarTabHSpace)
            return Padding - 2;
        if (metric == PM_TabBarTabVSpace)
            return 6;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
};

} // namespace

CompactTabBar::CompactTabBar(QWidget* parent) : QTabBar(parent)
{
    auto* style = new NarrowTabStyle;
    style->setParent(this);
    setStyle(style);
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
