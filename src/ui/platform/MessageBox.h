#pragma once

#include <QFlags>
#include <QString>
#include <QStringList>

class QWidget;

namespace velarin {

// Every message and question of the program goes through this interface.
// The program installs a QMessageBox-backed instance (QtMessageBox); tests
// install one that answers from a queue and records what was asked.
//
// Every question names its safe answer: the one that changes nothing. Escape
// and the close box of the question give that answer, never one that
// discards the user's work. Texts are shown as written (plain text), so a
// name holding markup shows its characters.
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
        // The answer of Escape and of the close box; one of `buttons`.
        Button escape = Ok;
        // Buttons with captions of their own (choose() only): in this order,
        // access keys marked with "&". Escape, the close box and Enter answer
        // `escapeChoice`, which must be the answer that changes nothing.
        QStringList choices;
        int escapeChoice = 0;
        // Enter gives the safe answer too (carefulQuestion()).
        bool enterGivesSafeAnswer = false;
    };

    virtual ~MessageBox() = default;
    virtual Button ask(QWidget* parent, const Request& request) = 0;
    // Shows a message with the buttons of `request.choices`; returns the
    // index of the one chosen. An instance that does not offer such buttons
    // answers with the escape choice.
    virtual int choose(QWidget* parent, const Request& request);

    // The program's caption, used unless a message names another.
    static QString defaultCaption() { return QStringLiteral("Kestrane 8710-1"); }

    // Shows a message with an OK button through the installed instance.
    static void show(QWidget* parent, Icon icon, const QString& text, const QString& caption = defaultCaption());
    // Asks a question through the installed instance. `safeAnswer`, one of
    // `buttons`, is the answer that changes nothing; Escape and the close box
    // give it.
    static Button question(QWidget* parent, Icon icon, const QString& text, Buttons buttons, Button safeAnswer,
                           const QString& caption = defaultCaption());
    // As question(), for a question whose other answer replaces or removes
    // the user's data: Enter gives the safe answer as well, so only a click
    // on the other answer (or its access key) goes on.
    static Button carefulQuestion(QWidget* parent, Icon icon, const QString& text, Buttons buttons, Button safeAnswer,
                                  const QString& caption = defaultCaption());

    // Shows a message with buttons of its own through the installed
    // instance; returns the index of the button chosen.
    static int showChoices(QWidget* parent, Icon icon, const QString& text, const QStringList& choices,
                           int escapeChoice, const QString& caption = defaultCaption());

    // The installed instance; the caller keeps ownership. Null restores the
    // fallback, which answers every question with its safe answer.
    static void setInstance(MessageBox* instance);
    static MessageBox& instance();
};

Q_DECLARE_OPERATORS_FOR_FLAGS(MessageBox::Buttons)

} // namespace velarin
