#include "util/MessageBox.h"

namespace velarin {

namespace {

// Used only before the program has installed its own instance.
class FirstButtonMessageBox final : public MessageBox
{
public:
    Button ask(QWidget*, const Request& request) override
    {
        for (Button b : {Ok, Yes, No, Cancel})
            if (request.buttons.testFlag(b))
                return b;
        return Ok;
    }
};

FirstButtonMessageBox g_fallback;
MessageBox* g_instance = nullptr;

} // namespace

void MessageBox::setInstance(MessageBox* instance) { g_instance = instance; }

MessageBox& MessageBox::instance() { return g_instance ? *g_instance : g_fallback; }

MessageBox::Button MessageBox::show(QWidget* parent, Icon icon, const QString& text, Buttons buttons,
                                    const QString& caption)
{
    return instance().ask(parent, Request{icon, caption, text, buttons, {}, 0});
}

int MessageBox::choose(QWidget*, const Request& request) { return request.escapeChoice; }

int MessageBox::showChoices(QWidget* parent, Icon icon, const QString& text, const QStringList& choices,
                            int escapeChoice, const QString& caption)
{
    Request request{icon, caption, text, Ok, choices, escapeChoice};
    return instance().choose(parent, request);
}

} // namespace velarin
