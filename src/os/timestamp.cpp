// Time stamp built from the date and time fields, so no locale or format setting enters it.
#include "os/timestamp.h"

#include <utility>

namespace {

std::function<QDateTime()> &replacedClock()
{
    static std::function<QDateTime()> clock;
    return clock;
}

} // namespace

namespace os {

QString formatTimeStamp(const QDateTime &localTime)
{
    const QDate date = localTime.date();
    const QTime time = localTime.time();
    return QString::asprintf("%04d%02d%02d%02d%02d%02d", date.year(), date.month(), date.day(), time.hour(),
                             time.minute(), time.second());
}

QDateTime now()
{
    if (const auto &clock = replacedClock())
        return clock();
    return QDateTime::currentDateTime();
}

void setClock(std::function<QDateTime()> clock)
{
    replacedClock() = std::move(clock);
}

} // namespace os
