#include "files/FileOps.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <utility>

#include "framework/PathName.h"

namespace orvane {
namespace {

// A file descriptor, closed when it goes out of scope unless closed before.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int Get() const { return fd_; }
    int Release() { return std::exchange(fd_, -1); }
    // Gives the descriptor up before closing it, so the destructor cannot close the same number
    // again, even when close reports an error.
    bool Close() { return close(Release()) == 0; }

private:
    int fd_;
};

class DescriptorSink final : public ByteSink {
public:
    explicit DescriptorSink(int fd) : fd_(fd) {}

    bool Write(const std::uint8_t* data, std::size_t size) override {
        while (size > 0) {
            // A call may take only part of the bytes: of 10 asked for, 6 written leaves data 6
            // further on and size at 4 for the next round.
            const ssize_t written = write(fd_, data, size);
            if (written < 0 && errno == EINTR) continue;
            if (written <= 0) return false;
            data += written;
            size -= static_cast<std::size_t>(written);
        }
        return true;
    }

private:
    int fd_;
};

bool SetLastWrite(int fd, std::int64_t lastWrite) {
    // The access time stays as it is.
    const timespec times[2] = {{0, UTIME_OMIT}, {static_cast<time_t>(lastWrite), 0}};
    return futimens(fd, times) == 0;
}

// Calls `transfer` (pread or pwrite) until all `size` bytes from `offset`
// on are moved; false when the file ends first or the call fails.
template <class Byte, class Transfer>
bool TransferAll(Transfer transfer, int fd, std::uint64_t offset, Byte* data, std::size_t size) {
    while (size > 0) {
        // The offset goes with each call and the descriptor's own file position is neither used
        // nor moved, so reads and writes can be mixed in any order.
        const ssize_t moved = transfer(fd, data, size, static_cast<off_t>(offset));
        if (moved < 0 && errno == EINTR) continue;
        if (moved <= 0) return false;
        data += moved;
        offset += static_cast<std::uint64_t>(moved);
        size -= static_cast<std::size_t>(moved);
    }
    return true;
}

class DescriptorInPlace final : public FileInPlace {
public:
    DescriptorInPlace(int fd, std::uint64_t size) : FileInPlace(size), file_(fd) {}

    bool ReadAt(std::uint64_t offset, std::uint8_t* data, std::size_t size) override {
        return TransferAll(pread, file_.Get(), offset, data, size);
    }

    bool WriteAt(std::uint64_t offset, const std::uint8_t* data, std::size_t size) override {
        return TransferAll(pwrite, file_.Get(), offset, data, size);
    }

    std::optional<std::int64_t> LastWriteTime() override {
        struct stat status {};
        // A time with a fraction of a second gives nothing rather than a rounded value, which
        // would pass for a time that was set in whole seconds.
        if (fstat(file_.Get(), &status) != 0 || status.st_mtim.tv_nsec != 0) return std::nullopt;
        return static_cast<std::int64_t>(status.st_mtim.tv_sec);
    }

    bool SetLastWriteTime(std::int64_t lastWrite) override { return SetLastWrite(file_.Get(), lastWrite); }

    bool Flush() override { return fsync(file_.Get()) == 0; }

private:
    Descriptor file_;
};

}  // namespace

bool WriteWholeFile(const FilePath& path, const FileContents& contents, std::int64_t lastWrite) {
    Descriptor file(open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666));
    if (file.Get() < 0) return false;
    DescriptorSink sink(file.Get());
    // The order matters: writing moves the last-write time, so the time is set after the last
    // byte, and fsync comes last to cover both. The first failure skips the rest.
    const bool written =
        contents.WriteTo(sink) && SetLastWrite(file.Get(), lastWrite) && fsync(file.Get()) == 0;
    // Close stands first so that it runs even after a failed write; an error it reports makes the
    // whole call fail.
    return file.Close() && written;
}

bool RenameReplacing(const FilePath& from, const FilePath& to) { return std::rename(from.c_str(), to.c_str()) == 0; }

void RemoveFile(const FilePath& path) { unlink(path.c_str()); }

std::unique_ptr<FileInPlace> OpenInPlace(const FilePath& path) {
    const int fd = open(path.c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0) return nullptr;
    Descriptor file(fd);
    struct stat status {};
    // The type is asked of the open descriptor, not of the path, so the answer holds for the very
    // file that will be used. On a refusal the local owner closes it.
    if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) return nullptr;
    file.Release();
    return std::make_unique<DescriptorInPlace>(fd, static_cast<std::uint64_t>(status.st_size));
}

std::vector<FilePath> FileNamesStartingWith(const FilePath& folder, const FilePath& prefix) {
    std::vector<FilePath> names;
    DIR* const listing = opendir(folder.c_str());
    if (!listing) return names;
    while (const dirent* entry = readdir(listing)) {
        const FilePath name = entry->d_name;
        if (name.rfind(prefix, 0) == 0 && IdentifyRegularFile(folder + name)) names.push_back(name);
    }
    closedir(listing);
    return names;
}

std::optional<FileIdentity> IdentifyRegularFile(const FilePath& path) {
    struct stat status {};
    if (stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) return std::nullopt;
    // Nanoseconds are kept so that two writes within one second still differ: 5 s and 20 ns become
    // 5000000020.
    constexpr std::int64_t NanosecondsPerSecond = 1000000000;
    return FileIdentity{static_cast<std::uint64_t>(status.st_size),
                        static_cast<std::int64_t>(status.st_mtim.tv_sec) * NanosecondsPerSecond +
                            status.st_mtim.tv_nsec};
}

FileIdentity IdentityWith(std::uint64_t size, std::int64_t lastWrite) {
    constexpr std::int64_t NanosecondsPerSecond = 1000000000;
    return FileIdentity{size, lastWrite * NanosecondsPerSecond};
}

FileFault LastFileFault(const FilePath& path) {
    const int error = errno;
    struct stat status {};
    const bool folderOrReadOnly =
        stat(path.c_str(), &status) == 0 && (S_ISDIR(status.st_mode) || access(path.c_str(), W_OK) != 0);
    switch (error) {
        case ENOSPC:
        case EDQUOT:
            return FileFault::NoRoom;
        case EISDIR:
        case ETXTBSY:
        case EBUSY:
            return FileFault::InTheWay;
        case EACCES:
        case EPERM:
        case EROFS:
            return folderOrReadOnly && error != EROFS ? FileFault::InTheWay : FileFault::NoRight;
        default:
            return folderOrReadOnly ? FileFault::InTheWay : FileFault::Other;
    }
}

std::optional<std::uint64_t> FreeSpaceFor(const FilePath& path) {
    const FilePath folder = path.substr(0, path.size() - FileNameOf(path).size());
    struct statvfs volume {};
    if (statvfs(folder.empty() ? "." : folder.c_str(), &volume) != 0) return std::nullopt;
    return static_cast<std::uint64_t>(volume.f_bavail) * volume.f_frsize;
}

}  // namespace orvane
