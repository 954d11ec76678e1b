#include "files/FileOps.h"

#include <windows.h>

#include <algorithm>
#include <utility>

#include "framework/PathName.h"
#include "framework/Unique_win.h"

namespace orvane {
namespace {

class FileSink final : public ByteSink {
public:
    explicit FileSink(HANDLE file) : file_(file) {}

    bool Write(const std::uint8_t* data, std::size_t size) override {
        while (size > 0) {
            // WriteFile takes a DWORD count; a megabyte at a time is plenty.
            const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(size, 1 << 20));
            DWORD written = 0;
            // A call that succeeds but writes nothing counts as a failure, since the loop would
            // otherwise never end.
            if (!WriteFile(file_, data, chunk, &written, nullptr) || written == 0) return false;
            data += written;
            size -= written;
        }
        return true;
    }

private:
    HANDLE file_;
};

// FILETIME counts 100 ns from 1601-01-01 UTC.
constexpr std::int64_t TicksPerSecond = 10000000;
constexpr std::int64_t SecondsFrom1601To1970 = 11644473600;

bool SetLastWrite(HANDLE file, std::int64_t lastWrite) {
    // Second 0 of 1970 becomes 116444736000000000 ticks, which FILETIME takes as two 32-bit
    // halves, the low one first.
    const std::uint64_t ticks = static_cast<std::uint64_t>((lastWrite + SecondsFrom1601To1970) * TicksPerSecond);
    const FILETIME time{static_cast<DWORD>(ticks), static_cast<DWORD>(ticks >> 32)};
    // Once set on a handle, the time is not moved again by its writes or its close.
    return SetFileTime(file, nullptr, nullptr, &time) != 0;
}

class HandleInPlace final : public FileInPlace {
public:
    HandleInPlace(UniqueFile file, std::uint64_t size) : FileInPlace(size), file_(std::move(file)) {}

    // The picture is read and written a few bytes or rows at a time: one
    // call each, at the offset an OVERLAPPED gives on a synchronous handle.
    bool ReadAt(std::uint64_t offset, std::uint8_t* data, std::size_t size) override {
        OVERLAPPED at = At(offset);
        DWORD read = 0;
        // A read that meets the end of the file can succeed with fewer bytes, so the count is
        // compared too. The size must fit in a DWORD: a larger one is cut by the cast and then
        // fails the comparison.
        return ReadFile(file_.Get(), data, static_cast<DWORD>(size), &read, &at) && read == size;
    }

    bool WriteAt(std::uint64_t offset, const std::uint8_t* data, std::size_t size) override {
        OVERLAPPED at = At(offset);
        DWORD written = 0;
        return WriteFile(file_.Get(), data, static_cast<DWORD>(size), &written, &at) && written == size;
    }

    std::optional<std::int64_t> LastWriteTime() override {
        FILETIME time{};
        if (!GetFileTime(file_.Get(), nullptr, nullptr, &time)) return std::nullopt;
        const std::int64_t ticks = static_cast<std::int64_t>((std::uint64_t{time.dwHighDateTime} << 32) |
                                                             time.dwLowDateTime);
        // Ticks left over mean a fraction of a second, which gives nothing. Without any,
        // 116444736050000000 ticks are 11644473605 seconds from 1601, and so second 5 of 1970.
        if (ticks % TicksPerSecond != 0) return std::nullopt;
        return ticks / TicksPerSecond - SecondsFrom1601To1970;
    }

    bool SetLastWriteTime(std::int64_t lastWrite) override { return SetLastWrite(file_.Get(), lastWrite); }

    bool Flush() override { return FlushFileBuffers(file_.Get()) != 0; }

private:
    // Splits the offset into the halves OVERLAPPED wants: 0x100000010 gives Offset 0x10 and
    // OffsetHigh 1.
    static OVERLAPPED At(std::uint64_t offset) {
        OVERLAPPED at{};
        at.Offset = static_cast<DWORD>(offset);
        at.OffsetHigh = static_cast<DWORD>(offset >> 32);
        return at;
    }

    UniqueFile file_;
};

}  // namespace

