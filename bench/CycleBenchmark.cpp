// What the runner does each minute, through the product's own cycle
// (RunCycle) with a platform whose screen is the benchmark's size: the first
// cycle (observe, decide, draw the grid's BMP file and write it, note the
// file's identity, apply) and a steady one (observe and decide; nothing
// drawn, written or read). The floor writes a file of the same size from a
// buffer filled with one colour, through the same write path: once a buffer
// kept across iterations (the write alone), once a buffer allocated in each,
// as a picture made whole before it is written. Every benchmark reports the
// bytes it writes and the most heap it holds at once.

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <optional>
#include <vector>

#include "cycle/RunnerCycle.h"
#include "grid/BmpLayout.h"
#include "grid/FileOps.h"
#include "grid/PictureFile.h"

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

// A screen of the benchmark's size on the benchmark's day; the picture file
// looked up for real; a desktop that takes every apply at once.
class BenchmarkPlatform final : public CyclePlatform {
public:
    explicit BenchmarkPlatform(const benchmark::State& state) : screen_{Width(state), Height(state)} {}

    ScreenSize Screen() override { return screen_; }
    std::optional<int> LivedDays() override { return orvane::LivedDays; }
    std::optional<FileIdentity> PictureFile() override { return IdentifyRegularFile(PicturePath()); }
    bool WallpaperIsOurs() override { return true; }
    bool ApplyWallpaper() override { return true; }
    void ShowMissingPicture() override { missing_ = true; }
    void DismissMissingPicture() override {}

    bool Missing() const { return missing_; }

private:
    ScreenSize screen_;
    bool missing_ = false;
};

// Whether the cycle that just ran left a picture of the screen's size.
bool WrotePicture(const CycleMemory& memory, const benchmark::State& state) {
    return memory.drawn && memory.drawn->file.size == FileSize(state) && !memory.applyOwed;
}

void Report(benchmark::State& state, std::size_t bytesPerIteration, const HeapPeak& heap) {
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytesPerIteration));
    state.counters["bytes_written"] = static_cast<double>(bytesPerIteration);
    state.counters["heap_peak"] = static_cast<double>(heap.Bytes());
}

void BM_FirstCycle(benchmark::State& state) {
    BenchmarkPlatform platform(state);
    const HeapPeak heap;
    for (auto _ : state) {
        CycleMemory memory;
        RunCycle(platform, PicturePath(), memory);
        if (!WrotePicture(memory, state)) {
            state.SkipWithError("the first cycle did not write the picture");
            return;
        }
    }
    Report(state, FileSize(state), heap);
}

void BM_SteadyCycle(benchmark::State& state) {
    BenchmarkPlatform platform(state);
    CycleMemory memory;
    RunCycle(platform, PicturePath(), memory);
    if (!WrotePicture(memory, state)) {
        state.SkipWithError("cannot write the picture");
        return;
    }
    const FileIdentity written = memory.drawn->file;
    const HeapPeak heap;
    for (auto _ : state) {
        RunCycle(platform, PicturePath(), memory);
    }
    if (memory.drawn->file != written || platform.Missing()) {
        state.SkipWithError("a steady cycle wrote the picture again");
        return;
    }
    Report(state, 0, heap);
}

// The write alone: the same bytes every time, from a buffer kept across
// iterations.
void BM_FloorReusedBuffer(benchmark::State& state) {
    const std::size_t size = FileSize(state);
    const HeapPeak heap;
    const std::vector<std::uint8_t> bytes(size, 0x80);
    for (auto _ : state) {
        if (!ReplaceFileContents(PicturePath(), StoredBytes(bytes))) {
            state.SkipWithError("cannot write the picture");
            return;
        }
    }
    Report(state, size, heap);
}

// The write of a picture made whole in memory first.
void BM_FloorFreshBuffer(benchmark::State& state) {
    const std::size_t size = FileSize(state);
    const HeapPeak heap;
    for (auto _ : state) {
        const std::vector<std::uint8_t> bytes(size, 0x80);
        if (!ReplaceFileContents(PicturePath(), StoredBytes(bytes))) {
            state.SkipWithError("cannot write the picture");
            return;
        }
    }
    Report(state, size, heap);
}

void ScreenSizes(benchmark::internal::Benchmark* benchmark) {
    benchmark->Args({1366, 768})->Args({1920, 1080})->Args({3840, 2160})->Args({7680, 4320});
    benchmark->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_FirstCycle)->Apply(ScreenSizes);
BENCHMARK(BM_FloorReusedBuffer)->Apply(ScreenSizes);
BENCHMARK(BM_FloorFreshBuffer)->Apply(ScreenSizes);
BENCHMARK(BM_SteadyCycle)->Apply(ScreenSizes)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace orvane
