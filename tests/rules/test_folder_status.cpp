// The state rules and the validity flag of the folder checks, driven by scripted answers so
// that every read, test and state shown can be followed in order.
#include "rules/folder_status.h"

#include <array>
#include <gtest/gtest.h>
#include <string>

namespace {

// Answers given in turn ('T' or 'F'); each call and each state shown is written to the log, by
// the colour the window gives it.
class ScriptedFolder {
public:
    // Each string holds the answers for one kind of test, used from front to back.
    ScriptedFolder(std::string existsAnswers, std::string probeAnswers)
        : m_exists(std::move(existsAnswers)), m_probes(std::move(probeAnswers))
    {}

    void run()
    {
        // The existence test and the write probe each log their name and the text they were given,
        // then return the next scripted answer.
        const FolderTests tests{
            [this](const QString &text) { return answer("exists", text, m_exists, m_nextExists); },
            [this](const QString &text) { return answer("probe", text, m_probes, m_nextProbe); }};
        // Each read of the text returns its own number, counting up from 1, so the log shows which
        // read each test used.
        applyFolderStatus([this] { return QString::number(++m_reads); },
                          [this](FolderState state) { show(state); }, tests);
    }

    std::string log;

private:
    bool answer(const char *what, const QString &text, const std::string &answers, std::size_t &next)
    {
        note(std::string(what) + " " + text.toStdString());
        // Running out of answers records a failure and answers false, so a rule that asks more
        // than the row scripts is caught.
        if (next >= answers.size()) {
            ADD_FAILURE() << "no answer left for " << what;
            return false;
        }
        return answers[next++] == 'T';
    }

    void show(FolderState state)
    {
        // Writable is logged as green, NotWritable as yellow and any other state as red.
        note(state == FolderState::Writable ? "green" : state == FolderState::NotWritable ? "yellow" : "red");
    }

    // Entries are joined by ", ", with nothing before the first.
    void note(const std::string &entry) { log += (log.empty() ? "" : ", ") + entry; }

    std::string m_exists;
    std::string m_probes;
    std::size_t m_nextExists = 0;
    std::size_t m_nextProbe = 0;
    int m_reads = 0;
};

struct RuleRow {
    const char *name;
    const char *existsAnswers;
    const char *probeAnswers;
    // Each read of the text gives its number, so the log shows that every test reads afresh.
    const char *log;
};

class FolderStatusRule : public ::testing::TestWithParam<RuleRow> {};

TEST_P(FolderStatusRule, ReadsTestsAndPaintsInOrder)
{
    const RuleRow &row = GetParam();
    ScriptedFolder folder(row.existsAnswers, row.probeAnswers);
    folder.run();
    EXPECT_EQ(folder.log, row.log);
}

// In "ExistingWritable", read 1 exists and read 2 probes writable, so green is shown; the next
// round exists and probes again and shows nothing new, and a last existence test closes the log.
// "VanishesAfterGreen" finds the folder missing twice, and its failed probe gives red.
// "MissingButWritableKeepsColour" probes true on a missing folder and shows nothing.
INSTANTIATE_TEST_SUITE_P(
    Rules, FolderStatusRule,
    ::testing::Values(
        RuleRow{"ExistingWritable", "TTT", "TT", "exists 1, probe 2, green, exists 3, probe 4, exists 5"},
        RuleRow{"ExistingNotWritable", "TTT", "FF", "exists 1, probe 2, exists 3, probe 4, yellow, exists 5"},
        RuleRow{"MissingNotWritable", "FFF", "F", "exists 1, exists 2, exists 3, probe 4, red"},
        RuleRow{"MissingButWritableKeepsColour", "FFF", "T", "exists 1, exists 2, exists 3, probe 4"},
        RuleRow{"VanishesAfterGreen", "TFF", "TF",
                "exists 1, probe 2, green, exists 3, exists 4, probe 5, red"},
        RuleRow{"FillsUpAfterGreen", "TTT", "TF",
                "exists 1, probe 2, green, exists 3, probe 4, yellow, exists 5"},
        RuleRow{"AppearsAfterFirstTest", "FTF", "FF",
                "exists 1, exists 2, probe 3, yellow, exists 4, probe 5, red"}),
    [](const auto &info) { return std::string(info.param.name); });

struct ValidityRow {
    const char *name;
    int count;
    // Whether rows 1 to 3 and then GridDest show Writable.
    std::array<bool, 3> rows;
    bool gridDest;
    // std::nullopt means no verdict, which is what the rows named "Keeps" expect.
    std::optional<bool> expected;
    // The states asked, in order: row numbers, then D for GridDest.
    const char *reads;
};

class FolderValidity : public ::testing::TestWithParam<ValidityRow> {};

TEST_P(FolderValidity, AsksNeededStatesLeftToRight)
{
    const ValidityRow &row = GetParam();
    std::string reads;
    const std::optional<bool> valid = folderValidity(
        row.count,
        [&](int r) {
            reads += std::to_string(r);
            return r >= 1 && r <= 3 && row.rows[std::size_t(r - 1)];
        },
        [&] {
            reads += "D";
            return row.gridDest;
        });
    EXPECT_EQ(valid, row.expected);
    EXPECT_EQ(reads, row.reads);
}

constexpr bool W = true;
constexpr bool N = false;

// For a count of 1 to 3, rows 1 up to the count are asked in order, stopping at the first that is
// not writable, and GridDest is asked only when all of them are; so "TwoSecondNotWritable" logs
// "12" with no D. Counts outside 1 to 3 ask nothing and give no verdict.
INSTANTIATE_TEST_SUITE_P(
    Counts, FolderValidity,
    ::testing::Values(ValidityRow{"OneWritableOthersIgnored", 1, {W, N, N}, W, true, "1D"},
                      ValidityRow{"OneNotWritable", 1, {N, W, W}, W, false, "1"},
                      ValidityRow{"OneGridDestNotWritable", 1, {W, W, W}, N, false, "1D"},
                      ValidityRow{"TwoSecondNotWritable", 2, {W, N, W}, W, false, "12"},
                      ValidityRow{"TwoWritable", 2, {W, W, N}, W, true, "12D"},
                      ValidityRow{"ThreeWritable", 3, {W, W, W}, W, true, "123D"},
                      ValidityRow{"ThreeThirdNotWritable", 3, {W, W, N}, W, false, "123"},
                      ValidityRow{"ThreeGridDestNotWritable", 3, {W, W, W}, N, false, "123D"},
                      ValidityRow{"ZeroKeeps", 0, {W, W, W}, W, std::nullopt, ""},
                      ValidityRow{"FourKeeps", 4, {W, W, W}, W, std::nullopt, ""},
                      ValidityRow{"TenKeeps", 10, {N, N, N}, N, std::nullopt, ""},
                      ValidityRow{"NegativeKeeps", -1, {W, W, W}, W, std::nullopt, ""}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
