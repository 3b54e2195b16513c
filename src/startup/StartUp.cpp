#include "startup/StartUp.h"

#include "startup/frmStartup.h"
#include "startup/splash.h"
#include "ui/Form2.h"
#include "util/InstallSettings.h"
#include "util/TextUtil.h"

#include <QApplication>
#include <QEventLoop>

namespace velarin {

StartUp::StartUp(const QString& programDir, const QString& baseName)
{
    m_session.programDir = programDir;
    m_session.baseName = baseName;
    m_session.settings = InstallSettings::read(JoinPath(programDir, InstallSettings::fileName()));
}

StartUp::~StartUp() = default;

int StartUp::run()
{
    m_loading = std::make_unique<frmStartup>();
    connect(m_loading.get(), &frmStartup::firstActivated, this, &StartUp::loadingWindowActivated,
            Qt::QueuedConnection);
    m_loading->show();
    return QApplication::exec();
}

void StartUp::loadingWindowActivated()
{
    {
        splash window([this] { return loadMainWindow(); });
        window.exec();
    }
    if (m_form2 && m_form2->isLoaded()) {
        QEventLoop untilClosed;
        connect(m_form2.get(), &Form2::closed, &untilClosed, &QEventLoop::quit, Qt::QueuedConnection);
        m_form2->setWindowModality(Qt::ApplicationModal);
        m_form2->show();
        m_form2->activateWindow();
        untilClosed.exec();
    } else {
        m_exitCode = 1;
    }
    m_form2.reset();
    m_loading->close();
    QApplication::exit(m_exitCode);
}

bool StartUp::loadMainWindow()
{
    m_form2 = std::make_unique<Form2>(m_session);
    return m_form2->load();
}

} // namespace velarin
