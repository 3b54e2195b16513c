#include "support/MainWindowDesk.h"

#include "support/TestInstall.h"
#include "util/InstallSettings.h"
#include "util/InstallationPlaces.h"

#include <QAbstractItemModel>
#include <QItemSelectionModel>
#include <QListView>
#include <QTest>

namespace velarin::test {

MainWindowDesk::MainWindowDesk(const TestInstall& install) : m_install(install) { freshSession(); }

void MainWindowDesk::freshSession()
{
    session = Session{};
    session.places = InstallationPlaces::programFolder(m_install.dir());
    session.settings = InstallSettings::read(m_install.settingsFile());
}

bool MainWindowDesk::start()
{
    form = std::make_unique<Form2>(session);
    if (!form->load())
        return false;
    form->show();
    return QTest::qWaitForWindowExposed(form.get());
}

void MainWindowDesk::stop()
{
    form.reset();
    freshSession();
}

bool MainWindowDesk::selectMember(const QString& text)
{
    auto* members = child<QListView>("listMembers");
    const QModelIndexList found =
        members->model()->match(members->model()->index(0, 0), Qt::DisplayRole, text, 1, Qt::MatchExactly);
    if (found.isEmpty())
        return false;
    members->selectionModel()->setCurrentIndex(found.first(), QItemSelectionModel::ClearAndSelect);
    return QTest::qWaitFor([this] { return button("Command12")->isEnabled(); }, 500);
}

} // namespace velarin::test
