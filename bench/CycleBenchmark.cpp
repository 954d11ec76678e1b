// What the runner does each minute, through the product's own drawing and
// write path: the first cycle (observe, decide, draw the grid's BMP file,
// write it, note the file's identity) and a steady one (observe and decide;
// nothing drawn, written or read). The floor writes a buffer of the same size,
// filled with one colour, through the same write path: once with one buffer
// kept across iterations, once with a buffer allocated in each, as a cycle
// allocates its file. The drawing alone comes twice: the product's, and the
// reference Image that DrawDayGrid draws. Every benchmark reports the bytes
// it writes and the most heap it holds at once.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <optional>
#include <vector>

#include "cycle/CycleDecision.h"
#include "grid/BmpLayout.h"
#include "grid/DayGrid.h"
#include "grid/DayGridFile.h"
#include "grid/FileOps.h"
#include "grid/PictureFile.h"
#include "tests/native/oracle/Image.h"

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

std::size_t FileSize(const benchmark::State& state) {
    return BmpLayout(Width(state), Height(state)).BlackFile().size();
}

// One runner cycle, with what the runner remembers in `last`; the wallpaper,
// which only the platform can tell, is taken to be ours. The number of bytes
// written, or nothing when the write failed.
std::optional<std::size_t> RunCycle(std::optional<DrawnPicture>& last, int width, int height) {
    const CycleObservation now{width, height, LivedDays, IdentifyRegularFile(PicturePath()), true};
    if (!ShouldDrawPicture(last, now)) return 0;
    const std::vector<std::uint8_t> file = DrawDayGridFile(width, height, *now.livedDays);
    if (!ReplaceFileContents(PicturePath(), file)) return std::nullopt;
    const std::optional<FileIdentity> written = IdentifyRegularFile(PicturePath());
    if (!written) return std::nullopt;
    last = DrawnPicture{width, height, *now.livedDays, *written};
    return file.size();
}

void Report(benchmark::State& state, std::size_t bytesPerIteration, const HeapPeak& heap) {
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytesPerIteration));
    state.counters["bytes_written"] = static_cast<double>(bytesPerIteration);
    state.counters["heap_peak"] = static_cast<double>(heap.Bytes());
}

void BM_FirstCycle(benchmark::State& state) {
    const std::size_t size = FileSize(state);
    const HeapPeak heap;
    for (auto _ : state) {
        std::optional<DrawnPicture> last;
        if (RunCycle(last, Width(state), Height(state)) != size) {
            state.SkipWithError("the first cycle did not write the picture");
            return;
        }
    }
    Report(state, size, heap);
}

void BM_SteadyCycle(benchmark::State& state) {
    std::optional<DrawnPicture> last;
    if (RunCycle(last, Width(state), Height(state)) != FileSize(state)) {
        state.SkipWithError("cannot write the picture");
        return;
    }
    const HeapPeak heap;
    for (auto _ : state) {
        if (RunCycle(last, Width(state), Height(state)) != std::size_t{0}) {
            state.SkipWithError("a steady cycle wrote the picture again");
            return;
        }
    }
    Report(state, 0, heap);
}

void BM_FloorReusedBuffer(benchmark::State& state) {
    const std::size_t size = FileSize(state);
    const HeapPeak heap;
    std::vector<std::uint8_t> bytes(size);
    for (auto _ : state) {
        std::fill(bytes.begin(), bytes.end(), 0x80);
        if (!ReplaceFileContents(PicturePath(), bytes)) {
            state.SkipWithError("cannot write the picture");
            return;
        }
    }
    Report(state, size, heap);
}

void BM_FloorFreshBuffer(benchmark::State& state) {
    const std::size_t size = FileSize(state);
    const HeapPeak heap;
    for (auto _ : state) {
        const std::vector<std::uint8_t> bytes(size, 0x80);
        if (!ReplaceFileContents(PicturePath(), bytes)) {
            state.SkipWithError("cannot write the picture");
            return;
        }
    }
    Report(state, size, heap);
}

void BM_Draw(benchmark::State& state) {
    for (auto _ : state) {
        std::vector<std::uint8_t> file = DrawDayGridFile(Width(state), Height(state), LivedDays);
        benchmark::DoNotOptimize(file.data());
    }
}

void BM_DrawReferenceImage(benchmark::State& state) {
    for (auto _ : state) {
        Image image(Width(state), Height(state));
        DrawDayGrid(image, Width(state), Height(state), LivedDays);
        benchmark::DoNotOptimize(image);
    }
}

void ScreenSizes(benchmark::internal::Benchmark* benchmark) {
    benchmark->Args({1366, 768})->Args({1920, 1080})->Args({3840, 2160})->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_FirstCycle)->Apply(ScreenSizes);
BENCHMARK(BM_FloorReusedBuffer)->Apply(ScreenSizes);
BENCHMARK(BM_FloorFreshBuffer)->Apply(ScreenSizes);
BENCHMARK(BM_SteadyCycle)->Apply(ScreenSizes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Draw)->Apply(ScreenSizes);
BENCHMARK(BM_DrawReferenceImage)->Apply(ScreenSizes);

}  // namespace
}  // namespace orvane
