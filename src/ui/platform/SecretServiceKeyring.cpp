#include "ui/platform/SecretServiceKeyring.h"

#include <qt6keychain/keychain.h>

#include <QEventLoop>
#include <QTimer>

#include <algorithm>

namespace velarin {

namespace {

// Asked for by available(): never stored, so a keyring that answers says
// "not found".
const QString ProbeId = QStringLiteral("velarin keyring check");

struct Answer
{
    bool answered = false;
    QKeychain::Error error = QKeychain::NoError;
    QString errorText;
    QByteArray data;
};

// Starts `job` on the entry `id`, never with the fallback to a plain file,
// and waits for its answer. The job deletes itself once it has finished,
// also after a timeout here: libsecret still holds it until then.
Answer run(QKeychain::Job* job, const QString& id, int timeoutMs)
{
    job->setInsecureFallback(false);
    job->setKey(id);
    Answer answer;
    QEventLoop loop;
    // The context is the loop: a job that answers after the timeout finds no
    // receiver left.
    QObject::connect(job, &QKeychain::Job::finished, &loop, [&answer, &loop](QKeychain::Job* done) {
        answer.answered = true;
        answer.error = done->error();
        answer.errorText = done->errorString();
        if (auto* read = qobject_cast<QKeychain::ReadPasswordJob*>(done); read && done->error() == QKeychain::NoError)
            answer.data = read->binaryData();
        loop.quit();
    });
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    job->setAutoDelete(true);
    job->start();
    if (!answer.answered) {
        timer.start(timeoutMs);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    return answer;
}

Keyring::Status statusOf(const Answer& answer)
{
    if (!answer.answered)
        return Keyring::Status::Unavailable;
    switch (answer.error) {
    case QKeychain::NoError:
        return Keyring::Status::Done;
    case QKeychain::EntryNotFound:
        return Keyring::Status::NotFound;
    case QKeychain::AccessDenied:
    case QKeychain::AccessDeniedByUser:
        return Keyring::Status::Denied;
    case QKeychain::NoBackendAvailable:
    case QKeychain::NotImplemented:
        return Keyring::Status::Unavailable;
    case QKeychain::CouldNotDeleteEntry:
    case QKeychain::OtherError:
        break;
    }
    return Keyring::Status::Failed;
}

QString errorOf(const Answer& answer, int timeoutMs)
{
    if (!answer.answered)
        return QStringLiteral("The keyring did not answer within %1 seconds.").arg(timeoutMs / 1000.0);
    return answer.error == QKeychain::NoError ? QString() : answer.errorText;
}

} // namespace

SecretServiceKeyring::SecretServiceKeyring(int timeoutMs) : m_timeoutMs(timeoutMs) {}

bool SecretServiceKeyring::available()
{
    auto* job = new QKeychain::ReadPasswordJob(serviceName());
    const int timeoutMs = std::min(m_timeoutMs, AvailableTimeoutMs);
    Answer answer = run(job, ProbeId, timeoutMs);
    answer.data.fill('\0');
    const Status status = statusOf(answer);
    m_lastError = errorOf(answer, timeoutMs);
    // Found or not, the keyring answered.
    if (status == Status::NotFound || status == Status::Done) {
        m_lastError.clear();
        return true;
    }
    return false;
}

Keyring::Status SecretServiceKeyring::store(const QString& id, const QByteArray& key)
{
    auto* job = new QKeychain::WritePasswordJob(serviceName());
    job->setBinaryData(key);
    const Answer answer = run(job, id, m_timeoutMs);
    m_lastError = errorOf(answer, m_timeoutMs);
    const Status status = statusOf(answer);
    // Writing reports no "not found".
    return status == Status::NotFound ? Status::Failed : status;
}

Keyring::Loaded SecretServiceKeyring::load(const QString& id)
{
    auto* job = new QKeychain::ReadPasswordJob(serviceName());
    Answer answer = run(job, id, m_timeoutMs);
    m_lastError = errorOf(answer, m_timeoutMs);
    Loaded loaded{statusOf(answer), {}};
    if (loaded.status == Status::Done && answer.data.isEmpty())
        loaded.status = Status::NotFound;
    if (loaded.status == Status::Done)
        loaded.key = std::move(answer.data);
    else
        answer.data.fill('\0');
    return loaded;
}

Keyring::Status SecretServiceKeyring::forget(const QString& id)
{
    auto* job = new QKeychain::DeletePasswordJob(serviceName());
    const Answer answer = run(job, id, m_timeoutMs);
    m_lastError = errorOf(answer, m_timeoutMs);
    const Status status = statusOf(answer);
    if (status == Status::NotFound) {
        m_lastError.clear();
        return Status::Done;
    }
    return status;
}

} // namespace velarin
