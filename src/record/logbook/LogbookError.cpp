#include "record/logbook/LogbookError.h"

namespace velarin {

LogbookError::LogbookError(const QString& message, int row, const QString& column)
    : std::runtime_error(message.toStdString()), m_message(message), m_row(row), m_column(column)
{
}

} // namespace velarin
