/*
 * Turns a count of lived days into a last-write time and back, accepting the time only from a file
 * whose size and header match the layout.
 */
#include "picture/PictureSeal.h"

#include <array>

#include "grid/DayCount.h"

namespace orvane {
namespace {

constexpr std::int64_t SealBase = 631152000;  // 1990-01-01 00:00:00 UTC
// Seconds of the seal for each lived day.
constexpr std::int64_t SealSecondsPerLivedDay = 2;

}  // namespace

std::int64_t PictureSeal(int livedDays) { return SealBase + SealSecondsPerLivedDay * livedDays; }

// Two seconds before SealBase, so SealedDays refuses it.
std::int64_t UnsealedTime() { return PictureSeal(-1); }

std::optional<int> SealedDays(FileInPlace& file, const BmpLayout& bmp) {
    if (file.Size() != bmp.FileSize()) return std::nullopt;
    const std::optional<std::int64_t> lastWrite = file.LastWriteTime();
    // Ten days are SealBase + 20; SealBase + 21 is refused as odd. The lower bound is needed too:
    // -2 % 2 is 0, which would pass as day -1.
    if (!lastWrite || *lastWrite < SealBase || (*lastWrite - SealBase) % SealSecondsPerLivedDay != 0) return std::nullopt;
    const std::int64_t days = (*lastWrite - SealBase) / SealSecondsPerLivedDay;
    if (days > LifeSpanDays) return std::nullopt;
    std::array<std::uint8_t, BmpLayout::HeaderSize> header{};
    if (!file.ReadAt(0, header.data(), header.size()) || header != bmp.Header()) return std::nullopt;
    return static_cast<int>(days);
}

}  // namespace orvane
