// What the runner does, through the product's own cycle (RunnerCycle) with a
// platform whose screen is the benchmark's size and a real picture file:
// - a first picture (no file: drawn and written whole);
// - a day change (the cycle of the runner that drew yesterday's picture);
// - a morning logon (a new runner, the file of the day before);
// - a start that finds today's picture (a new runner; nothing written);
// - the check of the whole picture that follows such a start or a day
//   changed in place (read whole and compared with the grid; intact);
// - a steady cycle (nothing changed since the last one);
// - the minute's look while a folder has the picture's name;
// beside the floor of writing a file of the picture's size whole through
// the same write path (from a buffer kept across iterations, and from one
// made in each, as a picture made whole before it is written), and the
// same for the 24-bit picture written before.
// Every benchmark reports the bytes it wrote and read in an iteration, as
// the process's own counters (/proc/self/io) count them, and the most heap
// it held at once.

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <new>
#include <optional>
#include <vector>

#include "cycle/MonitorPictures.h"
#include "cycle/RunnerCycle.h"
#include "files/FileOps.h"
#include "grid/DayCount.h"
#include "picture/BmpLayout.h"
#include "picture/DayGridFile.h"
#include "picture/PictureFile.h"
#include "picture/PictureSeal.h"
#include "tests/support/StoredBytes.h"

namespace orvane {
namespace {

// Bytes allocated through operator new and not yet freed, and the most of
// them at any time since a HeapPeak began.
std::atomic<std::size_t> liveHeap{0};
std::atomic<std::size_t> peakHeap{0};

class HeapPeak {
public:
    HeapPeak() : baseline_(liveHeap.load()) { peakHeap.store(baseline_); }
    std::size_t Bytes() const { return peakHeap.load() - baseline_; }

private:
    std::size_t baseline_;
};

}  // namespace
}  // namespace orvane

// Each block starts with its size, so that delete knows what it frees.
namespace {
constexpr std::size_t BlockHeader = alignof(std::max_align_t);
}

void* operator new(std::size_t size) {
    auto* block = static_cast<unsigned char*>(std::malloc(BlockHeader + size));
    if (block == nullptr) {
        throw std::bad_alloc();
    }
    *reinterpret_cast<std::size_t*>(block) = size;
    const std::size_t live = orvane::liveHeap.fetch_add(size) + size;
    std::size_t peak = orvane::peakHeap.load();
    while (live > peak && !orvane::peakHeap.compare_exchange_weak(peak, live)) {
    }
    return block + BlockHeader;
}

void operator delete(void* pointer) noexcept {
    if (pointer == nullptr) {
        return;
    }
    unsigned char* block = static_cast<unsigned char*>(pointer) - BlockHeader;
    orvane::liveHeap.fetch_sub(*reinterpret_cast<std::size_t*>(block));
    std::free(block);
}

void operator delete(void* pointer, std::size_t) noexcept { operator delete(pointer); }

namespace orvane {
namespace {

constexpr int LivedDays = 16519;

// The bytes this process has read and written through system calls, from
// /proc/self/io (rchar, wchar), less what reading the counters reads.
class IoCounters {
public:
    IoCounters() {
        const Counts first = Read();
        overhead_ = Read().read - first.read;
        start_ = Read();
    }
    struct Counts {
        std::uint64_t read = 0;
        std::uint64_t written = 0;
    };
    // Since construction.
    Counts Since() const {
        const Counts now = Read();
        return Counts{now.read - start_.read - overhead_, now.written - start_.written};
    }

private:
    static Counts Read() {
        char text[512] = {};
        const int fd = open("/proc/self/io", O_RDONLY | O_CLOEXEC);
        if (fd < 0) return {};
        const ssize_t size = read(fd, text, sizeof text - 1);
        close(fd);
        Counts counts;
        if (size > 0) {
            unsigned long long value = 0;
            const char* at = text;
            if (std::sscanf(at, "rchar: %llu", &value) == 1) counts.read = value;
            at = std::strstr(text, "wchar:");
            if (at && std::sscanf(at, "wchar: %llu", &value) == 1) counts.written = value;
        }
        return counts;
    }

