#pragma once

#include <cstdint>
#include <vector>

#include "files/FileContents.h"

namespace orvane {

// File contents that are in memory already, for the tests and the benchmark.
class StoredBytes final : public FileContents {
public:
    explicit StoredBytes(const std::vector<std::uint8_t>& bytes) : bytes_(bytes) {}
    bool WriteTo(ByteSink& sink) const override { return sink.Write(bytes_.data(), bytes_.size()); }

private:
    const std::vector<std::uint8_t>& bytes_;
};

}  // namespace orvane
