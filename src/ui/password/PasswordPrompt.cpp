#include "ui/password/PasswordPrompt.h"

#include "ui/password/PasswordBox.h"
#include "ui/password/PasswordWindowParts.h"
#include "ui/platform/MessageBox.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace velarin {

PasswordPrompt::PasswordPrompt(const QString& text, bool offerRemember, QWidget* parent) : QDialog(parent)
{
    namespace Parts = PasswordWindowParts;
    QVBoxLayout* layout = Parts::frame(this, QStringLiteral("PasswordPrompt"), MessageBox::defaultCaption());
    m_text = Parts::addText(this, layout, text, 360);

    auto* form = new QFormLayout;
    m_password = Parts::addBox(this, form, QStringLiteral("password"), QStringLiteral("&Password:"));
    layout->addLayout(form);

    m_remember = new QCheckBox(QStringLiteral("&Remember on this computer"), this);
    m_remember->setObjectName(QStringLiteral("remember"));
    m_remember->setToolTip(QStringLiteral("Keeps the database's key in the desktop's keyring, so that this "
                                          "computer opens it without asking."));
    m_remember->setVisible(offerRemember);
    layout->addWidget(m_remember);

    m_error = Parts::addErrorLine(this, layout);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    m_ok = buttons->button(QDialogButtonBox::Ok);
    m_ok->setObjectName(QStringLiteral("ok"));
    m_ok->setDefault(true);
    m_ok->setEnabled(false);
    m_cancel = buttons->button(QDialogButtonBox::Cancel);
    m_cancel->setObjectName(QStringLiteral("cancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &PasswordPrompt::reject);
    layout->addWidget(buttons);
    connect(m_password, &QLineEdit::textChanged, this,
            [this](const QString& typed) { m_ok->setEnabled(!typed.isEmpty()); });
}

QString PasswordPrompt::openText(const QString& databaseName)
{
    return QStringLiteral("The database \"%1\" is protected by a password. Type its password to open it.")
        .arg(databaseName);
}

QString PasswordPrompt::wrongPasswordText()
{
    return QStringLiteral("This password does not open the database. Check Caps Lock and type it again.");
}

QString PasswordPrompt::takePassword() { return PasswordBox::take(m_password); }

bool PasswordPrompt::remember() const { return !m_remember->isHidden() && m_remember->isChecked(); }

void PasswordPrompt::setRemember(bool remember) { m_remember->setChecked(remember); }

void PasswordPrompt::setError(const QString& text)
{
    PasswordBox::wipe(m_password);
    PasswordWindowParts::showError(m_error, text);
}

void PasswordPrompt::reject()
{
    PasswordBox::wipe(m_password);
    QDialog::reject();
}

void PasswordPrompt::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    m_password->setFocus();
}

} // namespace velarin
