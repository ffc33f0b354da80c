// The save button in a temporary working folder: the backup under its time stamp, the pause,
// the whole file or none, and the message that tells which.
#include "os/codepage.h"
#include "os/other_user.h"
#include "os/timestamp.h"
#include "support/form_fixture.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

// Every save ends in exactly one of these two boxes, and the tests compare messages() with a
// one-element list, so a second box, an error box or a changed wording fails the comparison.
const QString saved = QStringLiteral("config.ini correctly saved ;-)");
const QString notSaved = QStringLiteral("config.ini NO SAVED !!!");
// These bytes open every file written under the UTF-8 code page, but not an emptied memo's file,
// which stays at zero bytes. WritesInTheCodePageOfTheSystem shows that another code page writes
// the text without them.
const QByteArray utf8Mark("\xEF\xBB\xBF");

// 1 March 2024, 21:05:07 and a bit: the milliseconds never reach the stamp.
const QDateTime moment(QDate(2024, 3, 1), QTime(21, 5, 7, 640));
// Name of the backup taken at moment: "config_", then the fourteen-digit stamp, then ".txt". That
// is 7 + 14 + 4 = 25 characters, the length ExistingFileGoesToABackupNamedByTheClock checks when
// the real clock is used.
const QString momentBackup = QStringLiteral("config_20240301210507.txt");

// Runs each save test in the fixture's working folder, with the table in place and the window
// started. Clock and code page are set through os and put back in TearDown.
class Save : public FormFixture {
protected:
    void SetUp() override
    {
        FormFixture::SetUp();
        // Each test begins under the UTF-8 code page, so written files start with utf8Mark unless
        // a test switches the code page itself.
        os::setSystemCodePage(os::CodePage::Utf8);
        withShippedTable();
        // start() comes after the table is in place: the start-up tests show that without
        // "traduction.xls" the window shows an error and skips everything after the import.
        start();
    }

    void TearDown() override
    {
        // Clock and code page are set through free functions, not through fixture members, so both
        // are reset here before the base class tears the folder down.
        os::setClock({});
        os::setSystemCodePage(os::CodePage::Utf8);
        FormFixture::TearDown();
    }

    void at(const QDateTime &time)
    {
        // The lambda holds its own copy of time, so every read of the clock gives the same instant
        // until TearDown or the next call. NowInTS, tested at the end of this file, reads this
        // clock.
        os::setClock([time] { return time; });
    }

    // One click on the save button; the boxes it shows, and only those, stay in dialogs.
    void save()
    {
        // Clearing first means a test that saves twice sees only the boxes of its last click.
        dialogs.clear();
        form->Button4->Click();
    }

    std::vector<QString> messages() const
    {
        std::vector<QString> texts;
        for (const auto &d : dialogs)
            texts.push_back(d.kind == DialogKind::Message ? d.text : QStringLiteral("error box: ") + d.text);
        return texts;
    }

    // Everything in the working folder but the translation table the window started with.
    QStringList entries() const
    {
        // Hidden and system entries are listed too, so a stray temporary or hidden file left by a
        // save shows up and breaks the comparison. Sorting by name gives the fixed order the
        // expected lists use.
        const auto filter = QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;
        QStringList names = QDir(dir.path()).entryList(filter, QDir::Name);
        // With the table removed, a save that leaves the folder untouched yields an empty list, as
        // NoFileBefore expects.
        names.removeAll(QStringLiteral("traduction.xls"));
        return names;
    }
};

