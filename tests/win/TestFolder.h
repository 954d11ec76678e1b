/*
 * Gives a test a scratch folder of its own under the temporary path and reads files back as raw
 * bytes. Construction and destruction share one sweep: the first clears what an earlier run may
 * have left under the same name, and the last empties the folder because RemoveDirectoryW takes
 * only an empty one.
 */
#pragma once

#include <windows.h>

#include <string>

#include "framework/Unique_win.h"
#include "tests/win/TestHandles.h"

// A fresh, empty folder in the temporary folder for one test, removed with
// its files afterwards. `name` may be in any script.
class TestFolder {
public:
    explicit TestFolder(const std::wstring& name) {
        wchar_t temp[MAX_PATH + 1] = {};
        GetTempPathW(MAX_PATH + 1, temp);
        path_ = temp + (L"orvane-test-" + name);
        Clear();
        CreateDirectoryW(path_.c_str(), nullptr);
    }
    ~TestFolder() {
        Clear();
        RemoveDirectoryW(path_.c_str());
    }
    TestFolder(const TestFolder&) = delete;
    TestFolder& operator=(const TestFolder&) = delete;

    const std::wstring& Path() const { return path_; }
    std::wstring File(const std::wstring& name) const { return path_ + L"\\" + name; }

private:
    // Files, and the empty folders that tests leave in it.
    void Clear() const {
        WIN32_FIND_DATAW found{};
        // The search closes when Clear returns, before the destructor removes the folder, which an
        // open search would hold.
        UniqueFind search(FindFirstFileW(File(L"*").c_str(), &found));
        if (!search) return;
        do {
            if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
                DeleteFileW(File(found.cFileName).c_str());
            else if (found.cFileName[0] != L'.')
                RemoveDirectoryW(File(found.cFileName).c_str());
        } while (FindNextFileW(search.Get(), &found));
    }

    std::wstring path_;
};

// A file that cannot be opened and an empty one both give "".
inline std::string ReadWholeFile(const std::wstring& path) {
    std::string bytes;
    orvane::UniqueFile file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                        nullptr, OPEN_EXISTING, 0, nullptr));
    if (!file) return bytes;
    char chunk[4096];
    DWORD read = 0;
    while (ReadFile(file.Get(), chunk, sizeof chunk, &read, nullptr) && read > 0) bytes.append(chunk, read);
    return bytes;
}
