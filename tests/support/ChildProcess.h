#pragma once

#include <QHash>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <functional>

namespace velarin::test {

// The running test program started again as a separate process in one of
// its child modes: `program --child MODE ARGS...`. The child talks back in
// lines on its standard output; its standard error is passed through.
class ChildProcess
{
public:
    ChildProcess(const QString& mode, const QStringList& arguments);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool started() const { return m_started; }
    // Waits up to `ms` for a line beginning with `prefix`; returns it, or an
    // empty string on timeout or when the child ended first.
    QString waitForLine(const QString& prefix, int ms = 20000);
    // Collects output for `ms` milliseconds (less if the child ends).
    void runFor(int ms);
    // Sends one line to the child's standard input.
    void send(const QString& line);
    // SIGKILL, then collects what the child wrote before it died.
    void kill();
    // Waits for the child to end; returns its exit code (-1 when it did not
    // end normally within `ms`).
    int wait(int ms = 20000);

    // Every complete line received so far.
    const QStringList& lines() const { return m_lines; }

    // True when this process was started as a child: argv[1] is "--child".
    static bool isChild(int argc, char** argv);
    // The child modes of a test program by name: each takes the arguments
    // after the mode and returns the child's exit code.
    using Modes = QHash<QString, std::function<int(const QStringList&)>>;
    // In a child, runs the mode named on the command line with its
    // arguments; 2 for a mode not in `modes`.
    static int runChild(int argc, char** argv, const Modes& modes);
    // Writes one line to standard output at once (unbuffered), so that the
    // parent sees it even if the child is killed right after.
    static void report(const QString& line);

private:
    void collect();

    QProcess m_process;
    QByteArray m_partial;
    QStringList m_lines;
    qsizetype m_scanned = 0;
    bool m_started = false;
};

} // namespace velarin::test
