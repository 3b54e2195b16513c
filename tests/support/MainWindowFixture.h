#pragma once

#include "support/SeamDoubles.h"
#include "support/TestInstall.h"
#include "ui/Session.h"
#include "ui/mainwindow/Form2.h"

#include <memory>

class QPushButton;

namespace velarin {
class Database;
}

namespace velarin::test {

// The start-up the main-window tests share: the main window on a temporary
// installation, its messages recorded. Rows can be put into the database
// (install.open()) before start(); the window holds it from then on.
struct MainWindowFixture
{
    TestInstall install;
    RecordingMessageBox messages;
    Session session;
    std::unique_ptr<Form2> form;

    MainWindowFixture();

    // Loads the main window and shows it; false when it did not load or was
    // not shown.
    bool start();
    // Ends the program: the window closes and the database is released; the
    // session is that of a fresh start.
    void stop();

    Database& db() { return session.db(); }
    // The push button of that objectName; fails the test when there is none.
    QPushButton* button(const char* name) const;
    // Selects the entry `text` of the applicant list; true once the
    // applicant buttons follow the selection (within the poll's 50 ms).
    bool selectMember(const QString& text);
};

} // namespace velarin::test
