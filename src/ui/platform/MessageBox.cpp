#include "ui/platform/MessageBox.h"

namespace velarin {

namespace {

// Used only before the program has installed its own instance: nobody sees
// the question, so it takes the answer that changes nothing.
class SafeAnswerMessageBox final : public MessageBox
{
public:
    Button ask(QWidget*, const Request& request) override { return request.escape; }
};

SafeAnswerMessageBox g_fallback;
MessageBox* g_instance = nullptr;

} // namespace

void MessageBox::setInstance(MessageBox* instance) { g_instance = instance; }

MessageBox& MessageBox::instance() { return g_instance ? *g_instance : g_fallback; }

void MessageBox::show(QWidget* parent, Icon icon, const QString& text, const QString& caption)
{
    instance().ask(parent, Request{icon, caption, text, Ok, Ok, {}, 0});
}

MessageBox::Button MessageBox::question(QWidget* parent, Icon icon, const QString& text, Buttons buttons,
                                        Button safeAnswer, const QString& caption)
{
    return instance().ask(parent, Request{icon, caption, text, buttons | safeAnswer, safeAnswer, {}, 0});
}

MessageBox::Button MessageBox::carefulQuestion(QWidget* parent, Icon icon, const QString& text, Buttons buttons,
                                               Button safeAnswer, const QString& caption)
{
    return instance().ask(parent, Request{icon, caption, text, buttons | safeAnswer, safeAnswer, {}, 0, true});
}

int MessageBox::choose(QWidget*, const Request& request) { return request.escapeChoice; }

int MessageBox::showChoices(QWidget* parent, Icon icon, const QString& text, const QStringList& choices,
                            int escapeChoice, const QString& caption)
{
    Request request{icon, caption, text, Ok, Ok, choices, escapeChoice};
    return instance().choose(parent, request);
}

} // namespace velarin
