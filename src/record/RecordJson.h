#pragma once

#include "record/cls8710.h"

#include <QByteArray>
#include <QString>

#include <stdexcept>

namespace velarin {

// A record in JSON that cannot be read, with the reason.
class RecordJsonError : public std::runtime_error
{
public:
    explicit RecordJsonError(const QString& message) : std::runtime_error(message.toStdString()), m_message(message) {}
    const QString& message() const { return m_message; }

private:
    QString m_message;
};

// An application record as one JSON object whose keys are the record's
// member names: yes/no fields are booleans, 16-bit integers and hours are
// numbers, dates are "yyyy-mm-dd" texts, texts are texts.
namespace RecordJson {

// A fresh record with the object's values; a missing key keeps the fresh
// record's default. Throws RecordJsonError for text that is not a JSON
// object, an unknown key, a value of the wrong type or out of range, or a
// date that is not a real "yyyy-mm-dd" date.
cls8710 read(const QByteArray& json);

// Every field of `record` as one JSON object (keys in alphabetical order).
QByteArray write(const cls8710& record);

} // namespace RecordJson

} // namespace velarin