bool WriteWholeFile(const FilePath& path, const FileContents& contents, std::int64_t lastWrite) {
    // Share mode 0 keeps others from opening the file until it is closed, so nobody reads it half
    // written. CREATE_ALWAYS empties a file that is already there.
    UniqueFile file(CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                                nullptr));
    if (!file) return false;
    FileSink sink(file.Get());
    if (!contents.WriteTo(sink)) return false;
    // Set after the last byte and before the flush, so that the flush takes the time to the disk
    // as well.
    if (!SetLastWrite(file.Get(), lastWrite)) return false;
    if (!FlushFileBuffers(file.Get())) return false;
    // Released from its owner first, so that the handle is closed once and the result of closing
    // it can be returned.
    return CloseHandle(file.Release()) != 0;
}

bool RenameReplacing(const FilePath& from, const FilePath& to) {
    // Write-through makes the call return only when the move has reached the disk. Copying is not
    // allowed for, so a move to another volume fails.
    return MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}

// DeleteFileW refuses a directory, and the result is dropped because a missing file is no error
// here.
void RemoveFile(const FilePath& path) { DeleteFileW(path.c_str()); }

std::vector<FilePath> FileNamesStartingWith(const FilePath& folder, const FilePath& prefix) {
    std::vector<FilePath> names;
    WIN32_FIND_DATAW found{};
    const UniqueFind search(FindFirstFileExW((folder + prefix + L"*").c_str(), FindExInfoBasic, &found,
                                             FindExSearchNameMatch, nullptr, 0));
    if (!search) return names;
    do {
        if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0) names.emplace_back(found.cFileName);
    } while (FindNextFileW(search.Get(), &found));
    return names;
}

std::unique_ptr<FileInPlace> OpenInPlace(const FilePath& path) {
    // Others may read meanwhile but not write; the open fails if someone already has the file open
    // for writing.
    UniqueFile file(CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr));
    LARGE_INTEGER size{};
    // A folder of that name does not open: it takes FILE_FLAG_BACKUP_SEMANTICS.
    if (!file || !GetFileSizeEx(file.Get(), &size)) return nullptr;
    return std::make_unique<HandleInPlace>(std::move(file), static_cast<std::uint64_t>(size.QuadPart));
}

std::optional<FileIdentity> IdentifyRegularFile(const FilePath& path) {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data) ||
        (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
        return std::nullopt;
    const auto wide = [](DWORD high, DWORD low) { return (std::uint64_t{high} << 32) | low; };
    // The time stays in ticks of 100 ns since 1601, so it must not be compared with the seconds
    // that LastWriteTime returns.
    return FileIdentity{wide(data.nFileSizeHigh, data.nFileSizeLow),
                        static_cast<std::int64_t>(
                            wide(data.ftLastWriteTime.dwHighDateTime, data.ftLastWriteTime.dwLowDateTime))};
}

FileIdentity IdentityWith(std::uint64_t size, std::int64_t lastWrite) {
    return FileIdentity{size, (lastWrite + SecondsFrom1601To1970) * TicksPerSecond};
}

FileFault LastFileFault(const FilePath& path) {
    switch (GetLastError()) {
        case ERROR_DISK_FULL:
        case ERROR_HANDLE_DISK_FULL:
            return FileFault::NoRoom;
        case ERROR_SHARING_VIOLATION:
        case ERROR_LOCK_VIOLATION:
        case ERROR_USER_MAPPED_FILE:
            return FileFault::InTheWay;
        case ERROR_ACCESS_DENIED:
        case ERROR_WRITE_PROTECT: {
            // Creating or replacing a folder, or a read-only file, is denied too.
            const DWORD attributes = GetFileAttributesW(path.c_str());
            const bool inTheWay = attributes != INVALID_FILE_ATTRIBUTES &&
                                  (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY)) != 0;
            return inTheWay ? FileFault::InTheWay : FileFault::NoRight;
        }
        default:
            return FileFault::Other;
    }
}

std::optional<std::uint64_t> FreeSpaceFor(const FilePath& path) {
    const FilePath folder = path.substr(0, path.size() - FileNameOf(path).size());
    ULARGE_INTEGER available{};
    if (!GetDiskFreeSpaceExW(folder.empty() ? nullptr : folder.c_str(), &available, nullptr, nullptr))
        return std::nullopt;
    return available.QuadPart;
}

}  // namespace orvane
