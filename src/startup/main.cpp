#include "store/Database.h"
#include "store/DbError.h"
#include "ui/DesktopDocumentOpener.h"
#include "ui/QtMessageBox.h"
#include "util/Configuration.h"
#include "util/InstallSettings.h"
#include "util/MessageBox.h"
#include "util/TextUtil.h"

#include <QApplication>
#include <QFileInfo>
#include <QLabel>

using namespace velarin;

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QtMessageBox messageBox;
    MessageBox::setInstance(&messageBox);
    DesktopDocumentOpener opener;
    DocumentOpener::setInstance(&opener);

    const QString programDir = QCoreApplication::applicationDirPath();
    const QString baseName = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
    const InstallSettings settings = InstallSettings::read(JoinPath(programDir, InstallSettings::fileName()));
    const QString configFile = Configuration::ConfigFilePath(programDir, baseName);
    const QString databaseFile = Configuration::DatabaseFilePath(programDir, baseName, configFile);

    if (!Configuration::FileExists(databaseFile)) {
        MessageBox::show(nullptr, MessageBox::Icon::None,
                         QStringLiteral("Error encountered while attempting to load the database.  If you have not "
                                        "made any INI file or similar changes, you may need to re-install this "
                                        "program."),
                         MessageBox::Ok, QStringLiteral("Database Error"));
        return 1;
    }
    try {
        Database db = Database::open(databaseFile, settings.databasePassword);
        QLabel placeholder(QStringLiteral("Database opened: %1").arg(databaseFile));
        placeholder.setWindowTitle(MessageBox::defaultCaption());
        placeholder.resize(480, 120);
        placeholder.show();
        return app.exec();
    } catch (const DbError& e) {
        MessageBox::show(nullptr, MessageBox::Icon::Critical, e.message(), MessageBox::Ok,
                         QStringLiteral("Database Error"));
        return 1;
    }
}
