// One runner cycle (draw the grid, encode the BMP, write it) against the floor
// of writing a file of the same size, at common screen sizes.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "grid/BmpEncoder.h"
#include "grid/DayGrid.h"
#include "grid/Image.h"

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

void ReportBytes(benchmark::State& state, std::size_t bytesPerIteration) {
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytesPerIteration));
    state.counters["bytes_written"] = static_cast<double>(bytesPerIteration);
}

void BM_Cycle(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0));
    const int height = static_cast<int>(state.range(1));
    std::size_t size = 0;
    for (auto _ : state) {
        const std::vector<std::uint8_t> bytes = EncodeBmp(DrawnImage(width, height));
        if (!WriteWallpaper(bytes)) {
            state.SkipWithError("cannot write the wallpaper file");
            return;
        }
        size = bytes.size();
    }
    ReportBytes(state, size);
}

void BM_Floor(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0));
    const int height = static_cast<int>(state.range(1));
    const std::size_t size = EncodeBmp(Image(width, height)).size();
    for (auto _ : state) {
        const std::vector<std::uint8_t> bytes(size, 0x80);
        if (!WriteWallpaper(bytes)) {
            state.SkipWithError("cannot write the wallpaper file");
            return;
        }
    }
    ReportBytes(state, size);
}

void BM_Draw(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0));
    const int height = static_cast<int>(state.range(1));
    for (auto _ : state) {
        Image image = DrawnImage(width, height);
        benchmark::DoNotOptimize(image);
    }
}

void BM_Encode(benchmark::State& state) {
    const Image image = DrawnImage(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    for (auto _ : state) {
        std::vector<std::uint8_t> bytes = EncodeBmp(image);
        benchmark::DoNotOptimize(bytes.data());
    }
}

void ScreenSizes(benchmark::internal::Benchmark* benchmark) {
    benchmark->Args({1366, 768})->Args({1920, 1080})->Args({3840, 2160})->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_Cycle)->Apply(ScreenSizes);
BENCHMARK(BM_Floor)->Apply(ScreenSizes);
BENCHMARK(BM_Draw)->Apply(ScreenSizes);
BENCHMARK(BM_Encode)->Apply(ScreenSizes);

}  // namespace
}  // namespace orvane
