// The folder checks on real folders: the colour of each of the eleven targets after a tick,
// kept colours, rows beyond the row count, and the validity flag with the validate button.
#include "folder_checks_fixture.h"

#include "form/folder_colours.h"

#include <QFile>

namespace {

// How prepare builds a target's text; each kind is checked on all eleven targets at once.
enum class Kind {
    Writable,
    WritableWithSlash,
    Relative,
    NonAscii,
    LinkToFolder,
    HoldsProbe,
    RefusesFiles,
    ReadOnlyFolder,
    Missing,
    MissingWithSlash,
    DanglingLink,
    PlainFile,
    PlainFileWithSlash,
    Placeholder,
    TrailingBlank,
    LeadingBlank,
};

struct ColourRow {
    const char *name;
    Kind kind;
    TColor expected;
};

class FolderColours : public FolderChecksFixture, public ::testing::WithParamInterface<ColourRow> {
protected:
    // The text for target i; each target gets a folder of its own.
    QString prepare(Kind kind, int i)
    {
        // Each target gets a folder named after its index, so no two targets share a folder and
        // the probe check at the end looks in each one.
        const QString name = QStringLiteral("t%1").arg(i);
        switch (kind) {
        case Kind::Writable: return makeFolder(name);
        case Kind::WritableWithSlash: return makeFolder(name) + u'/';
        // Returns the bare name; the folder is made under the fixture folder, and the green
        // expected for this kind depends on the name being resolved there.
        case Kind::Relative: makeFolder(name); return name;
        case Kind::NonAscii: return makeFolder(QStringLiteral("dossier été %1").arg(i));
        case Kind::LinkToFolder:
            // The link t<i>.lnk points at the real folder t<i>; green shows that the check follows
            // links.
            EXPECT_TRUE(QFile::link(makeFolder(name), path(name + QStringLiteral(".lnk"))));
            return path(name + QStringLiteral(".lnk"));
        case Kind::HoldsProbe:
            makeFolder(name);
            // A chk.tmp already there must turn the folder yellow and stay untouched, which the
            // loop at the end checks.
            writeFile(name + QStringLiteral("/chk.tmp"), "someone's file");
            return path(name);
        // Every target gets the same system folder; the test is skipped when there is none.
        case Kind::RefusesFiles: return folderRefusingFiles();
        case Kind::ReadOnlyFolder:
            // Owner read and execute only: new files are refused, unless the process runs as root,
            // which is skipped.
            EXPECT_TRUE(QFile::setPermissions(makeFolder(name), QFile::ReadOwner | QFile::ExeOwner));
            return path(name);
        case Kind::Missing: return path(name);
        case Kind::MissingWithSlash: return path(name) + u'/';
        case Kind::DanglingLink:
            // The link points at "gone", which is never created.
            EXPECT_TRUE(QFile::link(path(QStringLiteral("gone")), path(name)));
            return path(name);
        case Kind::PlainFile: writeFile(name, "not a folder"); return path(name);
        case Kind::PlainFileWithSlash: writeFile(name, "not a folder"); return path(name) + u'/';
        // Text shaped like a grid placeholder, not a path, which must end red.
        case Kind::Placeholder: return QStringLiteral("trace Vision %1 path").arg(i + 1);
        // Blanks are not trimmed, so a trailing or leading blank names a folder that does not
        // exist and ends red.
        case Kind::TrailingBlank: return makeFolder(name) + u' ';
        case Kind::LeadingBlank: makeFolder(name); return u' ' + name;
        }
        // Only reached for a value outside the listed kinds.
        return {};
    }
};

TEST_P(FolderColours, EveryTargetColouredInOneTick)
{
    const ColourRow &row = GetParam();
    if (row.kind == Kind::RefusesFiles && folderRefusingFiles().isEmpty())
        GTEST_SKIP() << "no folder here refuses new files to root";
    if (row.kind == Kind::ReadOnlyFolder && ::geteuid() == 0)
        GTEST_SKIP() << "folder permissions do not bind root; RefusesNewFiles covers it";
    start();
    // The GLIMS folder is checked whether or not its lines are wanted.
    ASSERT_FALSE(form->CheckBox1->isChecked());
    QStringList texts;
    for (int i = 0; i < targetCount; ++i) {
        texts.append(prepare(row.kind, i));
        setText(i, texts.back());
    }

    // One tick must colour all eleven targets; nothing else runs in between.
    tick();

    for (int i = 0; i < targetCount; ++i) {
        EXPECT_EQ(colour(i), row.expected) << targetName(i);
        // The tick must not change the text: no trimming, no added slash, no resolved path.
        EXPECT_EQ(text(i), texts.at(i)) << targetName(i);
        const QString name = QStringLiteral("t%1").arg(i);
        // A probe file someone left behind must stay as it was; for every other kind the check
        // must leave no chk.tmp of its own.
        if (row.kind == Kind::HoldsProbe)
            EXPECT_EQ(readFile(name + QStringLiteral("/chk.tmp")), QByteArray("someone's file"))
                << targetName(i);
        else
            EXPECT_FALSE(QFileInfo::exists(path(name + QStringLiteral("/chk.tmp")))) << targetName(i);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Folders, FolderColours,
    ::testing::Values(ColourRow{"Writable", Kind::Writable, folderGreen},
                      ColourRow{"WritableWithSlash", Kind::WritableWithSlash, folderGreen},
                      ColourRow{"RelativeToWorkingFolder", Kind::Relative, folderGreen},
                      ColourRow{"NonAsciiName", Kind::NonAscii, folderGreen},
                      ColourRow{"LinkToFolder", Kind::LinkToFolder, folderGreen},
                      ColourRow{"HoldsProbeFile", Kind::HoldsProbe, folderYellow},
                      ColourRow{"RefusesNewFiles", Kind::RefusesFiles, folderYellow},
                      ColourRow{"ReadOnlyFolder", Kind::ReadOnlyFolder, folderYellow},
                      ColourRow{"Missing", Kind::Missing, folderRed},
                      ColourRow{"MissingWithSlash", Kind::MissingWithSlash, folderRed},
                      ColourRow{"DanglingLink", Kind::DanglingLink, folderRed},
                      ColourRow{"PlainFile", Kind::PlainFile, folderRed},
                      ColourRow{"PlainFileWithSlash", Kind::PlainFileWithSlash, folderRed},
                      ColourRow{"GridPlaceholder", Kind::Placeholder, folderRed},
                      ColourRow{"TrailingBlankNotTrimmed", Kind::TrailingBlank, folderRed},
                      ColourRow{"LeadingBlankNotTrimmed", Kind::LeadingBlank, folderRed}),
    [](const auto &info) { return std::string(info.param.name); });

using FolderChecks = FolderChecksFixture;

TEST_F(FolderChecks, DefaultEditTextsRedUnlessSuchFolderExists)
{
    start();
    for (int i = 0; i < gridTargets; ++i)
        setText(i, path(QStringLiteral("missing")));
    // The default edit texts are relative names, so a folder of that name under the fixture folder
    // turns GridDest green while the other defaults stay red.
    makeFolder(QStringLiteral("...GridDest"));
    tick();
    EXPECT_EQ(form->GridDest->Text(), QStringLiteral("...GridDest"));
    EXPECT_EQ(form->GridDest->ColorEx(), folderGreen);
    for (TAdvEdit *box : {form->ResolvDest, form->DAT_Source, form->Source, form->InfoToLis_Edit})
        EXPECT_EQ(box->ColorEx(), folderRed) << box->objectName().toStdString();
}

TEST_F(FolderChecks, ColourChangesWithTheFolder)
{
    start();
    const QString folder = path(QStringLiteral("moving"));
    setAll(folder);
    // One shared folder goes through five states; each tick must repaint from the current state,
    // so no colour carries over from the previous step.
    const struct {
        const char *step;
        std::function<void()> change;
        TColor expected;
    } steps[] = {
        {"missing", [] {}, folderRed},
        {"made", [&] { makeFolder(QStringLiteral("moving")); }, folderGreen},
        {"probe file left by someone", [&] { writeFile(QStringLiteral("moving/chk.tmp"), "x"); },
         folderYellow},
        {"probe file gone", [&] { QFile::remove(folder + QStringLiteral("/chk.tmp")); }, folderGreen},
        {"removed", [&] { QDir(folder).removeRecursively(); }, folderRed},
    };
    for (const auto &step : steps) {
        step.change();
        tick();
        for (int i = 0; i < targetCount; ++i)
            EXPECT_EQ(colour(i), step.expected) << step.step << ", " << targetName(i);
    }
}

// An empty text probes "/chk.tmp": where that succeeds nothing is painted, elsewhere red.
TEST_F(FolderChecks, EmptyTextKeepsColourWhereRootTakesProbe)
{
    // Decided before any tick, from the root folder's permissions and a chk.tmp already there.
    const bool rootTakes = rootTakesProbe();
    start();
    n_instr = 1;
    // Even indexes get a real folder and odd ones a missing one; with a count of 1 only row 1
    // (index 0) and GridDest (index 6) count, both even, so the flag is true.
    for (int i = 0; i < targetCount; ++i)
        setText(i, i % 2 == 0 ? makeFolder(QStringLiteral("t%1").arg(i)) : path(QStringLiteral("missing")));
    tick();
    ASSERT_TRUE(OK);
    std::array<TColor, targetCount> before{};
    for (int i = 0; i < targetCount; ++i)
        before[std::size_t(i)] = colour(i);

    // Every target's text is cleared, so each probes "/chk.tmp"; where that works the colours of
    // the last tick stay, otherwise all turn red.
    setAll(QString());
    tick();

    for (int i = 0; i < targetCount; ++i) {
        EXPECT_EQ(colour(i), rootTakes ? before[std::size_t(i)] : folderRed) << targetName(i);
        EXPECT_TRUE(text(i).isEmpty());
    }
    EXPECT_EQ(OK, rootTakes);
    EXPECT_EQ(validateShown(), rootTakes);
    if (rootTakes) {
        // The probe in the root folder must not be left behind.
        EXPECT_FALSE(QFileInfo(QStringLiteral("/chk.tmp")).exists());
    }
}

TEST_F(FolderChecks, RowsBeyondRowCountColouredAndKept)
{
    start();
    n_instr = 1;
    // With three grid rows, indexes 3 to 5 (rows 4 to 6) lie beyond the row count, yet their cells
    // are still written and checked.
    form->Com_Grid->SetRowCount(3);
    setAll(path(QStringLiteral("missing")));
    setText(0, makeFolder(QStringLiteral("one")));
    setText(4, makeFolder(QStringLiteral("five")));
    setText(6, makeFolder(QStringLiteral("dest")));

    tick();

    EXPECT_EQ(form->Com_Grid->RowCount(), 3);
    EXPECT_EQ(colour(3), folderRed);
    EXPECT_EQ(colour(4), folderGreen);
    // Index 5 (row 6) ends red because it keeps the missing folder that setAll gave it.
    EXPECT_EQ(colour(5), folderRed);
    EXPECT_EQ(text(4), path(QStringLiteral("five")));
    // True from row 1 and GridDest alone, since the count is 1.
    EXPECT_TRUE(OK);
    form->Com_Grid->SetRowCount(7);
    // Growing the grid back shows that the colour written to row 5 beyond the row count was kept.
    EXPECT_EQ(form->Com_Grid->GetColors(2, 5), folderGreen);
}

// Folders for the eleven targets in order, one letter each: G a writable folder, Y a folder
// already holding a probe file, R a missing folder.
class FlagFolders : public FolderChecksFixture {
protected:
    // Each layout first removes what the last one made, so a test can lay out twice; an R letter
    // leaves the folder missing, and every target gets an absolute path.
    void layOut(const char *letters)
    {
        for (int i = 0; i < targetCount; ++i) {
            const QString name = QStringLiteral("t%1").arg(i);
            QDir(path(name)).removeRecursively();
            if (letters[i] != 'R')
                makeFolder(name);
            if (letters[i] == 'Y')
                writeFile(name + QStringLiteral("/chk.tmp"), "x");
            setText(i, path(name));
        }
    }
};

struct FlagRow {
    const char *name;
    int count;
    const char *folders;
    bool expected;
};

class ValidityFlag : public FlagFolders, public ::testing::WithParamInterface<FlagRow> {};

TEST_P(ValidityFlag, FollowsNeededFoldersAndShowsValidate)
{
    const FlagRow &row = GetParam();
    start();
    layOut(row.folders);
    n_instr = row.count;
    // The flag and the validate controls start opposite to the expected result, so the tick must
    // change all three.
    OK = !row.expected;
    form->Label5->setVisible(!row.expected);
    form->Button3->setVisible(!row.expected);

    tick();

    EXPECT_EQ(OK, row.expected);
    EXPECT_EQ(validateShown(), row.expected);
    EXPECT_EQ(validateHidden(), !row.expected);
}

// The rows fix which targets count: for a count of n only rows 1 to n and GridDest, each of which
// must be green; yellow fails like red, and ResolvDest and the other boxes never count, as
// "OneOthersIgnored" shows with its red ResolvDest.
INSTANTIATE_TEST_SUITE_P(Counts, ValidityFlag,
                         ::testing::Values(FlagRow{"OneOthersIgnored", 1, "GRYRRRGRYRR", true},
                                           FlagRow{"OneRowYellow", 1, "YGGGGGGGGGG", false},
                                           FlagRow{"OneGridDestMissing", 1, "GGGGGGRGGGG", false},
                                           FlagRow{"OneGridDestYellow", 1, "GGGGGGYGGGG", false},
                                           FlagRow{"Two", 2, "GGRRRRGRRRR", true},
                                           FlagRow{"TwoSecondMissing", 2, "GRGGGGGGGGG", false},
                                           FlagRow{"Three", 3, "GGGRRRGRRRR", true},
                                           FlagRow{"ThreeThirdYellow", 3, "GGYGGGGGGGG", false}),
                         [](const auto &info) { return std::string(info.param.name); });

struct KeptRow {
    const char *name;
    int count;
    bool before;
};

class FlagKept : public FlagFolders, public ::testing::WithParamInterface<KeptRow> {};

// For a count other than 1 to 3 the flag and the button keep the last value computed, even
// when every folder has changed meanwhile.
TEST_P(FlagKept, KeptForOtherCounts)
{
    const KeptRow &row = GetParam();
    start();
    layOut(row.before ? "GGGGGGGGGGG" : "RRRRRRRRRRR");
    // A count of 3 makes this tick compute the flag, so the value to be kept is known.
    n_instr = 3;
    tick();
    ASSERT_EQ(OK, row.before);

    // The grid preparation hides the validate button for any count above 0 and leaves it
    // alone for 0; the next tick shows the kept flag again.
    form->AdvComboBox1->SetText(QString::number(row.count));
    // The window itself is passed as the sender; the handler reads the combo's text.
    form->AdvComboBox1Change(form.get());
    ASSERT_EQ(n_instr, row.count);
    EXPECT_EQ(validateShown(), row.before && row.count <= 0);
    // Every folder flips, so a recomputed flag would differ from the kept one.
    layOut(row.before ? "RRRRRRRRRRR" : "GGGGGGGGGGG");
    tick();

    // Colours are still repainted for these counts; only the flag and the controls keep their old
    // values.
    EXPECT_EQ(colour(0), row.before ? folderRed : folderGreen);
    EXPECT_EQ(OK, row.before);
    EXPECT_EQ(validateShown(), row.before);
    EXPECT_EQ(validateHidden(), !row.before);
}

INSTANTIATE_TEST_SUITE_P(Counts, FlagKept,
                         ::testing::Values(KeptRow{"FourAfterValid", 4, true},
                                           KeptRow{"FourAfterInvalid", 4, false},
                                           KeptRow{"ZeroAfterValid", 0, true},
                                           KeptRow{"ZeroAfterInvalid", 0, false},
                                           KeptRow{"TenAfterValid", 10, true}),
                         [](const auto &info) { return std::string(info.param.name); });

using FlagTiming = FlagFolders;

TEST_F(FlagTiming, FolderTurnedGreenCountsInSameTick)
{
    start();
    // Only GridDest exists, so the flag is false until row 1's folder is made.
    layOut("RRRRRRGRRRR");
    n_instr = 1;
    tick();
    ASSERT_FALSE(OK);
    ASSERT_TRUE(validateHidden());

    makeFolder(QStringLiteral("t0"));
    // The flag is read from the colours painted in this same tick, so a folder that just turned
    // green counts at once.
    tick();

    EXPECT_EQ(colour(0), folderGreen);
    EXPECT_TRUE(OK);
    EXPECT_TRUE(validateShown());
}

struct ShownRow {
    const char *name;
    TColor colour;
    bool writable;
};

void PrintTo(const ShownRow &row, std::ostream *out)
{
    *out << row.name;
}

class ShownColour : public ::testing::TestWithParam<ShownRow> {};

// The validity flag reads the colours back: only the exact green of a writable folder counts.
TEST_P(ShownColour, OnlyExactGreenShowsWritable)
{
    // Nothing in this test needs a window; showsWritable is checked on bare colour values.
    EXPECT_EQ(showsWritable(GetParam().colour), GetParam().writable);
}

// Colours never painted, the window colour, and a value differing from green in its lowest byte
// all count as not writable, so only the exact folder green passes.
INSTANTIATE_TEST_SUITE_P(Colours, ShownColour,
                         ::testing::Values(ShownRow{"Green", folderColour(FolderState::Writable), true},
                                           ShownRow{"Yellow", folderColour(FolderState::NotWritable), false},
                                           ShownRow{"Red", folderColour(FolderState::Missing), false},
                                           ShownRow{"NeverColoured", clNone, false},
                                           ShownRow{"WindowColour", clWindow, false},
                                           ShownRow{"AlmostGreen", 0x00FF01, false}),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
