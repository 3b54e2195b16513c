#include "ui/password/NewPasswordDialog.h"

#include "ui/password/PasswordBox.h"
#include "ui/password/PasswordWindowParts.h"
#include "ui/platform/MessageBox.h"
#include "util/PasswordStrength.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace velarin {

NewPasswordDialog::NewPasswordDialog(const QString& title, const QString& text, bool askCurrent,
                                     const QString& cancelCaption, QWidget* parent)
    : QDialog(parent)
{
    namespace Parts = PasswordWindowParts;
    QVBoxLayout* layout = Parts::frame(this, QStringLiteral("NewPasswordDialog"), title);
    m_text = Parts::addText(this, layout, text, 400);

    auto* form = new QFormLayout;
    if (askCurrent)
        m_current = Parts::addBox(this, form, QStringLiteral("current"), QStringLiteral("&Current password:"));
    m_new = Parts::addBox(this, form, QStringLiteral("new"), QStringLiteral("&New password:"));
    m_again = Parts::addBox(this, form, QStringLiteral("again"), QStringLiteral("Type it &again:"));
    layout->addLayout(form);

    m_error = Parts::addErrorLine(this, layout);

    auto* buttons = new QDialogButtonBox(this);
    m_ok = buttons->addButton(QDialogButtonBox::Ok);
    m_ok->setObjectName(QStringLiteral("ok"));
    m_ok->setDefault(true);
    m_cancel = buttons->addButton(cancelCaption, QDialogButtonBox::RejectRole);
    m_cancel->setObjectName(QStringLiteral("cancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &NewPasswordDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &NewPasswordDialog::reject);
    layout->addWidget(buttons);
}

QString NewPasswordDialog::emptyText() { return QStringLiteral("Type the new password in both boxes."); }

QString NewPasswordDialog::noCurrentText() { return QStringLiteral("Type the current password first."); }

QString NewPasswordDialog::mismatchText()
{
    return QStringLiteral("The two new passwords are not the same. Type the new password again in both boxes.");
}

QString NewPasswordDialog::sameAsCurrentText()
{
    return QStringLiteral("The new password is the same as the current one. Type a different one.");
}

QString NewPasswordDialog::weakQuestion(const QString& password)
{
    return PasswordStrength(password).sentences().join(QLatin1Char(' ')) +
           QStringLiteral("\n\nAnyone who has a copy of the database or of a backup can try such passwords "
                          "quickly. A forgotten password cannot be recovered either way.\n\n"
                          "Use this password anyway?");
}

void NewPasswordDialog::accept()
{
    // The texts are compared where they are; nothing is copied out before
    // the dialog is answered.
    if (m_current && m_current->text().isEmpty()) {
        MessageBox::show(this, MessageBox::Icon::Exclamation, noCurrentText());
        m_current->setFocus();
        return;
    }
    if (m_new->text().isEmpty() && m_again->text().isEmpty()) {
        MessageBox::show(this, MessageBox::Icon::Exclamation, emptyText());
        typeNewAgain();
        return;
    }
    if (m_new->text() != m_again->text()) {
        MessageBox::show(this, MessageBox::Icon::Exclamation, mismatchText());
        typeNewAgain();
        return;
    }
    if (m_current && m_current->text() == m_new->text()) {
        MessageBox::show(this, MessageBox::Icon::Exclamation, sameAsCurrentText());
        typeNewAgain();
        return;
    }
    if (PasswordStrength(m_new->text()).isWeak() &&
        MessageBox::carefulQuestion(this, MessageBox::Icon::Question, weakQuestion(m_new->text()),
                                    MessageBox::Yes | MessageBox::No, MessageBox::No) != MessageBox::Yes) {
        typeNewAgain();
        return;
    }
    QDialog::accept();
}

void NewPasswordDialog::reject()
{
    wipeAll();
    QDialog::reject();
}

QString NewPasswordDialog::takeNewPassword()
{
    PasswordBox::wipe(m_again);
    return PasswordBox::take(m_new);
}

QString NewPasswordDialog::takeCurrentPassword() { return m_current ? PasswordBox::take(m_current) : QString(); }

void NewPasswordDialog::setError(const QString& text)
{
    wipeAll();
    PasswordWindowParts::showError(m_error, text);
}

void NewPasswordDialog::typeNewAgain()
{
    PasswordBox::wipe(m_new);
    PasswordBox::wipe(m_again);
    m_new->setFocus();
}

void NewPasswordDialog::wipeAll()
{
    if (m_current)
        PasswordBox::wipe(m_current);
    PasswordBox::wipe(m_new);
    PasswordBox::wipe(m_again);
}

void NewPasswordDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    (m_current && m_current->text().isEmpty() ? m_current : m_new)->setFocus();
}

} // namespace velarin
