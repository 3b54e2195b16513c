#include "support/EditorFixture.h"

#include "store/Catalogue.h"
#include "ui/DateBox.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include <stdexcept>

namespace velarin::test {

EditorFixture::EditorFixture(bool withDatabase) : m_install(withDatabase)
{
    m_session.programDir = m_install.dir();
    if (withDatabase) {
        m_session.DatabaseFilePath = m_install.databaseFile();
        m_session.AppDatabase.emplace(m_install.open());
        const qint32 group = Catalogue::addGroup(m_session.db(), QStringLiteral("Tuesday class"));
        m_uid = Catalogue::addApplicant(m_session.db(), QStringLiteral("Amelia"), QStringLiteral("Mary"),
                                        QStringLiteral("Earhart"), group);
    }
    m_editor = std::make_unique<Editor>(m_session);
    m_editor->show();
    if (!QTest::qWaitForWindowExposed(m_editor.get()))
        throw std::runtime_error("editor not shown");
}

EditorFixture::~EditorFixture() = default;

QWidget* EditorFixture::control(const QString& name) const
{
    QWidget* w = m_editor->findChild<QWidget*>(name);
    if (!w)
        throw std::runtime_error("no control " + name.toStdString());
    return w;
}

void EditorFixture::reveal(QWidget* w)
{
    for (int i = 0; i < m_editor->count(); ++i)
        if (m_editor->widget(i)->isAncestorOf(w))
            m_editor->setCurrentIndex(i);
    QTabWidget* hours = c().SSTab2;
    for (int i = 0; i < hours->count(); ++i)
        if (hours->widget(i)->isAncestorOf(w))
            hours->setCurrentIndex(i);
}

void EditorFixture::type(QWidget* w, const QString& text)
{
    reveal(w);
    QWidget* target = w;
    if (auto* combo = qobject_cast<QComboBox*>(w))
        target = combo->lineEdit();
    target->setFocus();
    // Typing goes on at the end of what the box holds; an empty date box is
    // typed from its first position.
    if (auto* date = qobject_cast<DateBox*>(target); date && date->dateText().isEmpty())
        date->setCursorPosition(0);
    else if (auto* edit = qobject_cast<QLineEdit*>(target))
        edit->end(false);
    QTest::keyClicks(target, text);
}

void EditorFixture::erase(QWidget* w)
{
    reveal(w);
    QWidget* target = w;
    if (auto* combo = qobject_cast<QComboBox*>(w))
        target = combo->lineEdit();
    target->setFocus();
    QTest::keyClick(target, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(target, Qt::Key_Delete);
}

void EditorFixture::click(QAbstractButton* b)
{
    reveal(b);
    if (!b->isVisible() || !b->isEnabled())
        throw std::runtime_error("the user cannot click " + b->objectName().toStdString());
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(8, b->height() / 2));
}

void EditorFixture::pickNext(QComboBox* combo)
{
    reveal(combo);
    combo->setFocus();
    QTest::keyClick(combo, Qt::Key_Down);
}

bool EditorFixture::shown(const QWidget* w)
{
    for (const QWidget* p = w; p && !p->isWindow(); p = p->parentWidget()) {
        // The pages of tab controls are hidden while another tab is in front;
        // everything else hidden is hidden by the rules.
        if (p->isHidden() && !qobject_cast<const QTabWidget*>(p->parentWidget() ? p->parentWidget()->parentWidget()
                                                                              : nullptr))
            return false;
    }
    return true;
}

} // namespace velarin::test
