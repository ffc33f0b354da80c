// The save under faults of the very calls it makes: a child saves with a preloaded library that
// makes one call in turn fail, or kills the child there, for every call the save reaches. After
// each run: config.ini holds its previous or its new bytes, whole; the previous bytes are kept
// once the new ones stand; "saved" only when everything went through, and otherwise the folder
// as it was; no temporary file left where the file system offers unnamed files.
#include "support/file_helpers.h"

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <csignal>
#include <cstring>
#include <gtest/gtest.h>
#include <map>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <vector>

extern char **environ;

namespace {

const QByteArray previousBytes("[Main]\r\nCycle=10\r\n");
const QByteArray newBytes("[Main]\r\nCycle=20\r\nLanguage=fr\r\n");
const QByteArray olderBackup("older backup");
const QString config = QStringLiteral("config.ini");
const QString backup = QStringLiteral("config_20240301210507.txt");
const QByteArray missing("<missing>");

enum class Outcome { Saved, NotSaved, Killed };

std::ostream &operator<<(std::ostream &out, Outcome outcome)
{
    return out << (outcome == Outcome::Saved      ? "saved"
                   : outcome == Outcome::NotSaved ? "not saved"
                                                  : "killed");
}

struct Scenario {
    const char *name;
    bool previousFile;
    bool backupTaken;
    // Faults that send the save down one of its ways before the fault under test comes.
    const char *way;
    // A call that only this way makes, so the row shows the way was taken.
    const char *wayCall;
    // Where a file named for a moment may stay behind a kill: no unnamed file, or a replace
    // that has to give the new file a name before the rename.
    bool temporaryMayStay;
    // Where names cannot be exchanged, a file replaced without a backup is gone once the new
    // one is renamed over it, so a failed folder sync after that leaves the new bytes.
    bool replacedBytesMayGo;
};

void PrintTo(const Scenario &row, std::ostream *out)
{
    *out << row.name;
}

class SaveFaults : public ::testing::TestWithParam<Scenario> {
protected:
    void SetUp() override { ASSERT_TRUE(root.isValid()); }

    // A fresh working folder with the row's files before the click.
    QString prepare()
    {
        const QString folder = root.filePath(QString::number(++folders));
        EXPECT_TRUE(QDir().mkdir(folder));
        if (GetParam().previousFile)
            writeFile(folder + '/' + config, previousBytes);
        if (GetParam().backupTaken)
            writeFile(folder + '/' + backup, olderBackup);
        return folder;
    }

    std::string faults(const std::string &extra) const
    {
        const std::string way = GetParam().way;
        return way.empty() ? extra : extra.empty() ? way : way + ',' + extra;
    }