    std::uint64_t overhead_ = 0;
    Counts start_;
};

const FilePath& PicturePath() {
    static const FilePath path = [] {
        const auto directory = std::filesystem::temp_directory_path() / "orvane-cycle-benchmark";
        std::filesystem::create_directories(directory);
        return (directory / "Orvane.bmp").string();
    }();
    return path;
}

int Width(const benchmark::State& state) { return static_cast<int>(state.range(0)); }
int Height(const benchmark::State& state) { return static_cast<int>(state.range(1)); }

std::size_t FileSize(const benchmark::State& state) { return BmpLayout(Width(state), Height(state)).FileSize(); }

// A screen of the benchmark's size on a day the benchmark sets; a desktop
// that shows our picture and takes every apply at once.
class BenchmarkPlatform final : public CyclePlatform {
public:
    explicit BenchmarkPlatform(const benchmark::State& state) : screen_{Width(state), Height(state)} {}

    ScreenSize Screen() override { return screen_; }
    std::vector<ScreenSize> Monitors() override { return monitors; }
    bool MonitorShows(std::size_t, const FilePath&) override { return true; }
    orvane::WallpaperApply ApplyToMonitor(std::size_t, const FilePath&) override {
        ++applies;
        return orvane::WallpaperApply::Applied;
    }
    std::optional<int> LivedDays() override { return livedDays; }
    bool WallpaperIsOurs(const FilePath&) override { return true; }
    orvane::WallpaperApply ApplyWallpaper(const FilePath&) override {
        ++applies;
        return orvane::WallpaperApply::Applied;
    }
    bool WallpaperKeptByPolicy() override { return false; }
    void ShowPictureNotice(PictureNotice shown) override { notice = shown; }
    void DismissPictureNotice() override { notice.reset(); }
    void ShowSettingsLocked() override {}