TEST_F(Save, FirstSaveCreatesTheFileAfterThePause)
{
    at(moment);
    form->RG_langue->SetItemIndex(0);
    // Choosing the first language and clicking Button3 composes the text into Memo2. The save must
    // write that text unchanged.
    form->Button3->Click();
    const QString text = form->Memo2->Text();
    const QString status = form->Label6->text();
    // A 1 ms timer counts ticks during the save. The count stays at zero only if the pause of at
    // least 500 ms holds the event loop rather than waiting inside it.
    int ticks = 0;
    QObject::connect(form->Timer1, &QTimer::timeout, form.get(), [&ticks] { ++ticks; });
    form->Timer1->start(1);

    QElapsedTimer elapsed;
    elapsed.start();
    save();
    EXPECT_GE(elapsed.elapsed(), 500);
    EXPECT_EQ(ticks, 0);
    form->Timer1->stop();

    EXPECT_EQ(messages(), std::vector<QString>{saved});
    EXPECT_EQ(entries(), QStringList{"config.ini"});
    EXPECT_EQ(readFile("config.ini"), utf8Mark + text.toUtf8());
    EXPECT_TRUE(text.startsWith("[Main]\r\nAutores=NO\r\n")) << text.toStdString();
    // The stamp keeps the seconds of moment and drops its 640 milliseconds: 2024-03-01 21:05:07
    // gives 20240301210507.
    EXPECT_EQ(tempstr, "20240301210507");
    EXPECT_EQ(form->Memo2->Text(), text);
    // After the save the memo has the tall height, 745, the same value Button5 switches to in
    // test_window.cpp. The save button stays visible and the status label keeps its text.
    EXPECT_EQ(form->Memo2->Height(), 745);
    EXPECT_TRUE(form->Button4->isVisibleTo(form.get()));
    EXPECT_EQ(form->Label6->text(), status);
}

// The real clock runs here, so the stamp is checked by its shape only.
TEST_F(Save, ExistingFileGoesToABackupNamedByTheClock)
{
    writeFile("config.ini", "[Main]\r\nCycle=10\r\n");
    form->Memo2->SetLines({"[Main]", "Cycle=20"});
    save();

    EXPECT_EQ(messages(), std::vector<QString>{saved});
    // ASSERT stops the test before a backup name is built from a malformed stamp.
    ASSERT_TRUE(QRegularExpression("^[0-9]{14}$").match(tempstr).hasMatch()) << tempstr.toStdString();
    const QString backup = "config_" + tempstr + ".txt";
    EXPECT_EQ(backup.size(), 25);
    // In the name order, "config.ini" comes before "config_…", because '.' sorts before '_'.
    EXPECT_EQ(entries(), QStringList({"config.ini", backup}));
    // The backup holds the old bytes exactly, with no mark added, while the new file carries the
    // mark.
    EXPECT_EQ(readFile(backup), QByteArray("[Main]\r\nCycle=10\r\n"));
    EXPECT_EQ(readFile("config.ini"), utf8Mark + "[Main]\r\nCycle=20\r\n");
}

// A second thread deletes config.ini 200 ms into a save that pauses for at least 500 ms. The save
// must still create the file and report success. No backup appears, so the old file must not have
// been moved aside before the deletion.
TEST_F(Save, FileRemovedDuringThePauseIsCreatedAnew)
{
    writeFile("config.ini", "previous");
    form->Memo2->SetLines({"[Main]"});
    const std::string path = QDir(dir.path()).filePath("config.ini").toStdString();
    // The path is captured by value as a std::string, so the thread does not read the fixture. It
    // is joined before any check, so the folder is settled when inspected.
    std::thread remover([path] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        ::unlink(path.c_str());
    });
    save();
    remover.join();

    EXPECT_EQ(messages(), std::vector<QString>{saved});
    EXPECT_EQ(entries(), QStringList({"config.ini"}));
    EXPECT_EQ(readFile("config.ini"), utf8Mark + "[Main]\r\n");
}

// An older backup already has this second's name. It keeps its bytes and no second backup is made,
// while config.ini is written over with the new text.
TEST_F(Save, TakenBackupNameIsLeftAloneAndTheFileWrittenOver)
{
    at(moment);
    writeFile("config.ini", "previous");
    writeFile(momentBackup, "older backup");
    form->Memo2->SetLines({"[Main]"});
    save();

    EXPECT_EQ(messages(), std::vector<QString>{saved});
    EXPECT_EQ(entries(), QStringList({"config.ini", momentBackup}));
    EXPECT_EQ(readFile(momentBackup), QByteArray("older backup"));
    EXPECT_EQ(readFile("config.ini"), utf8Mark + "[Main]\r\n");
}

