#include "support/TcpRelay.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>
#include <utility>
#include <vector>

namespace velarin::test {

namespace {

int listenOn(quint16 port, quint16* bound)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const int yes = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = htons(port);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(fd, 16) != 0) {
        ::close(fd);
        return -1;
    }
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    if (bound)
        *bound = ntohs(addr.sin_port);
    return fd;
}

int connectTo(quint16 port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = htons(port);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

bool pass(int from, int to)
{
    char buffer[16384];
    const ssize_t n = ::read(from, buffer, sizeof buffer);
    if (n <= 0)
        return false;
    for (ssize_t done = 0; done < n;) {
        const ssize_t w = ::write(to, buffer + done, size_t(n - done));
        if (w <= 0)
            return false;
        done += w;
    }
    return true;
}

} // namespace

TcpRelay::TcpRelay(quint16 targetPort) : m_targetPort(targetPort)
{
    if (::pipe2(m_wake, O_CLOEXEC) != 0)
        throw std::runtime_error("no pipe for the relay");
    const int listener = listenOn(0, &m_port);
    if (listener < 0)
        throw std::runtime_error("the relay cannot listen");
    m_thread = std::thread([this, listener] { run(listener); });
    setState(State::Relaying);
}

TcpRelay::~TcpRelay()
{
    setState(State::Stopping);
    m_thread.join();
    ::close(m_wake[0]);
    ::close(m_wake[1]);
}

void TcpRelay::cut() { setState(State::Cut); }

void TcpRelay::resume() { setState(State::Relaying); }

void TcpRelay::setState(State state)
{
    std::unique_lock lock(m_mutex);
    m_wanted = state;
    const char c = 1;
    (void)!::write(m_wake[1], &c, 1);
    m_changed.wait(lock, [this, state] { return m_current == state; });
}

void TcpRelay::run(int listener)
{
    std::vector<std::pair<int, int>> pairs;
    const auto closeAll = [&] {
        for (auto [a, b] : pairs) {
            ::close(a);
            ::close(b);
        }
        pairs.clear();
        if (listener >= 0)
            ::close(listener);
        listener = -1;
    };
    for (;;) {
        State wanted;
        {
            std::lock_guard lock(m_mutex);
            wanted = m_wanted;
        }
        if (wanted == State::Relaying && listener < 0)
            listener = listenOn(m_port, nullptr);
        if (wanted != State::Relaying)
            closeAll();
        {
            std::lock_guard lock(m_mutex);
            m_current = wanted;
        }
        m_changed.notify_all();
        if (wanted == State::Stopping)
            return;

        std::vector<pollfd> fds{{m_wake[0], POLLIN, 0}};
        if (listener >= 0)
            fds.push_back({listener, POLLIN, 0});
        for (auto [a, b] : pairs) {
            fds.push_back({a, POLLIN, 0});
            fds.push_back({b, POLLIN, 0});
        }
        if (::poll(fds.data(), fds.size(), -1) < 0)
            continue;
        if (fds[0].revents) {
            char drain[64];
            (void)!::read(m_wake[0], drain, sizeof drain);
            continue;
        }
        size_t at = 1;
        std::vector<std::pair<int, int>> kept;
        if (listener >= 0) {
            // A connection accepted now is polled from the next round on.
            if (fds[at].revents & POLLIN) {
                const int client = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
                const int server = client >= 0 ? connectTo(m_targetPort) : -1;
                if (server >= 0)
                    kept.emplace_back(client, server);
                else if (client >= 0)
                    ::close(client);
            }
            ++at;
        }
        for (size_t i = 0; i < pairs.size(); ++i) {
            const auto [a, b] = pairs[i];
            const short ra = fds[at + 2 * i].revents, rb = fds[at + 2 * i + 1].revents;
            bool open = true;
            if (ra)
                open = pass(a, b);
            if (open && rb)
                open = pass(b, a);
            if (open) {
                kept.emplace_back(a, b);
            } else {
                ::close(a);
                ::close(b);
            }
        }
        pairs = std::move(kept);
    }
}

} // namespace velarin::test
