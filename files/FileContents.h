#pragma once

#include <cstddef>
#include <cstdint>

namespace orvane {

// Where a file's bytes go, in order, as they are made.
class ByteSink {
public:
    // False when the bytes could not be written.
    virtual bool Write(const std::uint8_t* data, std::size_t size) = 0;

protected:
    ~ByteSink() = default;
};

// What a file is to hold, made while it is written: a large picture need
// not be in memory whole.
class FileContents {
public:
    // Writes every byte to `sink`, in order; false as soon as the sink fails.
    virtual bool WriteTo(ByteSink& sink) const = 0;

protected:
    ~FileContents() = default;
};

}  // namespace orvane
