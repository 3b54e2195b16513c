#include "support/EditorFixture.h"

#include "support/StoreRecord.h"

#include "store/catalogue/Roster.h"
#include "support/EditorInput.h"

#include <QTest>

#include <stdexcept>

namespace velarin::test {

EditorFixture::EditorFixture(bool withDatabase) : m_install(withDatabase)
{
    m_session.places = InstallationPlaces::programFolder(m_install.dir());
    if (withDatabase) {
        m_session.DatabaseFilePath = m_install.databaseFile();
        m_session.AppDatabase.emplace(m_install.open());
        const qint32 group = Roster::addGroup(m_session.db(), QStringLiteral("Tuesday class"));
        m_uid = Roster::addApplicant(m_session.db(), QStringLiteral("Amelia"), QStringLiteral("Mary"),
                                     QStringLiteral("Earhart"), group);
    }
    m_editor = std::make_unique<Editor>(m_session);
    m_editor->show();
    if (!QTest::qWaitForWindowExposed(m_editor.get()))
        throw std::runtime_error("editor not shown");
}

EditorFixture::~EditorFixture() = default;

StoredCopy EditorFixture::store(const QString& title)
{
    return storeRecord(m_session.db(), m_editor->collectRecord(), m_uid, title);
}

QWidget* EditorFixture::control(const QString& name) const
{
    QWidget* w = m_editor->findChild<QWidget*>(name);
    if (!w)
        throw std::runtime_error("no control " + name.toStdString());
    return w;
}

void EditorFixture::reveal(QWidget* w) { EditorInput::reveal(*m_editor, w); }
void EditorFixture::type(QWidget* w, const QString& text) { EditorInput::type(*m_editor, w, text); }
void EditorFixture::erase(QWidget* w) { EditorInput::erase(*m_editor, w); }
void EditorFixture::click(QAbstractButton* b) { EditorInput::click(*m_editor, b); }
void EditorFixture::pickNext(QComboBox* combo) { EditorInput::pickNext(*m_editor, combo); }

bool EditorFixture::shown(const QWidget* w)
{
    for (const QWidget* p = w; p && !p->isWindow(); p = p->parentWidget()) {
        // The pages of tab controls are hidden while another tab is in front;
        // everything else hidden is hidden by the rules.
        if (p->isHidden() &&
            !qobject_cast<const QTabWidget*>(p->parentWidget() ? p->parentWidget()->parentWidget() : nullptr))
            return false;
    }
    return true;
}

} // namespace velarin::test
