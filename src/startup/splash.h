#pragma once

#include <QElapsedTimer>
#include <QEventLoop>
#include <QWidget>

#include <functional>

class QTimer;

namespace velarin {

// The splash window. Its timer Timer1 (4500 ms) runs from its construction.
// Its first activation (the first time it is shown or becomes active) repaints
// it and runs `loadMainWindow`, which blocks the event loop while the main
// window loads; the timer's tick is therefore handled only after that load.
// The tick ends the splash, but never sooner than 4500 ms after the splash
// appeared and never before the load has run. When the load reports failure
// the splash ends at once.
class splash : public QWidget
{
    Q_OBJECT

public:
    static constexpr int Interval = 4500;

    explicit splash(std::function<bool()> loadMainWindow, QWidget* parent = nullptr);

    // Shows the splash modally until it ends. Returns whether the load
    // succeeded.
    bool run();

    // Timer1's tick.
    void Timer1_Timer();
    bool loadHasRun() const { return m_loadRan; }
    bool hasEnded() const { return m_ended; }

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void activate();
    void end();

    std::function<bool()> m_loadMainWindow;
    QTimer* Timer1;
    QElapsedTimer m_sinceShown;
    QPixmap m_picture;
    QEventLoop m_loop;
    bool m_loadRan = false;
    bool m_loaded = false;
    bool m_ended = false;
};

} // namespace velarin