// Two saves one second apart each move the current file aside. The second backup holds the first
// save's output, mark included, and only the second click's box is left in dialogs.
TEST_F(Save, SavesInDifferentSecondsEachLeaveABackup)
{
    writeFile("config.ini", "first");
    at(moment);
    form->Memo2->SetLines({"[Main]", "Cycle=1"});
    save();
    at(moment.addSecs(1));
    form->Memo2->SetLines({"[Main]", "Cycle=2"});
    save();

    EXPECT_EQ(messages(), std::vector<QString>{saved});
    EXPECT_EQ(entries(), QStringList({"config.ini", momentBackup, "config_20240301210508.txt"}));
    EXPECT_EQ(readFile(momentBackup), QByteArray("first"));
    EXPECT_EQ(readFile("config_20240301210508.txt"), utf8Mark + "[Main]\r\nCycle=1\r\n");
    EXPECT_EQ(readFile("config.ini"), utf8Mark + "[Main]\r\nCycle=2\r\n");
}

// A folder standing under the name is neither renamed to a backup nor written into, and the
// failure box is shown.
TEST_F(Save, FolderNamedConfigIniIsNotMovedAndTheSaveFails)
{
    ASSERT_TRUE(QDir(dir.path()).mkdir("config.ini"));
    form->Memo2->SetLines({"[Main]"});
    save();

    EXPECT_EQ(messages(), std::vector<QString>{notSaved});
    EXPECT_TRUE(QFileInfo(path("config.ini")).isDir());
    // Hidden entries are counted too, so even a hidden file written inside the folder would fail
    // this check.
    EXPECT_TRUE(QDir(path("config.ini")).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
    EXPECT_EQ(entries(), QStringList{"config.ini"});
}

// Saves that run without the powers of root, so that the permissions below hold.
struct RefusedCase {
    const char *name;
    // Mode given to the working folder only while the click runs.
    mode_t folderMode;
    // Mode given to config.ini before the click.
    mode_t fileMode;
    // When true, a file already holds momentBackup's name before the save.
    bool backupNameTaken;
};

// Lets gtest print a row by its name in failure messages instead of as raw bytes.
void PrintTo(const RefusedCase &row, std::ostream *out)
{
    *out << row.name;
}

class Refused : public Save, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(Refused, FileStaysAsItWas)
{
    at(moment);
    QStringList before{"config.ini"};
    if (GetParam().backupNameTaken) {
        writeFile(momentBackup, "older backup");
        before.append(momentBackup);
    }
    writeFile("config.ini", "previous");
    // The files are written and config.ini's mode set before the folder is narrowed, since a 0555
    // folder would refuse the new entries.
    ASSERT_EQ(::chmod(QFile::encodeName(path("config.ini")).constData(), GetParam().fileMode), 0);
    form->Memo2->SetLines({"[Main]"});
    // Cleared by hand because the click below runs inside runWithoutRoot and does not go through
    // save().
    dialogs.clear();
    const QByteArray folder = QFile::encodeName(dir.path());
    ASSERT_EQ(::chmod(folder.constData(), GetParam().folderMode), 0);
    // The click and its checks run inside the lambda, and their outcome comes back as a bool. An
    // empty result means the click could not be run, as the skip message below states.
    const std::optional<bool> failedCleanly = runWithoutRoot([&] {
        form->Button4->Click();
        return messages() == std::vector<QString>{notSaved} && readFile("config.ini") == "previous";
    });
    // The folder gets write access back before any ASSERT or skip can return early, so the fixture
    // can clean it up.
    ASSERT_EQ(::chmod(folder.constData(), 0700), 0);
    if (!failedCleanly)
        GTEST_SKIP() << "running as root and no unprivileged user could be taken on";

    EXPECT_TRUE(*failedCleanly);
    EXPECT_EQ(readFile("config.ini"), QByteArray("previous"));
    // before lists exactly what existed, so any backup or temporary file left by the refused save
    // fails here.
    EXPECT_EQ(entries(), before);
    if (GetParam().backupNameTaken) {
        EXPECT_EQ(readFile(momentBackup), QByteArray("older backup"));
    }
}

// The first file could be written in place, but no new name can be made beside it; the
// second could be moved, but its backup name is taken and it may not be written.
INSTANTIATE_TEST_SUITE_P(Permissions, Refused,
                         ::testing::Values(RefusedCase{"FolderTakesNoNewFile", 0555, 0666, false},
                                           RefusedCase{"ReadOnlyFileThatCannotMove", 0777, 0444, true}),
                         [](const auto &info) { return std::string(info.param.name); });

// The backup name is taken, so what stands under "config.ini" would be written over, and it may
// not be, whoever runs the program.
struct KeptCase {
    const char *name;
    // Builds what stands under "config.ini"; it receives that path and the working folder.
    void (*make)(const QString &config, const QString &folder);
    // True when config.ini leads to a pipe. The content check is then skipped, since reading a
    // pipe with no writer blocks.
    bool fifo;
};

void PrintTo(const KeptCase &row, std::ostream *out)
{
    *out << row.name;
}

class KeptInPlace : public Save, public ::testing::WithParamInterface<KeptCase> {};

TEST_P(KeptInPlace, ShowsTheFailureAndTouchesNothing)
{
    at(moment);
    writeFile(momentBackup, "older backup");
    GetParam().make(path("config.ini"), dir.path());
    // Taken after make, so the pipe entry counts as already present.
    const QStringList before = entries();
    form->Memo2->SetLines({"[Main]"});
    save();

    EXPECT_EQ(messages(), std::vector<QString>{notSaved});
    EXPECT_EQ(entries(), before);
    EXPECT_EQ(readFile(momentBackup), QByteArray("older backup"));
    struct stat info;
    // stat follows the link, so S_ISFIFO is true only while config.ini still leads to the pipe.
    ASSERT_EQ(::stat(QFile::encodeName(path("config.ini")).constData(), &info), 0);
    EXPECT_EQ(S_ISFIFO(info.st_mode), GetParam().fifo);
    if (!GetParam().fifo) {
        EXPECT_EQ(readFile("config.ini"), QByteArray("previous"));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Files, KeptInPlace,
    ::testing::Values(KeptCase{"ReadOnlyFile",
                               [](const QString &config, const QString &) {
                                   QFile file(config);
                                   ASSERT_TRUE(file.open(QIODevice::WriteOnly));
                                   ASSERT_EQ(file.write("previous"), 8);
                                   file.close();
                                   // The mode is set after the file is closed, so the write above
                                   // is not refused.
                                   ASSERT_EQ(::chmod(QFile::encodeName(config).constData(), 0444), 0);
                               },
                               false},
                      KeptCase{"LinkToAPipe",
                               [](const QString &config, const QString &folder) {
                                   // The pipe is created in the working folder itself, so
                                   // entries() lists it both before and after the save.
                                   const QString pipe = folder + QStringLiteral("/pipe");
                                   ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0644), 0);
                                   ASSERT_TRUE(QFile::link(pipe, config));
                               },
                               true}),
    [](const auto &info) { return std::string(info.param.name); });

