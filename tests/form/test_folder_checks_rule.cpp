// The colour rules and the validity flag of the folder checks, driven by scripted answers so
// that every read, test and paint can be followed in order.
#include "form/folder_status.h"

#include <gtest/gtest.h>
#include <array>
#include <string>

namespace {

// Answers given in turn ('T' or 'F'); each call and each paint is written to the log.
class ScriptedFolder {
public:
    // Each string is used left to right, one character per call of its test: "TFF" answers true,
    // then false, then false.
    ScriptedFolder(std::string existsAnswers, std::string probeAnswers)
        : m_exists(std::move(existsAnswers)), m_probes(std::move(probeAnswers))
    {
    }

    void run()
    {
        // Each test logs its name and the text it was given before answering, so the log shows the
        // order of the tests and which read each one got.
        const FolderTests tests{
            [this](const QString &text) { return answer("exists", text, m_exists, m_nextExists); },
            [this](const QString &text) { return answer("probe", text, m_probes, m_nextProbe); }};
        // The reader returns the running number of reads, so "probe 4" means the probe got the
        // fourth read; the painter only logs, so a colour shows up just where applyFolderStatus
        // paints.
        applyFolderStatus([this] { return QString::number(++m_reads); }, [this](TColor colour) { paint(colour); },
                          tests);
    }

    std::string log;

private:
    // The call is logged before the script is checked, so a surplus call still shows; an empty
    // script records a non-fatal failure and answers false, letting the run end so the log
    // comparison points at the spot.
    bool answer(const char *what, const QString &text, const std::string &answers, std::size_t &next)
    {
        note(std::string(what) + " " + text.toStdString());
        if (next >= answers.size()) {
            ADD_FAILURE() << "no answer left for " << what;
            return false;
        }
        return answers[next++] == 'T';
    }

    void paint(TColor colour)
    {
        // Any other colour is logged as "?", so a stray paint still makes the log differ.
        note(colour == folderGreen ? "green" : colour == folderYellow ? "yellow" : colour == folderRed ? "red" : "?");
    }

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

// In VanishesAfterGreen, for example, T and T paint green; then exists answers F twice, the probe
// answers F, and red follows, each test with a fresh read.
INSTANTIATE_TEST_SUITE_P(
    Rules, FolderStatusRule,
    ::testing::Values(
        RuleRow{"ExistingWritable", "TTT", "TT", "exists 1, probe 2, green, exists 3, probe 4, exists 5"},
        RuleRow{"ExistingNotWritable", "TTT", "FF", "exists 1, probe 2, exists 3, probe 4, yellow, exists 5"},
        RuleRow{"MissingNotWritable", "FFF", "F", "exists 1, exists 2, exists 3, probe 4, red"},
        RuleRow{"MissingButWritableKeepsColour", "FFF", "T", "exists 1, exists 2, exists 3, probe 4"},
        RuleRow{"VanishesAfterGreen", "TFF", "TF", "exists 1, probe 2, green, exists 3, exists 4, probe 5, red"},
        RuleRow{"FillsUpAfterGreen", "TTT", "TF", "exists 1, probe 2, green, exists 3, probe 4, yellow, exists 5"},
        RuleRow{"AppearsAfterFirstTest", "FTF", "FF", "exists 1, exists 2, probe 3, yellow, exists 4, probe 5, red"}),
    [](const auto &info) { return std::string(info.param.name); });

struct ValidityRow {
    const char *name;
    int count;
    std::array<TColor, 3> rows;
    TColor gridDest;
    std::optional<bool> expected;
    // The colours read, in order: row numbers, then D for GridDest.
    const char *reads;
};

class FolderValidity : public ::testing::TestWithParam<ValidityRow> {};

TEST_P(FolderValidity, ReadsNeededColoursLeftToRight)
{
    const ValidityRow &row = GetParam();
    std::string reads;
    // The row reader logs its row number and the GridDest reader logs D; in TwoSecondYellow the
    // reads stop at "12" because row 2 is yellow, and GridDest is never read.
    const std::optional<bool> valid = folderValidity(
        row.count,
        [&](int r) {
            reads += std::to_string(r);
            // Rows outside 1 to 3 answer red, so a read out of range would show in reads and turn
            // the result false.
            return r >= 1 && r <= 3 ? row.rows[std::size_t(r - 1)] : folderRed;
        },
        [&] {
            reads += "D";
            return row.gridDest;
        });
    EXPECT_EQ(valid, row.expected);
    EXPECT_EQ(reads, row.reads);
}

constexpr TColor G = folderGreen;
constexpr TColor Y = folderYellow;
constexpr TColor R = folderRed;

// Counts 1 to 3 read their rows in order and read D only after all are green; any other count,
// zero and negative included, reads nothing and gives nullopt.
INSTANTIATE_TEST_SUITE_P(
    Counts, FolderValidity,
    ::testing::Values(
        ValidityRow{"OneGreenOthersIgnored", 1, {G, R, Y}, G, true, "1D"},
        ValidityRow{"OneNeverColoured", 1, {clNone, G, G}, G, false, "1"},
        ValidityRow{"OneGridDestWindowColour", 1, {G, G, G}, clWindow, false, "1D"},
        ValidityRow{"OneAlmostGreen", 1, {0x00FF01, G, G}, G, false, "1"},
        ValidityRow{"TwoSecondYellow", 2, {G, Y, G}, G, false, "12"},
        ValidityRow{"TwoGreen", 2, {G, G, R}, G, true, "12D"},
        ValidityRow{"ThreeGreen", 3, {G, G, G}, G, true, "123D"},
        ValidityRow{"ThreeThirdRed", 3, {G, G, R}, G, false, "123"},
        ValidityRow{"ThreeGridDestYellow", 3, {G, G, G}, Y, false, "123D"},
        ValidityRow{"ZeroKeeps", 0, {G, G, G}, G, std::nullopt, ""},
        ValidityRow{"FourKeeps", 4, {G, G, G}, G, std::nullopt, ""},
        ValidityRow{"TenKeeps", 10, {R, R, R}, R, std::nullopt, ""},
        ValidityRow{"NegativeKeeps", -1, {G, G, G}, G, std::nullopt, ""}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
