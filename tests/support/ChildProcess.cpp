#include "support/ChildProcess.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <cstring>
#include <unistd.h>

namespace velarin::test {

ChildProcess::ChildProcess(const QString& mode, const QStringList& arguments)
{
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process.start(QCoreApplication::applicationFilePath(), QStringList{QStringLiteral("--child"), mode} + arguments);
    m_started = m_process.waitForStarted(20000);
}

ChildProcess::~ChildProcess()
{
    if (m_process.state() != QProcess::NotRunning) {
        m_process.kill();
        m_process.waitForFinished(20000);
    }
}

void ChildProcess::collect()
{
    m_partial += m_process.readAllStandardOutput();
    qsizetype nl;
    while ((nl = m_partial.indexOf('\n')) >= 0) {
        m_lines.append(QString::fromUtf8(m_partial.left(nl)));
        m_partial.remove(0, nl + 1);
    }
}

QString ChildProcess::waitForLine(const QString& prefix, int ms)
{
    QElapsedTimer timer;
    timer.start();
    for (;;) {
        collect();
        for (; m_scanned < m_lines.size(); ++m_scanned)
            if (m_lines[m_scanned].startsWith(prefix))
                return m_lines[m_scanned++];
        const qint64 left = ms - timer.elapsed();
        if (left <= 0)
            return {};
        if (m_process.state() == QProcess::NotRunning) {
            collect();
            if (m_scanned == m_lines.size())
                return {};
            continue;
        }
        m_process.waitForReadyRead(int(left));
    }
}

void ChildProcess::runFor(int ms)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms && m_process.state() != QProcess::NotRunning)
        m_process.waitForReadyRead(int(std::max<qint64>(1, ms - timer.elapsed())));
    collect();
}

void ChildProcess::send(const QString& line)
{
    m_process.write((line + u'\n').toUtf8());
    m_process.waitForBytesWritten(20000);
}

void ChildProcess::kill()
{
    m_process.kill();
    m_process.waitForFinished(20000);
    collect();
}

int ChildProcess::wait(int ms)
{
    const bool finished = m_process.state() == QProcess::NotRunning || m_process.waitForFinished(ms);
    collect();
    if (!finished || m_process.exitStatus() != QProcess::NormalExit)
        return -1;
    return m_process.exitCode();
}

bool ChildProcess::isChild(int argc, char** argv) { return argc > 2 && std::strcmp(argv[1], "--child") == 0; }

int ChildProcess::runChild(int argc, char** argv, const Modes& modes)
{
    QStringList args;
    for (int i = 3; i < argc; ++i)
        args.append(QString::fromLocal8Bit(argv[i]));
    const auto mode = modes.constFind(QString::fromLocal8Bit(argv[2]));
    return mode == modes.cend() ? 2 : (*mode)(args);
}

void ChildProcess::report(const QString& line)
{
    const QByteArray bytes = (line + u'\n').toUtf8();
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(STDOUT_FILENO, bytes.constData() + done, size_t(bytes.size() - done));
        if (n <= 0)
            _exit(3); // the parent is gone
        done += n;
    }
}

} // namespace velarin::test
