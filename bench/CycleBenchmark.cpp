// One runner cycle (draw the grid into the image's BMP file bytes, write
// them) against the floor of writing a file of the same size, at common
// screen sizes. The floor comes twice: with one buffer kept across
// iterations, and with a buffer allocated in each, as a cycle allocates its
// image. Every benchmark reports the bytes it writes and the most heap it
// holds at once.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <string>
#include <vector>

#include "grid/DayGrid.h"
#include "grid/Image.h"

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

const std::filesystem::path& OutputDirectory() {
    static const std::filesystem::path directory = [] {
        const auto path = std::filesystem::temp_directory_path() / "orvane-cycle-benchmark";
        std::filesystem::create_directories(path);
        return path;
    }();
    return directory;
}

// As the runner does: write a new file, then rename it over the old one so
// that a reader never sees half a picture.
bool WriteWallpaper(const std::vector<std::uint8_t>& bytes) {
    const std::string next = (OutputDirectory() / "Orvane.new").string();
    const std::string current = (OutputDirectory() / "Orvane.bmp").string();
    std::FILE* file = std::fopen(next.c_str(), "wb");
    if (file == nullptr) {
        return false;
    }
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    const bool closed = std::fclose(file) == 0;
    return written && closed && std::rename(next.c_str(), current.c_str()) == 0;
}

Image DrawnImage(int width, int height) {
    Image image(width, height);
    DrawDayGrid(image, width, height, LivedDays);
    return image;
}

int Width(const benchmark::State& state) { return static_cast<int>(state.range(0)); }
int Height(const benchmark::State& state) { return static_cast<int>(state.range(1)); }

std::size_t FileSize(const benchmark::State& state) {
    return Image(Width(state), Height(state)).FileBytes().size();
}

void Report(benchmark::State& state, std::size_t bytesPerIteration, const HeapPeak& heap) {
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytesPerIteration));
    state.counters["bytes_written"] = static_cast<double>(bytesPerIteration);
    state.counters["heap_peak"] = static_cast<double>(heap.Bytes());
}

void BM_Cycle(benchmark::State& state) {
    const std::size_t size = FileSize(state);
    const HeapPeak heap;
    for (auto _ : state) {
        const Image image = DrawnImage(Width(state), Height(state));
        if (!WriteWallpaper(image.FileBytes())) {
            state.SkipWithError("cannot write the wallpaper file");
            return;
        }
    }
    Report(state, size, heap);
}

void BM_FloorReusedBuffer(benchmark::State& state) {
    const std::size_t size = FileSize(state);
    const HeapPeak heap;
    std::vector<std::uint8_t> bytes(size);
    for (auto _ : state) {
        std::fill(bytes.begin(), bytes.end(), 0x80);
        if (!WriteWallpaper(bytes)) {
            state.SkipWithError("cannot write the wallpaper file");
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
        if (!WriteWallpaper(bytes)) {
            state.SkipWithError("cannot write the wallpaper file");
            return;
        }
    }
    Report(state, size, heap);
}

void BM_Draw(benchmark::State& state) {
    for (auto _ : state) {
        Image image = DrawnImage(Width(state), Height(state));
        benchmark::DoNotOptimize(image);
    }
}

void ScreenSizes(benchmark::internal::Benchmark* benchmark) {
    benchmark->Args({1366, 768})->Args({1920, 1080})->Args({3840, 2160})->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_Cycle)->Apply(ScreenSizes);
BENCHMARK(BM_FloorReusedBuffer)->Apply(ScreenSizes);
BENCHMARK(BM_FloorFreshBuffer)->Apply(ScreenSizes);
BENCHMARK(BM_Draw)->Apply(ScreenSizes);

}  // namespace
}  // namespace orvane
