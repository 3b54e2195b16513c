#pragma once

#include <QTabBar>

namespace velarin {

// A tab bar that keeps all its tabs in one row across its full width: each
// tab is as wide as its caption with a small padding, and the width left
// over is shared out among the tabs. No scroll buttons, no eliding.
class CompactTabBar : public QTabBar
{
    Q_OBJECT

public:
    explicit CompactTabBar(QWidget* parent = nullptr);

    // The width the row of tabs fills (the tab control's width).
    void setRowWidth(int width);

protected:
    QSize tabSizeHint(int index) const override;
    QSize minimumTabSizeHint(int index) const override;

private:
    int captionWidth(int index) const;
    int m_rowWidth = 0;
};

} // namespace velarin
