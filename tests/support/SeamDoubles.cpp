#include "support/SeamDoubles.h"

namespace velarin::test {

MessageBox::Button RecordingMessageBox::ask(QWidget*, const Request& request)
{
    m_requests.append(request);
    if (!m_answers.isEmpty()) {
        const Button answer = m_answers.takeFirst();
        return answer == NoButton ? request.escape : answer;
    }
    for (Button b : {Ok, Yes, No, Cancel})
        if (request.buttons.testFlag(b))
            return b;
    return Ok;
}

int RecordingMessageBox::choose(QWidget*, const Request& request)
{
    m_requests.append(request);
    return m_choices.isEmpty() ? request.escapeChoice : m_choices.takeFirst();
}

QStringList RecordingMessageBox::texts() const
{
    QStringList out;
    for (const Request& r : m_requests)
        out.append(r.text);
    return out;
}

} // namespace velarin::test
