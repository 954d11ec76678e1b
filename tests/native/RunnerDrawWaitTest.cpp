#include "control/RunnerDrawWait.h"

#include <gtest/gtest.h>

namespace orvane {
namespace {

// Start waits for the runner's first picture of the new date. The bound is
// the runner's CPU time, so that a busy or emulated machine waits as long
// as the runner needs; the clock's cap is only for a runner that draws
// nothing without using the CPU.
TEST(JudgeRunnerDrawTest, WaitsForThePictureUntilTheRunnerEndsSaysWhyOrHasUsedItsTime) {
    const struct {
        const char* what;
        RunnerDrawLook look;
        RunnerDraw draw;
    } cases[] = {
        {"just started", {false, false, false, 0.1, 0.1}, RunnerDraw::StillWaiting},
        {"drawn", {true, false, false, 0.3, 0.5}, RunnerDraw::Drawn},
        {"drawn, and its message about locked settings shown", {true, false, true, 0.3, 0.5}, RunnerDraw::Drawn},
        {"drawn just before it ended", {true, true, false, 0.3, 0.5}, RunnerDraw::Drawn},
        {"ended at once: an unusable setting", {false, true, false, 0.05, 0.2}, RunnerDraw::Ended},
        {"its message up: it cannot write the picture", {false, false, true, 0.4, 1}, RunnerDraw::SaysWhy},
        {"emulated, 50 s into its first picture on a busy machine", {false, false, false, 50, 200},
         RunnerDraw::StillWaiting},
        {"its CPU time used without drawing", {false, false, false, RunnerDrawCpuSeconds, 150},
         RunnerDraw::NotInTime},
        {"idle without drawing until the cap", {false, false, false, 0.5, RunnerDrawWallSeconds},
         RunnerDraw::NotInTime},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.draw, JudgeRunnerDraw(c.look));
    }
}

}  // namespace
}  // namespace orvane
