#pragma once

namespace orvane {

// What a Start sees of the runner it started, at one look while it waits
// for the runner's first picture.
struct RunnerDrawLook {
    bool pictureShowsDate = false;  // the picture file is sealed as the grid of the new date, at the screen's size
    bool runnerEnded = false;
    bool runnerShowsMessage = false;  // a message box of the runner's is on screen: it could not draw, and says why
    double runnerCpuSeconds = 0;      // the CPU time the runner has used, user and kernel
    double waitedSeconds = 0;         // since it started
};

// Where the wait stands after a look.
enum class RunnerDraw {
    Drawn,         // the grid of the new date is the picture
    Ended,         // the runner ended without drawing it (it does at once on an unusable setting)
    SaysWhy,       // the runner could not draw it, and its message says why
    NotInTime,     // it used its time without drawing it
    StillWaiting,
};

// The runner's first picture takes well under a second of CPU natively and
// about 50 s where the executable is emulated; the bound is the runner's
// own CPU time, which a busy machine does not stretch as it stretches the
// clock. The clock's cap covers a runner that waits for something other
// than the CPU without drawing.
inline constexpr double RunnerDrawCpuSeconds = 120;
inline constexpr double RunnerDrawWallSeconds = 300;

inline RunnerDraw JudgeRunnerDraw(const RunnerDrawLook& look) {
    if (look.pictureShowsDate) return RunnerDraw::Drawn;
    if (look.runnerEnded) return RunnerDraw::Ended;
    if (look.runnerShowsMessage) return RunnerDraw::SaysWhy;
    if (look.runnerCpuSeconds >= RunnerDrawCpuSeconds || look.waitedSeconds >= RunnerDrawWallSeconds)
        return RunnerDraw::NotInTime;
    return RunnerDraw::StillWaiting;
}

}  // namespace orvane
