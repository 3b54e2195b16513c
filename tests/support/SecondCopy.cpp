#include "support/SecondCopy.h"

#include "store/engine/Database.h"
#include "store/engine/DbError.h"
#include "support/ChildProcess.h"
#include "util/InstallSettings.h"

namespace velarin::test {

int secondCopyChild(const QStringList& args)
{
    if (args.size() != 2)
        return 2;
    try {
        Database db = Database::open(args[1], InstallSettings::read(args[0]).databasePassword);
        ChildProcess::report(QStringLiteral("opened"));
    } catch (const DbError& e) {
        ChildProcess::report(QStringLiteral("refused %1 %2").arg(e.code() & 0xff).arg(e.message().simplified()));
    }
    return 0;
}

} // namespace velarin::test
