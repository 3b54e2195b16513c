#include "util/SecretBytes.h"

#include <cstring>
#include <utility>

#include <sys/mman.h>

namespace velarin {

void SecretBytes::wipe(void* data, std::size_t size)
{
    if (data && size > 0)
        ::explicit_bzero(data, size);
}

void SecretBytes::wipe(QString& text) { wipe(text.data(), std::size_t(text.size()) * sizeof(QChar)); }

SecretBytes::SecretBytes(qsizetype size)
    : m_data(new unsigned char[std::size_t(qMax<qsizetype>(size, 1))]()), m_size(size)
{
    // Kept in memory (never written to swap) where the limits allow it; not
    // essential, the bytes are wiped anyway.
    ::mlock(m_data, std::size_t(qMax<qsizetype>(size, 1)));
}

SecretBytes::SecretBytes(QByteArrayView bytes) : SecretBytes(bytes.size())
{
    if (!bytes.isEmpty())
        std::memcpy(m_data, bytes.data(), std::size_t(bytes.size()));
}

SecretBytes::SecretBytes(SecretBytes&& other) noexcept
    : m_data(std::exchange(other.m_data, nullptr)), m_size(std::exchange(other.m_size, 0))
{
}

SecretBytes& SecretBytes::operator=(SecretBytes&& other) noexcept
{
    if (this != &other) {
        release();
        m_data = std::exchange(other.m_data, nullptr);
        m_size = std::exchange(other.m_size, 0);
    }
    return *this;
}

SecretBytes::~SecretBytes() { release(); }

bool SecretBytes::operator==(const SecretBytes& other) const
{
    if (m_size != other.m_size)
        return false;
    unsigned char differ = 0;
    for (qsizetype i = 0; i < m_size; ++i)
        differ |= m_data[i] ^ other.m_data[i];
    return differ == 0;
}

void SecretBytes::release() noexcept
{
    if (!m_data)
        return;
    const std::size_t allocated = std::size_t(qMax<qsizetype>(m_size, 1));
    wipe(m_data, allocated);
    ::munlock(m_data, allocated);
    delete[] m_data;
    m_data = nullptr;
    m_size = 0;
}

} // namespace velarin
