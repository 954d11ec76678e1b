/*
 * Carries out file writing, renaming, removal and identification through the Win32 API. The
 * contents produce their own bytes and push them into a sink around the open handle; once they are
 * done, the file is flushed and closed, and each step must succeed for the write to count.
 */
#include "grid/FileOps.h"

#include <windows.h>

#include <algorithm>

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
            // WriteFile may take fewer bytes than asked, so the loop goes on from what was
            // written; a count of zero ends it, as it would otherwise never finish.
            if (!WriteFile(file_, data, chunk, &written, nullptr) || written == 0) return false;
            data += written;
            size -= written;
        }
        return true;
    }

private:
    HANDLE file_;
};

}  // namespace

bool WriteWholeFile(const FilePath& path, const FileContents& contents) {
    UniqueFile file(CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                                nullptr));
    if (!file) return false;
    FileSink sink(file.Get());
    if (!contents.WriteTo(sink)) return false;
    if (!FlushFileBuffers(file.Get())) return false;
    // Closed by hand rather than by the owner, so that an error from CloseHandle reaches the
    // caller.
    return CloseHandle(file.Release()) != 0;
}

bool RenameReplacing(const FilePath& from, const FilePath& to) {
    return MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}

void RemoveFile(const FilePath& path) { DeleteFileW(path.c_str()); }

std::optional<FileIdentity> IdentifyRegularFile(const FilePath& path) {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data) ||
        (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
        return std::nullopt;
    // The high half is widened before the shift, since a 32-bit value cannot be shifted by 32.
    // High 1 and low 5 give 4294967301.
    const auto wide = [](DWORD high, DWORD low) { return (std::uint64_t{high} << 32) | low; };
    return FileIdentity{wide(data.nFileSizeHigh, data.nFileSizeLow),
                        static_cast<std::int64_t>(
                            wide(data.ftLastWriteTime.dwHighDateTime, data.ftLastWriteTime.dwLowDateTime))};
}

}  // namespace orvane
