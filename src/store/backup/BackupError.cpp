#include "store/backup/BackupError.h"

namespace velarin {

BackupError::BackupError(const QString& message, bool connectionLost)
    : BackupError(message, connectionLost ? Cause::ConnectionLost : Cause::Other)
{
}

BackupError::BackupError(const QString& message, Cause cause)
    : std::runtime_error(message.toStdString()), m_message(message), m_cause(cause)
{
}

} // namespace velarin
