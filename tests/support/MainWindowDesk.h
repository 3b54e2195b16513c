#pragma once

#include "support/SeamDoubles.h"
#include "ui/Session.h"
#include "ui/mainwindow/Form2.h"

#include <QPushButton>

#include <memory>
#include <stdexcept>
#include <string>

namespace velarin {
class Database;
}

namespace velarin::test {

class TestInstall;

// The main window of one desk on an installation, its messages recorded.
// Several desks may share one installation on a server.
class MainWindowDesk
{
public:
    explicit MainWindowDesk(const TestInstall& install);

    // Loads the main window and shows it; false when it did not load or was
    // not shown.
    bool start();
    // Ends the program: the window closes and the database is released; the
    // session is that of a fresh start.
    void stop();

    Database& db() { return session.db(); }
    // The window's child of that type and objectName; fails the test (throws)
    // when there is none.
    template <typename W = QWidget>
    W* child(const char* name) const
    {
        W* w = form->findChild<W*>(QString::fromLatin1(name));
        if (!w)
            throw std::runtime_error(std::string("no control ") + name);
        return w;
    }
    QPushButton* button(const char* name) const { return child<QPushButton>(name); }
    // Selects the entry `text` of the applicant list; true once the
    // applicant buttons follow the selection (within the poll's 500 ms).
    bool selectMember(const QString& text);

    RecordingMessageBox messages;
    Session session;
    std::unique_ptr<Form2> form;

private:
    void freshSession();

    const TestInstall& m_install;
};

} // namespace velarin::test
