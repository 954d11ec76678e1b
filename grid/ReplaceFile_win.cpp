/*
 * Brings a file to the given bytes, first comparing what is there and returning early when it
 * matches. Otherwise a staging file is written in full and moved over the path.
 */
#include "grid/ReplaceFile_win.h"

#include <windows.h>
#include <shlwapi.h>

#include <cstring>

#include "framework/Unique_win.h"

namespace orvane {
namespace {

bool HoldsExactly(const char* path, const std::vector<std::uint8_t>& bytes) {
    UniqueFile file(CreateFileA(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
    if (!file) return false;
    LARGE_INTEGER size{};
    // A different length settles the matter without reading any contents. Two empty files match
    // here and skip the loop below.
    if (!GetFileSizeEx(file.Get(), &size) || static_cast<ULONGLONG>(size.QuadPart) != bytes.size())
        return false;

    std::vector<std::uint8_t> chunk(1 << 16);
    std::size_t offset = 0;
    while (offset < bytes.size()) {
        DWORD read = 0;
        // The check against the remaining bytes must come before memcmp, which would otherwise
        // read past the end of the vector.
        if (!ReadFile(file.Get(), chunk.data(), static_cast<DWORD>(chunk.size()), &read, nullptr) ||
            read == 0 || read > bytes.size() - offset ||
            std::memcmp(chunk.data(), bytes.data() + offset, read) != 0)
            return false;
        offset += read;
    }
    return true;
}

bool WriteWhole(const char* path, const std::vector<std::uint8_t>& bytes) {
    UniqueFile file(CreateFileA(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return false;
    std::size_t offset = 0;
    while (offset < bytes.size()) {
        // At most 1 MB is offered per call, which also keeps the count within a DWORD.
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - offset, 1 << 20));
        DWORD written = 0;
        if (!WriteFile(file.Get(), bytes.data() + offset, chunk, &written, nullptr) || written == 0)
            return false;
        offset += written;
    }
    return true;
}

}  // namespace

bool ReplaceFileContents(const char* path, const std::vector<std::uint8_t>& bytes) {
    if (HoldsExactly(path, bytes)) return true;

    char staging[MAX_PATH] = {};
    // The longest path that passes has MAX_PATH - 1 characters, leaving room for the terminating
    // zero that strcpy adds.
    if (std::strlen(path) >= MAX_PATH) return false;
    std::strcpy(staging, path);
    if (!PathRenameExtensionA(staging, ".new")) return false;

    // The move is tried only after a complete write; if either fails, the staging file is deleted
    // and the call reports false.
    if (!WriteWhole(staging, bytes) ||
        !MoveFileExA(staging, path, MOVEFILE_REPLACE_EXISTING | MOVEFILE_COPY_ALLOWED)) {
        DeleteFileA(staging);
        return false;
    }
    return true;
}

}  // namespace orvane
