#pragma once

#include "ui/platform/MessageBox.h"

namespace velarin {

// Shows messages and questions as modal QMessageBoxes.
class QtMessageBox final : public MessageBox
{
public:
    Button ask(QWidget* parent, const Request& request) override;
    int choose(QWidget* parent, const Request& request) override;
};

} // namespace velarin