// A link counts as "config.ini" only when the file it leads to is there; the backup then takes
// the link itself.
struct LinkCase {
    const char *name;
    bool targetThere;
    // Every entry expected in the folder after the save, sorted by name.
    QStringList entries;
    // Bytes expected in target.ini afterwards. For the dangling link these are utf8Mark followed
    // by the saved text, because the save writes through the link.
    const char *targetBytes;
};

void PrintTo(const LinkCase &row, std::ostream *out)
{
    *out << row.name;
}

class LinkedConfig : public Save, public ::testing::WithParamInterface<LinkCase> {};

TEST_P(LinkedConfig, IsMovedAsideOnlyWhenItLeadsToAFile)
{
    at(moment);
    if (GetParam().targetThere)
        writeFile("target.ini", "previous");
    // The link is always made, but it leads to an existing file only when targetThere is set.
    ASSERT_TRUE(QFile::link(path("target.ini"), path("config.ini")));
    form->Memo2->SetLines({"[Main]"});
    save();

    EXPECT_EQ(messages(), std::vector<QString>{saved});
    EXPECT_EQ(entries(), GetParam().entries);
    EXPECT_EQ(readFile("config.ini"), utf8Mark + "[Main]\r\n");
    EXPECT_EQ(readFile("target.ini"), QByteArray(GetParam().targetBytes));
    if (GetParam().targetThere) {
        // The backup is the link itself, renamed and still pointing at target.ini, whose
        // "previous" stays untouched.
        EXPECT_EQ(QFileInfo(path(momentBackup)).symLinkTarget(), path("target.ini"));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Links, LinkedConfig,
    ::testing::Values(LinkCase{"LinkToAFile", true, {"config.ini", momentBackup, "target.ini"}, "previous"},
                      LinkCase{"DanglingLinkIsWrittenThrough",
                               false,
                               {"config.ini", "target.ini"},
                               "\xEF\xBB\xBF[Main]\r\n"}),
    [](const auto &info) { return std::string(info.param.name); });

struct FailedWriteCase {
    const char *name;
    // Contents of config.ini before the save, or nullopt when no file exists.
    std::optional<QByteArray> previous;
};

void PrintTo(const FailedWriteCase &row, std::ostream *out)
{
    *out << row.name;
}

class FailedWrite : public Save, public ::testing::WithParamInterface<FailedWriteCase> {};

// The write fails for real: a file-size limit below the text's length, its signal ignored.
TEST_P(FailedWrite, LeavesTheFolderAsItWas)
{
    at(moment);
    if (GetParam().previous)
        writeFile("config.ini", *GetParam().previous);
    form->Memo2->SetLines({"[Main]", "Cycle=30"});
    dialogs.clear();
    rlimit before{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
    // Only the soft limit drops to 4 bytes. The text plus utf8Mark is far longer, so the write
    // fails. The hard limit is kept, so the old value can be restored.
    rlimit limit = before;
    limit.rlim_cur = 4;
    // SIGXFSZ would end the process by default. It is ignored before the limit is lowered, so the
    // oversized write fails with an error instead.
    const auto previousHandler = ::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
    form->Button4->Click();
    // The limit is restored right after the click and before any check, then the previous handler,
    // so the rest of the run writes normally.
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &before), 0);
    ::signal(SIGXFSZ, previousHandler);

    EXPECT_EQ(messages(), std::vector<QString>{notSaved});
    // The stamp is taken even though the write failed.
    EXPECT_EQ(tempstr, "20240301210507");
    if (GetParam().previous) {
        EXPECT_EQ(entries(), QStringList{"config.ini"});
        EXPECT_EQ(readFile("config.ini"), *GetParam().previous);
    } else {
        // No config.ini is left at all, neither empty nor partial, and no backup is left either.
        EXPECT_EQ(entries(), QStringList{});
    }
}

