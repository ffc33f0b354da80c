// The time stamp of a save, "yyyyMMddHHmmss" of the local clock, and the clock tests replace.
#pragma once

#include <QDateTime>
#include <QString>
#include <functional>

namespace os {

// 14 digits: year, month, day, hour (00 to 23), minute, second. Milliseconds are dropped.
QString formatTimeStamp(const QDateTime &localTime);

// The local date and time, from the clock set by setClock() or else the system clock.
QDateTime now();

// Replaces the clock behind now(); an empty function brings the system clock back.
void setClock(std::function<QDateTime()> clock);

} // namespace os
