#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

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

// Contents that are in memory already.
class StoredBytes final : public FileContents {
public:
    explicit StoredBytes(const std::vector<std::uint8_t>& bytes) : bytes_(bytes) {}
    bool WriteTo(ByteSink& sink) const override { return sink.Write(bytes_.data(), bytes_.size()); }

private:
    const std::vector<std::uint8_t>& bytes_;
};

}  // namespace orvane