INSTANTIATE_TEST_SUITE_P(Folders, FailedWrite,
                         ::testing::Values(FailedWriteCase{"PreviousFileKept", QByteArray("[Main]\r\n")},
                                           FailedWriteCase{"NoFileBefore", std::nullopt}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(Save, MemoEditedByTheUserIsSavedAsEdited)
{
    form->Button3->Click();
    const QString composed = form->Memo2->Text();
    // Ctrl+End then Backspace removes the final line break. The text is typed at the end, then
    // Ctrl+Home and Return add a break in front. If composed is "[Main]\r\nA\r\n", the memo
    // becomes "\r\n[Main]\r\nA edited".
    QTest::keyClick(form->Memo2, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClick(form->Memo2, Qt::Key_Backspace);
    QTest::keyClicks(form->Memo2, " edited");
    QTest::keyClick(form->Memo2, Qt::Key_Home, Qt::ControlModifier);
    QTest::keyClick(form->Memo2, Qt::Key_Return);
    save();

    EXPECT_EQ(messages(), std::vector<QString>{saved});
    // chopped(2) drops the trailing "\r\n" that Backspace removed, so the expected text is built
    // the same way the keys changed it.
    const QString edited = "\r\n" + composed.chopped(2) + " edited";
    EXPECT_EQ(form->Memo2->Text().toStdString(), edited.toStdString());
    EXPECT_EQ(readFile("config.ini"), utf8Mark + edited.toUtf8());
}

TEST_F(Save, EmptiedMemoGivesAZeroByteFileAndStillABackup)
{
    at(moment);
    writeFile("config.ini", "previous");
    form->Button3->Click();
    // Ctrl+A selects everything and Delete removes it, so the memo holds nothing.
    QTest::keyClick(form->Memo2, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(form->Memo2, Qt::Key_Delete);
    ASSERT_EQ(form->Memo2->Text(), "");
    save();

    EXPECT_EQ(messages(), std::vector<QString>{saved});
    EXPECT_TRUE(QFileInfo(path("config.ini")).isFile());
    // Zero bytes: an empty memo writes not even utf8Mark, yet the old file still goes to the
    // backup.
    EXPECT_EQ(QFileInfo(path("config.ini")).size(), 0);
    EXPECT_EQ(readFile(momentBackup), QByteArray("previous"));
}

TEST_F(Save, LanguageChoiceAfterComposingLeavesOneLineToSave)
{
    form->RG_langue->SetItemIndex(0);
    form->Button3->Click();
    // After composing, choosing another language leaves only "[Main]" in the memo. The save button
    // stays visible, and that single line is what gets written.
    form->RG_langue->SetItemIndex(1);
    ASSERT_TRUE(form->Button4->isVisibleTo(form.get()));
    save();

    EXPECT_EQ(messages(), std::vector<QString>{saved});
    EXPECT_EQ(readFile("config.ini"), utf8Mark + "[Main]\r\n");
}

TEST_F(Save, WritesInTheCodePageOfTheSystem)
{
    // Under this code page no utf8Mark is written, and the last character of the path comes out as
    // '?'.
    os::setSystemCodePage(os::CodePage::Windows1252);
    form->Memo2->SetLines({"[Main]", "Source=/données/Łódź/水"});
    save();

    EXPECT_EQ(messages(), std::vector<QString>{saved});
    // The literal is split after each escape, because a hex escape would otherwise also take the
    // following 'e' or 'd', which are hex digits.
    EXPECT_EQ(readFile("config.ini"), QByteArray("[Main]\r\nSource=/donn\xE9"
                                                 "es/L\xF3"
                                                 "dz/?\r\n"));
}

struct StampCase {
    const char *name;
    QDateTime time;
    const char *stamp;
};

void PrintTo(const StampCase &row, std::ostream *out)
{
    *out << row.name;
}

// No window or working folder here: only the stamp function and the clock are tested, and the
// clock is reset after each row.
class TimeStamp : public ::testing::TestWithParam<StampCase> {
protected:
    void TearDown() override { os::setClock({}); }
};

TEST_P(TimeStamp, FourteenDigitsOfTheLocalClock)
{
    const QDateTime time = GetParam().time;
    os::setClock([time] { return time; });
    // Fourteen digits: four for the year, then two each for month, day, hour, minute and second,
    // zero-padded on a 24-hour clock. 00:30 gives 003000 and 13:30 gives 133000. Milliseconds are
    // dropped, not rounded, so 23:59:59.999 stays 235959 in the same year.
    EXPECT_EQ(NowInTS(), GetParam().stamp);
}

INSTANTIATE_TEST_SUITE_P(
    Moments, TimeStamp,
    ::testing::Values(
        StampCase{"FirstOfMarchMorning", QDateTime(QDate(2024, 3, 1), QTime(9, 5, 7)), "20240301090507"},
        StampCase{"HalfPastMidnight", QDateTime(QDate(2024, 11, 23), QTime(0, 30)), "20241123003000"},
        StampCase{"HalfPastOneAfternoon", QDateTime(QDate(2024, 11, 23), QTime(13, 30)), "20241123133000"},
        StampCase{"MillisecondsDropped", QDateTime(QDate(2024, 12, 31), QTime(23, 59, 59, 999)),
                  "20241231235959"}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
