#include "support/MainWindowFixture.h"

#include "util/InstallSettings.h"
#include "util/InstallationPlaces.h"

#include <QAbstractItemModel>
#include <QItemSelectionModel>
#include <QListView>
#include <QPushButton>
#include <QTest>

#include <stdexcept>
#include <string>

namespace velarin::test {

namespace {

void freshSession(Session& session, const TestInstall& install)
{
    session = Session{};
    session.places = InstallationPlaces::programFolder(install.dir());
    session.settings = InstallSettings::read(install.settingsFile());
}

} // namespace

MainWindowFixture::MainWindowFixture() { freshSession(session, install); }

bool MainWindowFixture::start()
{
    form = std::make_unique<Form2>(session);
    if (!form->load())
        return false;
    form->show();
    return QTest::qWaitForWindowExposed(form.get());
}

void MainWindowFixture::stop()
{
    form.reset();
    freshSession(session, install);
}

QPushButton* MainWindowFixture::button(const char* name) const
{
    auto* b = form->findChild<QPushButton*>(QString::fromLatin1(name));
    if (!b)
        throw std::runtime_error(std::string("no button ") + name);
    return b;
}

bool MainWindowFixture::selectMember(const QString& text)
{
    auto* members = form->findChild<QListView*>(QStringLiteral("listMembers"));
    if (!members)
        return false;
    const QModelIndexList found =
        members->model()->match(members->model()->index(0, 0), Qt::DisplayRole, text, 1, Qt::MatchExactly);
    if (found.isEmpty())
        return false;
    members->selectionModel()->setCurrentIndex(found.first(), QItemSelectionModel::ClearAndSelect);
    return QTest::qWaitFor([this] { return button("Command12")->isEnabled(); }, 500);
}

} // namespace velarin::test
