#include "support/SqlCipherShell.h"

#include "util/TextUtil.h"

#include <QProcess>
#include <QStandardPaths>

namespace velarin::test {

QString SqlCipherShell::program() { return QStandardPaths::findExecutable(QStringLiteral("sqlcipher")); }

SqlCipherShell::Result SqlCipherShell::run(const QString& file, const QString& key, const QString& sql)
{
    // The key goes in on standard input, not on the command line. SQLCipher
    // 4 answers "ok" to the key: its answers go nowhere.
    const QString script = QStringLiteral(".bail on\n"
                                          ".output /dev/null\n"
                                          "PRAGMA key = '%1';\n"
                                          "PRAGMA cipher_page_size = 1024;\n"
                                          "PRAGMA kdf_iter = 64000;\n"
                                          "PRAGMA cipher_hmac_algorithm = HMAC_SHA1;\n"
                                          "PRAGMA cipher_kdf_algorithm = PBKDF2_HMAC_SHA1;\n"
                                          ".output stdout\n"
                                          "%2\n")
                               .arg(FixQuotes(key), sql);
    QProcess shell;
    shell.start(program(), {file});
    Result r;
    if (!shell.waitForStarted(30000)) {
        r.errors = shell.errorString();
        return r;
    }
    shell.write(script.toUtf8());
    shell.closeWriteChannel();
    if (!shell.waitForFinished(60000)) {
        shell.kill();
        shell.waitForFinished();
        r.errors = QStringLiteral("(did not finish) ") + shell.errorString();
        return r;
    }
    r.exitCode = shell.exitStatus() == QProcess::NormalExit ? shell.exitCode() : -1;
    r.output = QString::fromUtf8(shell.readAllStandardOutput());
    r.errors = QString::fromUtf8(shell.readAllStandardError());
    return r;
}

} // namespace velarin::test
