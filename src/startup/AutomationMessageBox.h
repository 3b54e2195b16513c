#pragma once

#include "ui/platform/MessageBox.h"

#include <QStringList>

namespace velarin {

// The message box of unattended runs (see Automation): writes each message to
// standard error and answers each question with its safe answer (the one
// that changes nothing), unless told otherwise.
class AutomationMessageBox final : public MessageBox
{
public:
    // `told`: the answers to give instead, to the questions in turn (see
    // Automation::toldAnswers). A question after the last of them, or one
    // that does not offer the answer told, gets its safe answer.
    explicit AutomationMessageBox(QStringList told = {});

    Button ask(QWidget* parent, const Request& request) override;
    int choose(QWidget* parent, const Request& request) override;

private:
    // The next told answer; empty when none is left.
    QString nextTold();

    QStringList m_told;
};

} // namespace velarin
