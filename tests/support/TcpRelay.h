#pragma once

#include <QtGlobal>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace velarin::test {

// A TCP relay on 127.0.0.1 in front of a server, for tests that take the
// network away: cut() drops every connection through it and refuses new
// ones (nothing listens on its port) until resume(). Runs on a thread of
// its own, so the test's thread may block on the connection meanwhile.
class TcpRelay
{
public:
    explicit TcpRelay(quint16 targetPort);
    ~TcpRelay();
    TcpRelay(const TcpRelay&) = delete;
    TcpRelay& operator=(const TcpRelay&) = delete;

    quint16 port() const { return m_port; }
    // Both return once the relay is in its new state.
    void cut();
    void resume();

private:
    enum class State { Relaying, Cut, Stopping };
    void setState(State state);
    void run(int listener);

    quint16 m_targetPort;
    quint16 m_port = 0;
    int m_wake[2] = {-1, -1};
    std::mutex m_mutex;
    std::condition_variable m_changed;
    State m_wanted = State::Relaying;
    State m_current = State::Relaying;
    std::thread m_thread;
};

} // namespace velarin::test
