// The blocking pause lasts at least the time asked, even when signals arrive meanwhile.
#include "os/pause.h"

#include <QElapsedTimer>
#include <atomic>
#include <csignal>
#include <gtest/gtest.h>
#include <pthread.h>
#include <thread>

namespace {

// An empty handler rather than ignoring the signal: a caught SIGUSR1 wakes the pause's blocking
// wait early without ending the process, which is the case under test.
void ignoreSignal(int) {}

TEST(PauseBlocking, LastsAtLeastTheTimeAsked)
{
    QElapsedTimer timer;
    timer.start();
    os::pauseBlocking(50);
    EXPECT_GE(timer.elapsed(), 50);
}

TEST(PauseBlocking, ZeroAndNegativeReturnAtOnce)
{
    QElapsedTimer timer;
    timer.start();
    os::pauseBlocking(0);
    os::pauseBlocking(-5);
    EXPECT_LT(timer.elapsed(), 50);
}

TEST(PauseBlocking, SignalsDoNotCutItShort)
{
    struct sigaction action = {};
    action.sa_handler = ignoreSignal;
    struct sigaction previous = {};
    // sa_flags stays zero, so SA_RESTART is not set and the signal interrupts the wait instead of
    // having it resumed.
    ASSERT_EQ(sigaction(SIGUSR1, &action, &previous), 0);

    const pthread_t sleeper = pthread_self();
    std::atomic<bool> done = false;
    std::thread interrupter([&] {
        // Up to ten signals, one per 10 ms, so about the first 100 ms of the 150 ms pause are
        // interrupted; done stops them once the pause returns.
        for (int i = 0; i < 10 && !done; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            if (!done)
                pthread_kill(sleeper, SIGUSR1);
        }
    });
    QElapsedTimer timer;
    timer.start();
    os::pauseBlocking(150);
    // Elapsed time is taken before joining, so waiting for the interrupter is not counted.
    const qint64 elapsed = timer.elapsed();
    done = true;
    interrupter.join();
    // The previous handler comes back so that later tests see SIGUSR1 as before.
    sigaction(SIGUSR1, &previous, nullptr);
    EXPECT_GE(elapsed, 150);
}

} // namespace
