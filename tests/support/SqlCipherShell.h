#pragma once

#include <QString>

namespace velarin::test {

// The sqlcipher shell of this machine, run on a database file with a key and
// the file format of this program given after it, as a user looking into
// the file types them (README.md, "Looking into the database").
class SqlCipherShell
{
public:
    struct Result
    {
        int exitCode = -1;
        QString output; // what the statements printed (the key's answer left out)
        QString errors; // the shell's error messages
    };

    // The shell's path; empty when this machine has none.
    static QString program();
    // Runs `sql` on `file` after the key and SQLCipher 3.x's settings: 1 KiB
    // pages, 64 000 iterations, HMAC-SHA1 and PBKDF2-HMAC-SHA1. The shell
    // stops at the first error.
    static Result run(const QString& file, const QString& key, const QString& sql);
};

} // namespace velarin::test
