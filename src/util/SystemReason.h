#pragma once

#include <QString>

#include <cstring>

namespace velarin {

// The system's words for the error number `error` (errno), for messages.
inline QString SystemReason(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

} // namespace velarin
