#pragma once

#include <QPushButton>

namespace velarin {

// A push button whose caption wraps onto several lines when the button is
// narrower than the caption. The caption keeps its access key ("&").
class WrapButton : public QPushButton
{
    Q_OBJECT

public:
    explicit WrapButton(const QString& text, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    // The height the caption needs at `width`, margins included.
    int heightForWidth(int width) const override;
    bool hasHeightForWidth() const override { return true; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QRect captionRect(const QRect& buttonRect) const;
};

} // namespace velarin
