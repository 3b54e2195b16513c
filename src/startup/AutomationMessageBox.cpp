#include "startup/AutomationMessageBox.h"

#include "startup/Automation.h"

namespace velarin {

MessageBox::Button AutomationMessageBox::ask(QWidget*, const Request& request)
{
    QString text = request.text;
    text.replace(QLatin1Char('\n'), QStringLiteral(" | "));
    Automation::write(QStringLiteral("message ") + request.caption + QStringLiteral(": ") + text);
    for (Button b : {Ok, Yes, No, Cancel})
        if (request.buttons.testFlag(b))
            return b;
    return Ok;
}

int AutomationMessageBox::choose(QWidget*, const Request& request)
{
    QString text = request.text;
    text.replace(QLatin1Char('\n'), QStringLiteral(" | "));
    Automation::write(QStringLiteral("message ") + request.caption + QStringLiteral(": ") + text +
                      QStringLiteral(" [") + request.choices.join(QStringLiteral(" / ")) + QStringLiteral("]"));
    return request.escapeChoice;
}

} // namespace velarin
