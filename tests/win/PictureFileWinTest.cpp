#include "picture/PictureFile.h"

#include <windows.h>

#include <gtest/gtest.h>

#include "framework/Unique_win.h"
#include "picture/FileOps.h"
#include "tests/support/StoredBytes.h"
#include "tests/win/TestFolder.h"

namespace orvane {
namespace {

std::vector<std::uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

bool Exists(const std::wstring& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

constexpr ULONGLONG OneDay = 24ULL * 60 * 60 * 10000000;  // in FILETIME's 100 ns

bool SetLastWriteTimeBack(const std::wstring& path, ULONGLONG by) {
    UniqueFile file(CreateFileW(path.c_str(), FILE_WRITE_ATTRIBUTES | FILE_READ_ATTRIBUTES, 0, nullptr,
                                OPEN_EXISTING, 0, nullptr));
    FILETIME written{};
    if (!file || !GetFileTime(file.Get(), nullptr, nullptr, &written)) return false;
    ULARGE_INTEGER time{};
    time.LowPart = written.dwLowDateTime;
    time.HighPart = written.dwHighDateTime;
    time.QuadPart -= by;
    written.dwLowDateTime = time.LowPart;
    written.dwHighDateTime = time.HighPart;
    return SetFileTime(file.Get(), nullptr, nullptr, &written) != 0;
}

class PictureFileWinTest : public ::testing::Test {
protected:
    // A folder whose name the system's ANSI code page cannot spell.
    TestFolder folder_{L"picture-그림-\U0001F600"};
    std::wstring target_ = folder_.File(L"Orvane.bmp");
    std::wstring staging_ = folder_.File(L"Orvane.new");
};

TEST_F(PictureFileWinTest, CreatesAndReplacesTheFileInAnyScript) {
    for (const char* content : {"first", "second, longer", "3rd"}) {
        SCOPED_TRACE(content);
        ASSERT_TRUE(ReplaceFileContents(target_, StoredBytes(Bytes(content))));
        EXPECT_EQ(content, ReadWholeFile(target_));
        EXPECT_FALSE(Exists(staging_));
    }
}

TEST_F(PictureFileWinTest, AFailedReplaceKeepsThePreviousFileWhole) {
    ASSERT_TRUE(ReplaceFileContents(target_, StoredBytes(Bytes("previous"))));
    {
        // Held open without delete sharing: it cannot be replaced.
        UniqueFile holder(CreateFileW(target_.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                      nullptr, OPEN_EXISTING, 0, nullptr));
        ASSERT_TRUE(holder);
        EXPECT_FALSE(ReplaceFileContents(target_, StoredBytes(Bytes("next"))));
    }
    EXPECT_EQ("previous", ReadWholeFile(target_));
    EXPECT_FALSE(Exists(staging_));

    // The staging name taken by a folder.
    ASSERT_TRUE(CreateDirectoryW(staging_.c_str(), nullptr));
    EXPECT_FALSE(ReplaceFileContents(target_, StoredBytes(Bytes("next"))));
    EXPECT_EQ("previous", ReadWholeFile(target_));
    RemoveDirectoryW(staging_.c_str());
}

TEST_F(PictureFileWinTest, APathOfMaxPathOrMoreWritesNothing) {
    const std::wstring tooLong = folder_.File(std::wstring(MAX_PATH, L'a') + L".bmp");
    EXPECT_FALSE(ReplaceFileContents(tooLong, StoredBytes(Bytes("x"))));
}

TEST_F(PictureFileWinTest, RemovesALeftoverStagingFileOnly) {
    ASSERT_TRUE(ReplaceFileContents(staging_, StoredBytes(Bytes("half a picture"))));
    RemoveStagingFile(target_);
    EXPECT_FALSE(Exists(staging_));

    ASSERT_TRUE(CreateDirectoryW(staging_.c_str(), nullptr));
    RemoveStagingFile(target_);
    EXPECT_TRUE(Exists(staging_)) << "a folder of that name is not ours to remove";
    RemoveDirectoryW(staging_.c_str());
}

TEST_F(PictureFileWinTest, IdentifiesARegularFileWithoutReadingIt) {
    EXPECT_EQ(std::nullopt, IdentifyRegularFile(target_));
    ASSERT_TRUE(CreateDirectoryW(target_.c_str(), nullptr));
    EXPECT_EQ(std::nullopt, IdentifyRegularFile(target_)) << "a folder named like the picture";
    RemoveDirectoryW(target_.c_str());

    ASSERT_TRUE(ReplaceFileContents(target_, StoredBytes(Bytes("one"))));
    // Last written a day ago, so that a rewrite now shows whatever the
    // clock's step.
    ASSERT_TRUE(SetLastWriteTimeBack(target_, OneDay));
    const std::optional<FileIdentity> first = IdentifyRegularFile(target_);
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(3u, first->size);
    EXPECT_EQ(first, IdentifyRegularFile(target_));

    ASSERT_TRUE(ReplaceFileContents(target_, StoredBytes(Bytes("two"))));
    EXPECT_NE(first, IdentifyRegularFile(target_)) << "rewritten at the same size";
}

}  // namespace
}  // namespace orvane
