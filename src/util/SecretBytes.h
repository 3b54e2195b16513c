#pragma once

#include <QByteArrayView>
#include <QString>
#include <QtGlobal>

#include <cstddef>

namespace velarin {

// Bytes that must not outlive their use: a password or a key. The memory is
// kept out of swap where the system allows it, and it is overwritten with zeros when the object goes (or is moved
// from). Never shown, logged or written anywhere by this class.
class SecretBytes
{
public:
    SecretBytes() = default;
    explicit SecretBytes(qsizetype size);
    // A copy of `bytes`; the caller wipes its own copy.
    explicit SecretBytes(QByteArrayView bytes);
    SecretBytes(SecretBytes&& other) noexcept;
    SecretBytes& operator=(SecretBytes&& other) noexcept;
    SecretBytes(const SecretBytes&) = delete;
    SecretBytes& operator=(const SecretBytes&) = delete;
    ~SecretBytes();

    unsigned char* data() { return m_data; }
    const unsigned char* data() const { return m_data; }
    const char* chars() const { return reinterpret_cast<const char*>(m_data); }
    qsizetype size() const { return m_size; }
    bool isEmpty() const { return m_size == 0; }
    QByteArrayView view() const { return QByteArrayView(chars(), m_size); }
    bool operator==(const SecretBytes& other) const;

    // Overwrites `size` bytes at `data` with zeros in a way the compiler
    // keeps.
    static void wipe(void* data, std::size_t size);
    // Overwrites the characters of `text` (a typed password) with zeros.
    static void wipe(QString& text);

private:
    void release() noexcept;

    unsigned char* m_data = nullptr;
    qsizetype m_size = 0;
};

} // namespace velarin
