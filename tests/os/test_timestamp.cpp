// Time stamps: 14 digits on the 24-hour clock, milliseconds dropped; the replaceable clock.
#include "os/timestamp.h"

#include <gtest/gtest.h>

namespace {

struct Stamp {
    const char *name;
    QDate date;
    QTime time;
    const char *expected;
};

class FormatTimeStamp : public ::testing::TestWithParam<Stamp> {};

TEST_P(FormatTimeStamp, GivesFourteenDigits)
{
    // The date and time are combined into a local QDateTime before formatting.
    const QString stamp = os::formatTimeStamp(QDateTime(GetParam().date, GetParam().time));
    EXPECT_EQ(stamp, QLatin1String(GetParam().expected));
    // Every row, the year 987 included, gives exactly 14 characters: a four-digit year, then two
    // digits for each further field.
    EXPECT_EQ(stamp.size(), 14);
}

// Hours and years are zero-padded, and 999 milliseconds never round up into the next second.
INSTANTIATE_TEST_SUITE_P(
    Rows, FormatTimeStamp,
    ::testing::Values(Stamp{"MillisecondsDropped", QDate(2024, 3, 1), QTime(21, 5, 7, 999), "20240301210507"},
                      Stamp{"MorningPadded", QDate(2024, 3, 1), QTime(9, 5, 7), "20240301090507"},
                      Stamp{"HalfPastMidnight", QDate(2024, 3, 1), QTime(0, 30), "20240301003000"},
                      Stamp{"HalfPastOnePm", QDate(2024, 3, 1), QTime(13, 30), "20240301133000"},
                      Stamp{"LastSecondOfYear", QDate(2023, 12, 31), QTime(23, 59, 59, 999),
                            "20231231235959"},
                      Stamp{"EarlyYearPadded", QDate(987, 1, 2), QTime(3, 4, 5), "09870102030405"}),
    [](const auto &info) { return std::string(info.param.name); });

class Clock : public ::testing::Test {
protected:
    // A clock set with setClock stays in place beyond the test, so each test ends by restoring the
    // system clock.
    void TearDown() override { os::setClock({}); }
};

TEST_F(Clock, ReplacedClockIsRead)
{
    const QDateTime fixed(QDate(2024, 3, 1), QTime(21, 5, 7, 500));
    // now() returns the fixed time unchanged, milliseconds included; only the stamp drops the 500
    // ms.
    os::setClock([fixed] { return fixed; });
    EXPECT_EQ(os::now(), fixed);
    EXPECT_EQ(os::formatTimeStamp(os::now()), QStringLiteral("20240301210507"));
}

TEST_F(Clock, EmptyFunctionBringsTheSystemClockBack)
{
    os::setClock([] { return QDateTime(QDate(2000, 1, 1), QTime(0, 0)); });
    // An empty function undoes the fixed clock set just before it.
    os::setClock({});
    // The restored reading must fall between two readings of the real clock taken around it.
    const QDateTime before = QDateTime::currentDateTime();
    const QDateTime read = os::now();
    const QDateTime after = QDateTime::currentDateTime();
    EXPECT_LE(before, read);
    EXPECT_LE(read, after);
    EXPECT_EQ(read.timeSpec(), Qt::LocalTime);
}

} // namespace
