#pragma once

#include <QDate>
#include <QDateTime>

namespace velarin {

// "Now" for the program: the date printed beside the signature and the time
// a stored application was written. Tests install a fixed clock.
class Clock
{
public:
    virtual ~Clock() = default;
    virtual QDateTime now() const = 0;
    QDate today() const { return now().date(); }

    static void setInstance(const Clock* instance);
    static const Clock& instance();
};

class SystemClock final : public Clock
{
public:
    QDateTime now() const override { return QDateTime::currentDateTime(); }
};

} // namespace velarin
