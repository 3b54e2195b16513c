#include "startup/AutomationMessageBox.h"

#include "startup/Automation.h"

#include <utility>

namespace velarin {

namespace {

QString oneLine(const MessageBox::Request& request)
{
    QString text = request.text;
    text.replace(QLatin1Char('\n'), QStringLiteral(" | "));
    return QStringLiteral("message ") + request.caption + QStringLiteral(": ") + text;
}

} // namespace

AutomationMessageBox::AutomationMessageBox(QStringList told) : m_told(std::move(told)) {}

QString AutomationMessageBox::nextTold() { return m_told.isEmpty() ? QString() : m_told.takeFirst(); }

MessageBox::Button AutomationMessageBox::ask(QWidget*, const Request& request)
{
    Automation::write(oneLine(request));
    const QString told = nextTold();
    static const std::pair<Button, const char*> names[] = {{Ok, "ok"}, {Cancel, "cancel"}, {Yes, "yes"}, {No, "no"}};
    for (const auto& [button, name] : names)
        if (told.compare(QLatin1String(name), Qt::CaseInsensitive) == 0 && request.buttons.testFlag(button))
            return button;
    return request.escape;
}

int AutomationMessageBox::choose(QWidget*, const Request& request)
{
    Automation::write(oneLine(request) + QStringLiteral(" [") + request.choices.join(QStringLiteral(" / ")) +
                      QStringLiteral("]"));
    const QString told = nextTold();
    for (int i = 0; i < request.choices.size(); ++i)
        if (!told.isEmpty() && QString(request.choices[i]).remove(u'&').compare(told, Qt::CaseInsensitive) == 0)
            return i;
    return request.escapeChoice;
}

} // namespace velarin
