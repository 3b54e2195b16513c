#pragma once

#include <QTabWidget>

namespace velarin {

class CompactTabBar;

// A tab control whose tabs fill one row across its width (CompactTabBar).
class CompactTabWidget : public QTabWidget
{
    Q_OBJECT

public:
    explicit CompactTabWidget(QWidget* parent = nullptr);

    // Gives the control a fixed size; the tab row spans its width.
    void setFixedTabSize(const QSize& size);

private:
    CompactTabBar* m_bar;
};

} // namespace velarin
