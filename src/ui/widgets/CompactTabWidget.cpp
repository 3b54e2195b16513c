#include "ui/widgets/CompactTabWidget.h"

#include "ui/widgets/CompactTabBar.h"

namespace velarin {

CompactTabWidget::CompactTabWidget(QWidget* parent) : QTabWidget(parent), m_bar(new CompactTabBar(this))
{
    setTabBar(m_bar);
}

void CompactTabWidget::setFixedTabSize(const QSize& size)
{
    setFixedSize(size);
    m_bar->setRowWidth(size.width());
}

} // namespace velarin
