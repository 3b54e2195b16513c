#pragma once

#include <QString>

#include <stdexcept>

namespace velarin {

// A failure while loading a page template, filling it or writing a document.
// The message says what failed and why, in words fit for the user.
class PrintError : public std::runtime_error
{
public:
    explicit PrintError(const QString& message);

    const QString& message() const { return m_message; }

private:
    QString m_message;
};

} // namespace velarin
