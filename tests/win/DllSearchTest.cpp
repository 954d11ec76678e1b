#include "framework/DllSearch_win.h"

#include <windows.h>
#include <shlwapi.h>

#include <gtest/gtest.h>

#include <string>

#include "framework/WinApp_win.h"
#include "tests/win/TestFolder.h"
#include "tests/win/TestHandles.h"

namespace {

// Built beside this test program by tests/win/CMakeLists.txt.
constexpr wchar_t PlantedName[] = L"orvane_planted.dll";
constexpr wchar_t PlantedInCurrentFolderName[] = L"orvane_planted_current.dll";

std::wstring BesideThisProgram(const wchar_t* name) {
    std::wstring path = GetExecutablePath();
    path.resize(static_cast<std::size_t>(PathFindFileNameW(path.c_str()) - path.c_str()));
    return path + name;
}

// Sets the current folder for as long as it lives.
class CurrentFolder {
public:
    explicit CurrentFolder(const std::wstring& path) : previous_(MAX_PATH, L'\0') {
        previous_.resize(GetCurrentDirectoryW(MAX_PATH, previous_.data()));
        SetCurrentDirectoryW(path.c_str());
    }
    ~CurrentFolder() { SetCurrentDirectoryW(previous_.c_str()); }
    CurrentFolder(const CurrentFolder&) = delete;
    CurrentFolder& operator=(const CurrentFolder&) = delete;

private:
    std::wstring previous_;
};

// Whether a DLL of that name loads, the way a program asks for one: by its
// name alone.
bool Loads(const wchar_t* name, DWORD* error) {
    SetLastError(0xdeadbeef);
    const UniqueLibrary library(LoadLibraryW(name));
    *error = GetLastError();
    return static_cast<bool>(library);
}

// The first case here, while the process still searches as every program
// does: the program's folder first.
TEST(DllSearchTest, SystemLibrariesComeFromTheSystemFolderOnly) {
    DWORD error = 0;
    ASSERT_TRUE(Loads(PlantedName, &error)) << "the program's folder is searched by default; error " << error;

    SetLastError(0xdeadbeef);
    EXPECT_EQ(LoadSystemLibrary(PlantedName), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MOD_NOT_FOUND));
    // A system DLL that nothing here has loaded yet.
    ASSERT_EQ(GetModuleHandleW(L"mpr.dll"), nullptr);
    SetLastError(0xdeadbeef);
    EXPECT_NE(LoadSystemLibrary(L"mpr.dll"), nullptr) << "error " << GetLastError();
}

// Changes the whole process, as it does in Orvane.exe: the DLLs that the
// other tests need load from the system folder anyway.
TEST(DllSearchTest, PlantedDllsLoadBeforeAndNotAfter) {
    const std::wstring planted = BesideThisProgram(PlantedName);
    ASSERT_NE(GetFileAttributesW(planted.c_str()), INVALID_FILE_ATTRIBUTES) << "missing: " << planted;
    TestFolder current(L"dll-search");
    ASSERT_TRUE(CopyFileW(planted.c_str(), current.File(PlantedInCurrentFolderName).c_str(), FALSE));
    const CurrentFolder inCurrent(current.Path());

    DWORD error = 0;
    ASSERT_TRUE(Loads(PlantedName, &error)) << "the program's folder is searched by default; error " << error;
    ASSERT_TRUE(Loads(PlantedInCurrentFolderName, &error)) << "the current folder is searched by default; error " << error;

    ASSERT_EQ(GetModuleHandleW(L"msimg32.dll"), nullptr);

    RestrictDllSearchToSystemFolder();

    EXPECT_FALSE(Loads(PlantedName, &error));
    EXPECT_EQ(error, static_cast<DWORD>(ERROR_MOD_NOT_FOUND));
    EXPECT_FALSE(Loads(PlantedInCurrentFolderName, &error));
    EXPECT_EQ(error, static_cast<DWORD>(ERROR_MOD_NOT_FOUND));
    // A system DLL that nothing here has loaded yet still loads.
    EXPECT_TRUE(Loads(L"msimg32.dll", &error)) << "error " << error;
}

}  // namespace
