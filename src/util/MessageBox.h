#pragma once

#include <QFlags>
#include <QString>
#include <QStringList>

class QWidget;

namespace velarin {

// Every message and question of the program goes through this interface.
// The program installs a QMessageBox-backed instance (ui/QtMessageBox); tests
// install one that answers from a queue and records what was asked.
class MessageBox
{
public:
    enum class Icon { None, Information, Exclamation, Critical, Question };
    enum Button { NoButton = 0x0, Ok = 0x1, Cancel = 0x2, Yes = 0x4, No = 0x8 };
    Q_DECLARE_FLAGS(Buttons, Button)

    struct Request
    {
        Icon icon = Icon::None;
        QString caption;
        QString text;
        Buttons buttons = Ok;
        // Buttons with captions of their own (choose() only): in this order,
        // access keys marked with "&". Escape, the close box and Enter answer
        // `escapeChoice`, which must be the answer that changes nothing.
        QStringList choices;
        int escapeChoice = 0;
    };

    virtual ~MessageBox() = default;
    virtual Button ask(QWidget* parent, const Request& request) = 0;
    // Shows a message with the buttons of `request.choices`; returns the
    // index of the one chosen. An instance that does not offer such buttons
    // answers with the escape choice.
    virtual int choose(QWidget* parent, const Request& request);

    // The program's caption, used unless a message names another.
    static QString defaultCaption() { return QStringLiteral("Kestrane 8710-1"); }

    // Shows a message through the installed instance.
    static Button show(QWidget* parent, Icon icon, const QString& text, Buttons buttons = Ok,
                       const QString& caption = defaultCaption());

    // Shows a message with buttons of its own through the installed
    // instance; returns the index of the button chosen.
    static int showChoices(QWidget* parent, Icon icon, const QString& text, const QStringList& choices,
                           int escapeChoice, const QString& caption = defaultCaption());

    // The installed instance; the caller keeps ownership. Null restores the
    // fallback, which answers every question with its first button.
    static void setInstance(MessageBox* instance);
    static MessageBox& instance();
};

Q_DECLARE_OPERATORS_FOR_FLAGS(MessageBox::Buttons)

} // namespace velarin
