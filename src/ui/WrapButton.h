#pragma once

#include <QPushButton>

namespace velarin {

// A push button whose caption wraps onto several lines when it is wider than
// the button, as tall buttons with long captions need. The caption keeps its
// access key.
class WrapButton : public QPushButton
{
    Q_OBJECT

public:
    explicit WrapButton(const QString& caption, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace velarin
