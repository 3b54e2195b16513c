#include "util/PasswordInput.h"

#include "util/SecretBytes.h"
#include "util/SystemReason.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

namespace velarin::PasswordInput {

namespace {

// The bytes up to the first line end, as text; the buffer is wiped.
QString firstLine(SecretBytes& bytes, qsizetype size)
{
    qsizetype end = 0;
    while (end < size && bytes.data()[end] != '\n' && bytes.data()[end] != '\r')
        ++end;
    return QString::fromUtf8(bytes.chars(), end);
}

} // namespace

QString fromTerminal(const QString& prompt, QString* error)
{
    const int tty = ::open("/dev/tty", O_RDWR | O_CLOEXEC | O_NOCTTY);
    if (tty < 0) {
        *error = QStringLiteral("no terminal to ask for the password on (%1); name a file with the password instead")
                     .arg(SystemReason(errno));
        return {};
    }
    const QByteArray question = prompt.toUtf8();
    (void)!::write(tty, question.constData(), size_t(question.size()));
    termios before{};
    const bool terminal = ::tcgetattr(tty, &before) == 0;
    if (terminal) {
        termios quiet = before;
        quiet.c_lflag &= ~tcflag_t(ECHO);
        quiet.c_lflag |= ECHONL;
        ::tcsetattr(tty, TCSAFLUSH, &quiet);
    }
    SecretBytes buffer(1024);
    qsizetype size = 0;
    char c = 0;
    while (size < buffer.size() && ::read(tty, &c, 1) == 1 && c != '\n')
        buffer.data()[size++] = static_cast<unsigned char>(c);
    c = 0;
    if (terminal)
        ::tcsetattr(tty, TCSAFLUSH, &before);
    ::close(tty);
    return firstLine(buffer, size);
}

QString fromFile(const QString& file, QString* error)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        *error = QStringLiteral("%1: %2").arg(file, f.errorString());
        return {};
    }
    SecretBytes buffer(4096);
    const qint64 size = f.read(reinterpret_cast<char*>(buffer.data()), buffer.size());
    const QString password = size > 0 ? firstLine(buffer, qsizetype(size)) : QString();
    if (password.isEmpty())
        *error = QStringLiteral("%1 holds no password on its first line").arg(file);
    return password;
}

QString read(const QString& file, const QString& prompt, QString* error)
{
    return file.isEmpty() ? fromTerminal(prompt, error) : fromFile(file, error);
}

} // namespace velarin::PasswordInput
