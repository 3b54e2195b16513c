/*
 * Builds the exception that printing code throws, keeping the user's message both as a QString and
 * as the std::runtime_error text.
 */
#include "print/PrintError.h"

namespace velarin {

PrintError::PrintError(const QString& message) : std::runtime_error(message.toStdString()), m_message(message) {}

} // namespace velarin
