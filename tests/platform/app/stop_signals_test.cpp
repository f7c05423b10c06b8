// SIGTERM and SIGINT become a request the loop reads, and a second one of the same kind ends the
// process as if nothing caught it.

#include <gtest/gtest.h>

#include <signal.h>

#include "platform/app/stop_signals.h"

namespace engine {
namespace {

void (*currentHandler(int signo))(int) {
    struct sigaction now {};
    sigaction(signo, nullptr, &now);
    return now.sa_handler;
}

class StopSignalsTest : public ::testing::TestWithParam<int> {};

TEST_P(StopSignalsTest, ASignalIsRecordedAndTheDefaultComesBackForTheNext) {
    const int signo = GetParam();
    {
        StopSignals signals;
        StopSignals::clear();
        EXPECT_EQ(StopSignals::received(), 0);
        ASSERT_EQ(raise(signo), 0);
        EXPECT_EQ(StopSignals::received(), signo);
        // Caught once: a second one would end the process (a quit that hangs can be stopped).
        EXPECT_EQ(currentHandler(signo), SIG_DFL);
        StopSignals::clear();
        EXPECT_EQ(StopSignals::received(), 0);
    }
    EXPECT_EQ(currentHandler(signo), SIG_DFL);
}

TEST_P(StopSignalsTest, TheEarlierHandlerComesBackWhenTheLoopEnds) {
    const int signo = GetParam();
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    struct sigaction before {};
    sigaction(signo, &ignore, &before);
    {
        StopSignals signals;
        EXPECT_NE(currentHandler(signo), SIG_IGN);
    }
    EXPECT_EQ(currentHandler(signo), SIG_IGN);
    sigaction(signo, &before, nullptr);
}

INSTANTIATE_TEST_SUITE_P(TermAndInt, StopSignalsTest, ::testing::Values(SIGTERM, SIGINT),
                         [](const auto& info) {
                             return std::string(info.param == SIGTERM ? "SIGTERM" : "SIGINT");
                         });

}  // namespace
}  // namespace engine
