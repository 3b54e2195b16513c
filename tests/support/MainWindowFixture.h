#pragma once

#include "support/MainWindowDesk.h"
#include "support/TestInstall.h"

namespace velarin::test {

// The installation a MainWindowFixture owns, made before its desk.
struct OwnInstall
{
    TestInstall install;
};

// The start-up the main-window tests share: the main window of one desk on a
// temporary installation of its own. Rows can be put into the database
// (install.open()) before start(); the window holds it from then on.
struct MainWindowFixture : OwnInstall, MainWindowDesk
{
    MainWindowFixture() : MainWindowDesk(install) {}
};

} // namespace velarin::test
