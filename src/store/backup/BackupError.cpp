#include "store/backup/BackupError.h"

namespace velarin {

BackupError::BackupError(const QString& message, bool connectionLost)
    : std::runtime_error(message.toStdString()), m_message(message), m_connectionLost(connectionLost)
{
}

} // namespace velarin
