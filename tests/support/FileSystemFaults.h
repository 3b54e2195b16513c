#pragma once

#include <QByteArray>
#include <QString>

#include <sys/types.h>

namespace velarin::test {

// Gives this process mount points of its own, so that what it mounts is
// seen by nobody else and goes away with it. Needs root or user namespaces;
// `why` says what was missing otherwise.
bool enterPrivateMountNamespace(QString* why);

// Fills the file system of `file` until no space is left, then gives back
// `room` bytes.
bool fillFileSystem(const QString& file, qint64 room);

// Damages the database file `file` (closed; read with `key`) in the first
// page of the index `index`: bytes in the middle of that page are flipped, so
// that the page no longer decrypts. Opening the file and reading what does
// not use that index still work. `why` says what failed otherwise.
bool damageIndexPage(const QString& file, const QString& key, const QString& index, QString* why);

// Makes a file or folder read-only for this process until destroyed. Root
// ignores permission bits, so as root the immutable attribute is set (which
// binds root, and even a file already open); otherwise the write permission
// bits are cleared.
class WriteProtection
{
public:
    explicit WriteProtection(const QString& path);
    ~WriteProtection() { lift(); }
    WriteProtection(const WriteProtection&) = delete;
    WriteProtection& operator=(const WriteProtection&) = delete;

    bool active() const { return m_active; }
    bool bindsOpenFiles() const { return m_immutable; }
    QString failure() const { return m_failure; }

    void lift();

private:
    QByteArray m_path;
    QString m_failure;
    mode_t m_mode = 0;
    bool m_active = false;
    bool m_immutable = false;
};

} // namespace velarin::test
