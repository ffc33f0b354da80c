// The folder checks as the window's timer delivers them: behind an open message or error box,
// and not during the blocking half-second pause.
#include "folder_checks_fixture.h"

#include "form/folder_colours.h"
#include "platform/sleep.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

struct BoxRow {
    const char *name;
    void (*show)(const QString &text);
};

class FolderChecksBehindBox : public FolderChecksFixture, public ::testing::WithParamInterface<BoxRow> {};

// While the real box waits for its "OK", a folder appears; the box is closed by its button
// only after a tick behind it has turned that folder green.
TEST_P(FolderChecksBehindBox, TicksGoOnWhileBoxIsOpen)
{
    start();
    const QString late = path(QStringLiteral("late"));
    setAll(late);
    tick();
    ASSERT_EQ(colour(0), folderRed);

    setDialogHook(nullptr);
    bool sawBox = false;
    bool timedOut = false;
    int ticksWithFolder = 0;
    QTimer::singleShot(0, form.get(), [&] {
        sawBox = qobject_cast<QMessageBox *>(QApplication::activeModalWidget()) != nullptr;
        makeFolder(QStringLiteral("late"));
    });
    // Connected after the window's own tick, so it sees that tick's colours.
    QObject::connect(form->Timer1, &QTimer::timeout, form.get(), [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || !QFileInfo(late).isDir())
            return;
        ++ticksWithFolder;
        if (colour(0) == folderGreen)
            box->button(QMessageBox::Ok)->click();
    });
    QTimer::singleShot(5000, form.get(), [&] {
        timedOut = true;
        if (QWidget *box = QApplication::activeModalWidget())
            box->close();
    });
    form->Timer1->setInterval(50);
    form->Timer1->start();

    GetParam().show(QStringLiteral("Sauvegarde OK"));
    form->Timer1->stop();

    EXPECT_TRUE(sawBox);
    EXPECT_FALSE(timedOut);
    EXPECT_EQ(ticksWithFolder, 1);
    for (int i = 0; i < targetCount; ++i)
        EXPECT_EQ(colour(i), folderGreen) << targetName(i);
}

INSTANTIATE_TEST_SUITE_P(Boxes, FolderChecksBehindBox,
                         ::testing::Values(BoxRow{"MessageBox", ShowMessage},
                                           BoxRow{"ErrorBox", ShowErrorBox}),
                         [](const auto &info) { return std::string(info.param.name); });

using FolderChecksTimer = FolderChecksFixture;

// The pause blocks the thread: no tick meanwhile, and afterwards one late tick, not one for
// every interval missed.
TEST_F(FolderChecksTimer, NoTickDuringPauseAndNoneMadeUp)
{
    start();
    setAll(path(QStringLiteral("missing")));
    int ticks = 0;
    QObject::connect(form->Timer1, &QTimer::timeout, form.get(), [&] { ++ticks; });
    form->Timer1->setInterval(50);
    form->Timer1->start();
    QElapsedTimer clock;
    clock.start();

    Sleep(500);

    EXPECT_GE(clock.elapsed(), 500);
    EXPECT_EQ(ticks, 0);
    EXPECT_EQ(form->GridDest->ColorEx(), clWindow);

    ASSERT_TRUE(QTest::qWaitFor([&] { return ticks > 0; }, 5000));
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    form->Timer1->stop();
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(form->GridDest->ColorEx(), folderRed);
}

} // namespace
