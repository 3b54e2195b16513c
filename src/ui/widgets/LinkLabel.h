#pragma once

#include <QLabel>

namespace velarin {

// A line of blue, underlined text that acts like a link: a click on it
// emits clicked(). The text is plain; what the click does is up to whoever
// connects to it.
class LinkLabel : public QLabel
{
    Q_OBJECT

public:
    explicit LinkLabel(const QString& text, QWidget* parent = nullptr);

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};

} // namespace velarin
