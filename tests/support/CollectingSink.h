#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "files/FileContents.h"

namespace orvane {

// Keeps every byte that file contents give, and the size of each write, for
// the tests. The write numbered `failingWrite` (from 1) fails; none does
// while it is 0.
class CollectingSink final : public ByteSink {
public:
    bool Write(const std::uint8_t* data, std::size_t size) override {
        bytes.insert(bytes.end(), data, data + size);
        writes.push_back(size);
        return writes.size() != failingWrite;
    }
    std::vector<std::uint8_t> bytes;
    std::vector<std::size_t> writes;
    std::size_t failingWrite = 0;
};

}  // namespace orvane
