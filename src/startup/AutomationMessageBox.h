#pragma once

#include "ui/platform/MessageBox.h"

namespace velarin {

// The message box of unattended runs (see Automation): writes each message to
// standard error and answers it with its first button.
class AutomationMessageBox final : public MessageBox
{
public:
    Button ask(QWidget* parent, const Request& request) override;
    // Answers with the choice that changes nothing.
    int choose(QWidget* parent, const Request& request) override;
};

} // namespace velarin
