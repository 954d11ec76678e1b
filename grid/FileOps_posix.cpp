/*
 * Carries out file writing, renaming, removal and identification through POSIX calls. Writing
 * passes the whole buffer to the system, syncs it and then closes the file, and a failure at any
 * of these steps makes the result false.
 */
#include "grid/FileOps.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace orvane {
namespace {

bool WriteAll(int fd, const std::uint8_t* data, std::size_t size) {
    while (size > 0) {
        const ssize_t written = write(fd, data, size);
        // A signal that arrives before any byte is written is not a failure, so the same bytes are
        // tried again.
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

}  // namespace

bool WriteWholeFile(const FilePath& path, const std::uint8_t* data, std::size_t size) {
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) return false;
    const bool written = WriteAll(fd, data, size) && fsync(fd) == 0;
    // The close comes first in the condition so that the descriptor is given back even after a
    // failed write.
    return close(fd) == 0 && written;
}

bool RenameReplacing(const FilePath& from, const FilePath& to) { return std::rename(from.c_str(), to.c_str()) == 0; }

void RemoveFile(const FilePath& path) { unlink(path.c_str()); }

std::optional<FileIdentity> IdentifyRegularFile(const FilePath& path) {
    struct stat status {};
    if (stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) return std::nullopt;
    constexpr std::int64_t NanosecondsPerSecond = 1000000000;
    // Seconds and nanoseconds become one count: 2 s and 5 ns give 2000000005.
    return FileIdentity{static_cast<std::uint64_t>(status.st_size),
                        static_cast<std::int64_t>(status.st_mtim.tv_sec) * NanosecondsPerSecond +
                            status.st_mtim.tv_nsec};
}

}  // namespace orvane
