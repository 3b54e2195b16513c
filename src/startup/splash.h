#pragma once

#include <QDialog>
#include <QElapsedTimer>

#include <functional>

class QTimer;

namespace velarin {

// The splash window. Its timer Timer1 (4500 ms) runs from its construction.
// Its first activation repaints it and runs `loadMainWindow`, which blocks
// the event loop while the main window loads; the timer's tick is therefore
// handled only after that load. The tick closes the splash (accept()), but
// never sooner than 4500 ms after construction and never before the load has
// run. When the load reports failure the splash closes at once (reject()).
class splash : public QDialog
{
    Q_OBJECT

public:
    static constexpr int Interval = 4500;

    explicit splash(std::function<bool()> loadMainWindow, QWidget* parent = nullptr);

    // Timer1's tick.
    void Timer1_Timer();
    bool loadHasRun() const { return m_loadRan; }

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void activate();

    std::function<bool()> m_loadMainWindow;
    QTimer* Timer1;
    QElapsedTimer m_sinceLoad;
    QPixmap m_picture;
    bool m_activated = false;
    bool m_loadRan = false;
};

} // namespace velarin