    // Runs the child in folder with the faults; the calls it made go to trace when given.
    Outcome save(const QString &folder, const std::string &extra, const QString &trace = {})
    {
        std::vector<std::string> env;
        for (char **entry = environ; *entry; ++entry)
            if (std::strncmp(*entry, "LD_PRELOAD=", 11) != 0 && std::strncmp(*entry, "BRIM_FAULT", 10) != 0)
                env.emplace_back(*entry);
        env.push_back("LD_PRELOAD=" BRIM_FAULT_LIBRARY);
        env.push_back("BRIM_FAULTS=" + faults(extra));
        if (!trace.isEmpty())
            env.push_back("BRIM_FAULT_TRACE=" + trace.toStdString());
        const std::string folderArg = folder.toStdString();
        const std::string backupArg = GetParam().previousFile ? backup.toStdString() : std::string();
        std::vector<char *> envp;
        for (std::string &e : env)
            envp.push_back(e.data());
        envp.push_back(nullptr);
        char *argv[] = {const_cast<char *>(BRIM_SAVE_CHILD), const_cast<char *>(folderArg.c_str()),
                        const_cast<char *>(newBytes.constData()), const_cast<char *>(backupArg.c_str()),
                        nullptr};
        pid_t child = 0;
        if (::posix_spawn(&child, BRIM_SAVE_CHILD, nullptr, nullptr, argv, envp.data()) != 0) {
            ADD_FAILURE() << "the child could not be started";
            return Outcome::NotSaved;
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            return Outcome::Killed;
        if (WIFEXITED(status) && WEXITSTATUS(status) <= 1)
            return WEXITSTATUS(status) == 0 ? Outcome::Saved : Outcome::NotSaved;
        ADD_FAILURE() << "the child ended with status " << status << " under " << faults(extra);
        return Outcome::NotSaved;
    }

    // How often the save calls each function on this way when nothing fails.
    std::map<std::string, int> callsOf(const QString &trace)
    {
        std::map<std::string, int> calls;
        for (const QByteArray &line : readFile(trace).split('\n'))
            if (!line.isEmpty())
                ++calls[line.toStdString()];
        return calls;
    }

    // Everything but config.ini and the backup name: temporary files.
    QStringList others(const QString &folder) const
    {
        QStringList names =
            QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        names.removeAll(config);
        names.removeAll(backup);
        return names;
    }

    // The four promises on the folder after a run that ended as outcome.
    void checkPromises(const QString &folder, Outcome outcome, const std::string &fault,
                       bool cleanupFailed = false)
    {
        SCOPED_TRACE(faults(fault) + " -> " + ::testing::PrintToString(outcome));
        const Scenario &row = GetParam();
        const QByteArray before = row.previousFile ? previousBytes : missing;
        const QByteArray backupBefore = row.backupTaken ? olderBackup : missing;
        const QByteArray now = readFile(folder + '/' + config);
        const QByteArray backupNow = readFile(folder + '/' + backup);
        const bool keepsBackup = row.previousFile && !row.backupTaken;

        // 1: the previous bytes or the new ones, whole; never missing where a file was.
        EXPECT_TRUE(now == before || now == newBytes) << now.toStdString();
        // 2: once the new bytes stand, the previous ones are in the backup.
        if (now == newBytes && keepsBackup) {
            EXPECT_EQ(backupNow, previousBytes);
        }
        if (row.backupTaken) {
            EXPECT_EQ(backupNow, olderBackup);
        }

        if (outcome == Outcome::Saved) {
            // 3: saved means the new bytes stand, with the backup and nothing else.
            EXPECT_EQ(now, newBytes);
            EXPECT_EQ(backupNow, keepsBackup ? previousBytes : backupBefore);
            if (!cleanupFailed) {
                EXPECT_EQ(others(folder), QStringList());
            }
            return;
        }
        if (outcome == Outcome::NotSaved && !cleanupFailed) {
            // 3: not saved means the folder as it was.
            if (!row.replacedBytesMayGo) {
                EXPECT_EQ(now, before);
            }
            EXPECT_EQ(backupNow, backupBefore);
            EXPECT_EQ(others(folder), QStringList());
            return;
        }
        // 4: after a kill, nothing temporary under a name of its own where unnamed files are
        // offered. One call boundary cannot be closed: the new file needs a name before it can
        // take the place of config.ini, and that name is the backup name, kept with the new
        // bytes while config.ini still holds the previous ones.
        // A copy of the backup cut short by the kill is one more file named for a moment.
        const bool cutShortCopy = row.temporaryMayStay && previousBytes.startsWith(backupNow);
        if (keepsBackup && now == before) {
            EXPECT_TRUE(backupNow == missing || backupNow == previousBytes || backupNow == newBytes
                        || cutShortCopy)
                << backupNow.toStdString();
        }
        if (!row.temporaryMayStay && !cleanupFailed) {
            EXPECT_EQ(others(folder), QStringList());
        }
        static const QRegularExpression temporaryName(QStringLiteral("^config\\.ini\\.[A-Za-z0-9]{6}$"));
        for (const QString &name : others(folder))
            EXPECT_TRUE(temporaryName.match(name).hasMatch()) << name.toStdString();
    }

    QTemporaryDir root;
    int folders = 0;
};

const char *errorFor(const std::string &function)
{
    return function == "write" ? "ENOSPC" : "EIO";
}

TEST_P(SaveFaults, EveryCallFailingOrKilledKeepsThePromises)
{
    const QString traceFile = root.filePath(QStringLiteral("trace"));
    const QString clean = prepare();
    ASSERT_EQ(save(clean, "", traceFile), Outcome::Saved);
    checkPromises(clean, Outcome::Saved, "");
    const std::map<std::string, int> calls = callsOf(traceFile);
    ASSERT_TRUE(calls.count(GetParam().wayCall))
        << "the way through " << GetParam().wayCall << " was not taken";

    const std::string way = GetParam().way;
    int failures = 0;
    for (const auto &[function, count] : calls) {
        for (int call = 1; call <= count; ++call) {
            const std::string at = function + ':' + std::to_string(call) + ':';
            if (way.find(at) != std::string::npos)
                continue;
            std::vector<std::string> actions{errorFor(function), "kill"};
            if (function == "write")
                actions.emplace_back("short");
            for (const std::string &action : actions) {
                const QString folder = prepare();
                const std::string fault = at + action;
                const Outcome outcome = save(folder, fault, traceFile);
                // Removing a name is only ever a clean-up after something else went wrong.
                checkPromises(folder, outcome, fault, function == "unlink");
                // 3: a failed call is a failed save, but for removing a name that is no
                // longer needed once the new bytes stand.
                if (action == errorFor(function) && function != "unlink") {
                    EXPECT_EQ(outcome, Outcome::NotSaved) << fault;
                }
                if (action == "kill") {
                    EXPECT_EQ(outcome, Outcome::Killed) << fault;
                }
                if (action == "short") {
                    EXPECT_EQ(outcome, Outcome::Saved) << fault;
                }
                if (outcome != Outcome::NotSaved)
                    continue;
                ++failures;
                // The clean-up after this failure fails as well, or dies: the previous bytes
                // still stand and the failure is still reported.
                const int unlinks = function == "unlink" ? 0 : callsOf(traceFile)["unlink"];
                for (int cleanup = 1; cleanup <= unlinks; ++cleanup) {
                    for (const char *second : {":EIO", ":kill"}) {
                        const QString again = prepare();
                        const std::string both = fault + ",unlink:" + std::to_string(cleanup) + second;
                        const Outcome twice = save(again, both);
                        EXPECT_EQ(twice, std::string(second) == ":EIO" ? Outcome::NotSaved : Outcome::Killed)
                            << both;
                        checkPromises(again, twice, both, true);
                    }
                }
            }
        }
    }
    // The library is really reached: failing the save's calls makes saves fail.
    EXPECT_GT(failures, 3);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, SaveFaults,
    ::testing::Values(
        Scenario{"PreviousFileExchangedWithItsBackup", true, false, "", "renameat2", false, false},
        Scenario{"PreviousFileWithoutUnnamedFiles", true, false, "open:1:EOPNOTSUPP", "link", true, false},
        Scenario{"PreviousFileWithoutExchange", true, false, "renameat2:1:EINVAL", "rename", true, false},
        Scenario{"PreviousFileCopiedWhereLinksAreRefused", true, false, "open:1:EOPNOTSUPP,link:1:EPERM",
                 "read", true, false},
        Scenario{"NoFileBefore", false, false, "", "linkat", false, false},
        Scenario{"NoFileBeforeWithoutUnnamedFiles", false, false, "open:1:EOPNOTSUPP", "rename", true, false},
        Scenario{"BackupNameTaken", true, true, "", "renameat2", true, false},
        Scenario{"BackupNameTakenWithoutUnnamedFiles", true, true, "open:1:EOPNOTSUPP", "renameat2", true,
                 false},
        Scenario{"BackupNameTakenWithoutExchange", true, true, "renameat2:1:EINVAL", "rename", true, true}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
