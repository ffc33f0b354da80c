// The number of trace lines of the configuration text, without a window.
#include "rules/config_text.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <ostream>

namespace {

struct CountCase {
    const char *name;
    // A signed 32-bit count, so that both of its extremes can be fed in.
    int32_t count;
    int traceLines;
};

void PrintTo(const CountCase &row, std::ostream *out)
{
    *out << row.name;
}

class TraceLines : public ::testing::TestWithParam<CountCase> {};

TEST_P(TraceLines, FollowTheSignedCount)
{
    EXPECT_EQ(traceLineCount(GetParam().count), GetParam().traceLines);
}

// traceLineCount clamps the count into 0 to 3: anything up to 0, down to the lowest int32, gives
// no lines, 1 to 3 give as many lines, and anything above, such as 10 or the highest int32, gives
// 3.
INSTANTIATE_TEST_SUITE_P(Counts, TraceLines,
                         ::testing::Values(CountCase{"Lowest", std::numeric_limits<int32_t>::min(), 0},
                                           CountCase{"MinusOne", -1, 0}, CountCase{"Zero", 0, 0},
                                           CountCase{"One", 1, 1}, CountCase{"Three", 3, 3},
                                           CountCase{"Ten", 10, 3},
                                           CountCase{"Highest", std::numeric_limits<int32_t>::max(), 3}),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
