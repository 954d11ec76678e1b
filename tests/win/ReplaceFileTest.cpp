/*
 * Tests the ReplaceFileContents that takes a narrow path and a byte vector, on real files in a
 * scratch folder. It replaces a file through a staging file beside it, but leaves the target alone
 * if it already holds the same bytes. Unlike the function of the same name in
 * picture/PictureFile.h, it leaves no staging file behind when the replace fails.
 */
#include "grid/ReplaceFile_win.h"

#include <windows.h>

#include <gtest/gtest.h>

#include "tests/win/TestFolder.h"

namespace orvane {
namespace {

std::vector<std::uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

// If the attributes cannot be read, the zeroed structure gives a time of 0.
FILETIME LastWrite(const std::string& path) {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data);
    return data.ftLastWriteTime;
}

class ReplaceFileTest : public ::testing::Test {
protected:
    TestFolder folder_{"replace"};
    std::string target_ = folder_.File("Orvane.bmp");
    std::string staging_ = folder_.File("Orvane.new");
};

TEST_F(ReplaceFileTest, CreatesAndReplacesTheFile) {
    ASSERT_TRUE(ReplaceFileContents(target_.c_str(), Bytes("first")));
    EXPECT_EQ("first", ReadWholeFile(target_));
    ASSERT_TRUE(ReplaceFileContents(target_.c_str(), Bytes("second, longer")));
    EXPECT_EQ("second, longer", ReadWholeFile(target_));
    ASSERT_TRUE(ReplaceFileContents(target_.c_str(), Bytes("3rd")));
    EXPECT_EQ("3rd", ReadWholeFile(target_));
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(staging_.c_str()));
}

TEST_F(ReplaceFileTest, LeavesAFileThatAlreadyHoldsTheBytesAlone) {
    const std::vector<std::uint8_t> bytes(200000, 0x5A);
    ASSERT_TRUE(ReplaceFileContents(target_.c_str(), bytes));
    FILETIME old{};
    // A time well in the past, so that a rewrite now cannot happen to leave the same one.
    old.dwLowDateTime = 12345;
    old.dwHighDateTime = 30000000;
    HANDLE file = CreateFileA(target_.c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ, nullptr,
                              OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, file);
    SetFileTime(file, nullptr, nullptr, &old);
    // Has to come before the next replace: this handle shares reading only and would block it.
    CloseHandle(file);

    ASSERT_TRUE(ReplaceFileContents(target_.c_str(), bytes));
    FILETIME after = LastWrite(target_);
    EXPECT_EQ(0, CompareFileTime(&old, &after)) << "rewritten although unchanged";

    std::vector<std::uint8_t> changed = bytes;
    // Same size, and only the last of 200,000 bytes differs: a comparison that looked at the size
    // or stopped early would miss it.
    changed.back() = 0x5B;
    ASSERT_TRUE(ReplaceFileContents(target_.c_str(), changed));
    after = LastWrite(target_);
    EXPECT_NE(0, CompareFileTime(&old, &after));
    EXPECT_EQ(std::string(changed.begin(), changed.end()), ReadWholeFile(target_));
}

TEST_F(ReplaceFileTest, AFailedReplaceKeepsThePreviousFileWhole) {
    ASSERT_TRUE(ReplaceFileContents(target_.c_str(), Bytes("previous")));
    // Held open without delete sharing: it cannot be replaced.
    HANDLE holder = CreateFileA(target_.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, holder);
    // EXPECT rather than ASSERT, which would return from the test with the handle still open.
    EXPECT_FALSE(ReplaceFileContents(target_.c_str(), Bytes("next")));
    CloseHandle(holder);

    EXPECT_EQ("previous", ReadWholeFile(target_));
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(staging_.c_str()));
}

TEST_F(ReplaceFileTest, APathOfMaxPathOrMoreWritesNothing) {
    // The name alone has 260 characters, so the path is too long whatever the folder.
    const std::string tooLong = folder_.File(std::string(MAX_PATH, 'a').c_str());
    EXPECT_FALSE(ReplaceFileContents(tooLong.c_str(), Bytes("x")));
}

}  // namespace
}  // namespace orvane
