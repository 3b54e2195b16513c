#include "ui/password/PasswordWindowParts.h"

#include "ui/password/PasswordBox.h"

#include <QDialog>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace velarin::PasswordWindowParts {

namespace {

QLabel* plainLabel(QDialog* window, const QString& name, const QString& text)
{
    auto* label = new QLabel(text, window);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    return label;
}

} // namespace

QVBoxLayout* frame(QDialog* window, const QString& name, const QString& title)
{
    window->setObjectName(name);
    window->setWindowTitle(title);
    window->setWindowFlags(window->windowFlags() & ~Qt::WindowContextHelpButtonHint);
    return new QVBoxLayout(window);
}

QLabel* addText(QDialog* window, QVBoxLayout* column, const QString& text, int width)
{
    QLabel* label = plainLabel(window, QStringLiteral("text"), text);
    label->setMinimumWidth(width);
    column->addWidget(label);
    return label;
}

QLineEdit* addBox(QDialog* window, QFormLayout* form, const QString& name, const QString& caption)
{
    QLineEdit* box = PasswordBox::make(window, name);
    auto* label = new QLabel(caption, window);
    label->setBuddy(box);
    form->addRow(label, box);
    return box;
}

QLabel* addErrorLine(QDialog* window, QVBoxLayout* column)
{
    QLabel* line = plainLabel(window, QStringLiteral("error"), QString());
    line->setStyleSheet(QStringLiteral("color: #a00000"));
    line->hide();
    column->addWidget(line);
    return line;
}

void showError(QLabel* line, const QString& text)
{
    line->setText(text);
    line->setVisible(!text.isEmpty());
}

} // namespace velarin::PasswordWindowParts