    int livedDays = orvane::LivedDays;
    int applies = 0;
    // Empty: one monitor.
    std::vector<ScreenSize> monitors;
    std::optional<PictureNotice> notice;

private:
    ScreenSize screen_;
};

void Report(benchmark::State& state, const IoCounters& io, const HeapPeak& heap) {
    const IoCounters::Counts counts = io.Since();
    const double iterations = static_cast<double>(state.iterations());
    state.counters["bytes_written"] = static_cast<double>(counts.written) / iterations;
    state.counters["bytes_read"] = static_cast<double>(counts.read) / iterations;
    state.counters["heap_peak"] = static_cast<double>(heap.Bytes());
}

bool WriteWhole(int width, int height, int livedDays) {
    return ReplaceFileContents(PicturePath(), DayGridFile(width, height, livedDays), PictureSeal(livedDays));
}

std::optional<FileIdentity> Picture() { return IdentifyRegularFile(PicturePath()); }

void BM_FirstPicture(benchmark::State& state) {
    BenchmarkPlatform platform(state);
    const HeapPeak heap;
    const IoCounters io;
    for (auto _ : state) {
        state.PauseTiming();
        RemoveFile(PicturePath());
        state.ResumeTiming();
        RunnerCycle cycle(PicturePath());
        cycle.Run(platform);
    }
    const std::optional<FileIdentity> written = Picture();
    if (!written || written->size != FileSize(state)) {
        state.SkipWithError("the first cycle did not write the picture");
        return;
    }
    Report(state, io, heap);
}

// The benchmark's screen and two monitors of sizes it never has.
std::vector<CyclePlatform::ScreenSize> ThreeMonitors(const benchmark::State& state) {
    return {{Width(state), Height(state)}, {1280, 1024}, {2560, 1440}};
}

// Each iteration is the next day of the one before, on a picture first
// written whole for the day before the first; `newRunner` starts each with
// a runner that remembers nothing.
void DayChange(benchmark::State& state, bool newRunner, bool threeMonitors = false) {
    BenchmarkPlatform platform(state);
    if (threeMonitors) platform.monitors = ThreeMonitors(state);
    if (!WriteWhole(Width(state), Height(state), 1)) {
        state.SkipWithError("cannot write the picture");
        return;
    }
    RunnerCycle cycle(PicturePath());
    platform.livedDays = 1;
    cycle.Run(platform);
    const HeapPeak heap;
    const IoCounters io;
    for (auto _ : state) {
        // Ever more days: a day the picture shows is never drawn again.
        if (platform.livedDays == LifeSpanDays) {
            state.SkipWithError("more days than a life");
            return;
        }
        ++platform.livedDays;
        if (newRunner) cycle = RunnerCycle(PicturePath());
        cycle.Run(platform);
    }
    Report(state, io, heap);
    // After the counts: it reads the pictures.
    for (const CyclePlatform::ScreenSize size : OtherSizes(platform.monitors, {Width(state), Height(state)})) {
        const FilePath sized = SizedPicturePath(PicturePath(), size);
        if (MakePictureCurrent(sized, size.width, size.height, platform.livedDays).write != PictureWrite::None)
            state.SkipWithError("a picture of another size was not made current");
        RemoveFile(sized);
    }
    if (MakePictureCurrent(PicturePath(), Width(state), Height(state), platform.livedDays).write !=
        PictureWrite::None) {
        state.SkipWithError("the picture was not made current");
    }
}

void BM_DayChange(benchmark::State& state) { DayChange(state, false); }
// Three monitors of three sizes: the day turned in each one's picture.
void BM_DayChangeThreePictures(benchmark::State& state) { DayChange(state, false, true); }
void BM_MorningLogon(benchmark::State& state) { DayChange(state, true); }

void BM_StartWithTodaysPicture(benchmark::State& state) {
    BenchmarkPlatform platform(state);
    if (!WriteWhole(Width(state), Height(state), LivedDays)) {
        state.SkipWithError("cannot write the picture");
        return;
    }
    const std::optional<FileIdentity> written = Picture();
    const HeapPeak heap;
    const IoCounters io;
    for (auto _ : state) {
        RunnerCycle cycle(PicturePath());
        cycle.Run(platform);
    }
    if (Picture() != written || platform.applies != 0) {
        state.SkipWithError("a start with today's picture wrote or applied it");
        return;
    }
    Report(state, io, heap);
}

// The check a minute after a start that found today's picture: the whole
// file read and compared with the grid, which it is. The start itself is
// not timed, nor counted.
void BM_WholeCheck(benchmark::State& state) {
    BenchmarkPlatform platform(state);
    if (!WriteWhole(Width(state), Height(state), LivedDays)) {
        state.SkipWithError("cannot write the picture");
        return;
    }
    const std::optional<FileIdentity> written = Picture();
    const HeapPeak heap;
    IoCounters::Counts start;
    IoCounters::Counts checks;
    const IoCounters io;
    for (auto _ : state) {
        state.PauseTiming();
        RunnerCycle cycle(PicturePath());
        cycle.Run(platform);
        start = io.Since();
        state.ResumeTiming();
        cycle.CheckPicture();
        state.PauseTiming();
        const IoCounters::Counts now = io.Since();
        checks.read += now.read - start.read;
        checks.written += now.written - start.written;
        if (cycle.PictureCheckOwed()) {
            state.SkipWithError("the check did not end");
            return;
        }
        state.ResumeTiming();
    }
    if (Picture() != written || platform.applies != 0) {
        state.SkipWithError("the check wrote or applied an intact picture");
        return;
    }
    const double iterations = static_cast<double>(state.iterations());
    state.counters["bytes_written"] = static_cast<double>(checks.written) / iterations;
    state.counters["bytes_read"] = static_cast<double>(checks.read) / iterations;
    state.counters["heap_peak"] = static_cast<double>(heap.Bytes());
}

void BM_SteadyCycle(benchmark::State& state) {
    BenchmarkPlatform platform(state);
    RunnerCycle cycle(PicturePath());
    cycle.Run(platform);
    const std::optional<FileIdentity> written = Picture();
    if (!written) {
        state.SkipWithError("cannot write the picture");
        return;
    }
    const HeapPeak heap;
    const IoCounters io;
    for (auto _ : state) {
        cycle.Run(platform);
    }
    if (Picture() != written || platform.notice) {
        state.SkipWithError("a steady cycle wrote the picture again");
        return;
    }
    Report(state, io, heap);
}

// The minute's look with three monitors of three sizes, each showing its
// picture: the layout read, each monitor asked, nothing written or set.
void BM_SteadyLookThreeMonitors(benchmark::State& state) {
    BenchmarkPlatform platform(state);
    platform.monitors = ThreeMonitors(state);
    RunnerCycle cycle(PicturePath());
    cycle.Run(platform);
    const std::optional<FileIdentity> written = Picture();
    const int applies = platform.applies;
    if (!written || applies != 3) {
        state.SkipWithError("the first look did not give each monitor its picture");
        return;
    }
    const HeapPeak heap;
    const IoCounters io;
    for (auto _ : state) {
        cycle.Run(platform);
    }
    if (Picture() != written || platform.notice || platform.applies != applies) {
        state.SkipWithError("a steady look wrote or set a picture");
        return;
    }
    Report(state, io, heap);
    for (const CyclePlatform::ScreenSize size : OtherSizes(platform.monitors, {Width(state), Height(state)}))
        RemoveFile(SizedPicturePath(PicturePath(), size));
}

// The minute's look of a runner while a folder has the picture's name, so
// that no picture can replace it: the look after the first one.
void BM_PictureCannotBeReplaced(benchmark::State& state) {
    BenchmarkPlatform platform(state);
    RemoveFile(PicturePath());
    std::filesystem::create_directory(PicturePath());
    RunnerCycle cycle(PicturePath());
    cycle.Run(platform);
    const HeapPeak heap;
    const IoCounters io;
    for (auto _ : state) {
        cycle.Run(platform);
    }
    const bool folderStays = std::filesystem::is_directory(PicturePath());
    std::filesystem::remove(PicturePath());
    RemoveStagingFile(PicturePath());
    if (platform.notice != PictureNotice::FileInTheWay || !folderStays) {
        state.SkipWithError("the picture replaced the folder");
        return;
    }
    Report(state, io, heap);
}

// A new birth date's first cycle while a folder has the staging name: the
// picture is written whole over itself, in place. Each iteration the other
// of two dates far apart.
void BM_StagingInTheWay(benchmark::State& state) {
    BenchmarkPlatform platform(state);
    if (!WriteWhole(Width(state), Height(state), 100)) {
        state.SkipWithError("cannot write the picture");
        return;
    }
    std::filesystem::create_directory(StagingPath(PicturePath()));
    const HeapPeak heap;
    const IoCounters io;
    for (auto _ : state) {
        platform.livedDays = platform.livedDays == 100 ? orvane::LivedDays : 100;
        RunnerCycle cycle(PicturePath());
        cycle.Run(platform);
    }
    std::filesystem::remove(StagingPath(PicturePath()));
    const std::optional<FileIdentity> last = Picture();
    if (!last || last->size != FileSize(state) || platform.notice) {
        state.SkipWithError("the picture was not written in place");
        return;
    }
    Report(state, io, heap);
}

// The write alone: a file of `size` bytes whole through the staging file,
// from a buffer kept across iterations.
void Floor(benchmark::State& state, std::size_t size) {
    const HeapPeak heap;
    const std::vector<std::uint8_t> bytes(size, 0x80);
    const IoCounters io;
    for (auto _ : state) {
        if (!ReplaceFileContents(PicturePath(), StoredBytes(bytes), std::time(nullptr))) {
            state.SkipWithError("cannot write the picture");
            return;
        }
    }
    Report(state, io, heap);
}

void BM_Floor(benchmark::State& state) { Floor(state, FileSize(state)); }

// The write of a picture made whole in memory first.
void BM_FloorFreshBuffer(benchmark::State& state) {
    const std::size_t size = FileSize(state);
    const HeapPeak heap;
    const IoCounters io;
    for (auto _ : state) {
        const std::vector<std::uint8_t> bytes(size, 0x80);
        if (!ReplaceFileContents(PicturePath(), StoredBytes(bytes), std::time(nullptr))) {
            state.SkipWithError("cannot write the picture");
            return;
        }
    }
    Report(state, io, heap);
}

// The floor of the picture of 24 bits a pixel that the runner wrote before.
void BM_Floor24Bit(benchmark::State& state) {
    const std::size_t rowSize = (3 * static_cast<std::size_t>(Width(state)) + 3) / 4 * 4;
    Floor(state, 54 + rowSize * static_cast<std::size_t>(Height(state)));
}

void ScreenSizes(benchmark::internal::Benchmark* benchmark) {
    benchmark->Args({1366, 768})->Args({1920, 1080})->Args({3840, 2160})->Args({7680, 4320});
    benchmark->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_FirstPicture)->Apply(ScreenSizes);
BENCHMARK(BM_Floor)->Apply(ScreenSizes);
BENCHMARK(BM_FloorFreshBuffer)->Apply(ScreenSizes);
BENCHMARK(BM_Floor24Bit)->Apply(ScreenSizes);
BENCHMARK(BM_DayChange)->Apply(ScreenSizes);
BENCHMARK(BM_DayChangeThreePictures)->Apply(ScreenSizes);
BENCHMARK(BM_MorningLogon)->Apply(ScreenSizes);
BENCHMARK(BM_StartWithTodaysPicture)->Apply(ScreenSizes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WholeCheck)->Apply(ScreenSizes);
BENCHMARK(BM_SteadyCycle)->Apply(ScreenSizes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SteadyLookThreeMonitors)->Apply(ScreenSizes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PictureCannotBeReplaced)->Apply(ScreenSizes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StagingInTheWay)->Apply(ScreenSizes);

}  // namespace
}  // namespace orvane
