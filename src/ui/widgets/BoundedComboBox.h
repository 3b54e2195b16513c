#pragma once

#include <QComboBox>

namespace velarin {

// A drop-down list whose entries may be of any length (names typed by
// users): its list opens no wider than the window it belongs to (and never
// narrower than the box), long entries end in "…", and a long entry does not
// widen the box's own size hint. itemText() keeps each entry whole.
class BoundedComboBox : public QComboBox
{
    Q_OBJECT

public:
    explicit BoundedComboBox(QWidget* parent = nullptr);

    void showPopup() override;
};

} // namespace velarin
