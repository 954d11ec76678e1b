#include "picture/PictureFile.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <ctime>
#include <optional>
#include <vector>

#include "files/FileOps.h"
#include "framework/Unique_win.h"
#include "grid/GridLayout.h"
#include "picture/BmpLayout.h"
#include "picture/DayGridFile.h"
#include "picture/PictureSeal.h"
#include "tests/support/CollectingSink.h"
#include "tests/support/StoredBytes.h"
#include "tests/win/TestFolder.h"

namespace orvane {
namespace {

std::vector<std::uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

// True for a folder as well as a file, which the test of a folder under the staging name relies
// on.
bool Exists(const std::wstring& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

// The ULL on the first factor makes the whole product 64-bit: 864,000,000,000 ticks would overflow
// an int.
constexpr ULONGLONG OneDay = 24ULL * 60 * 60 * 10000000;  // in FILETIME's 100 ns

// The handle needs both rights: reading attributes for GetFileTime, writing them for SetFileTime.
// It is closed on return, so its lack of sharing cannot block the next replace.
bool SetLastWriteTimeBack(const std::wstring& path, ULONGLONG by) {
    UniqueFile file(CreateFileW(path.c_str(), FILE_WRITE_ATTRIBUTES | FILE_READ_ATTRIBUTES, 0, nullptr,
                                OPEN_EXISTING, 0, nullptr));
    FILETIME written{};
    if (!file || !GetFileTime(file.Get(), nullptr, nullptr, &written)) return false;
    // The two halves are joined before subtracting, so that a borrow reaches the high one. A day
    // is about 201 times what the 32-bit low half can hold.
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
    // Must be the name ReplaceFileContents stages under for target_, since the tests look for
    // leftovers here and block this name on purpose.
    std::wstring staging_ = folder_.File(L"Orvane.new");
};

TEST_F(PictureFileWinTest, CreatesAndReplacesTheFileInAnyScript) {
    // The lengths go 5, 14, 3 bytes: the last round would show a tail left over from a longer
    // file.
    for (const char* content : {"first", "second, longer", "3rd"}) {
        SCOPED_TRACE(content);
        ASSERT_TRUE(ReplaceFileContents(target_, StoredBytes(Bytes(content)), std::time(nullptr)));
        EXPECT_EQ(content, ReadWholeFile(target_));
        EXPECT_FALSE(Exists(staging_));
    }
}

TEST_F(PictureFileWinTest, AFailedReplaceKeepsThePreviousFileWhole) {
    ASSERT_TRUE(ReplaceFileContents(target_, StoredBytes(Bytes("previous")), std::time(nullptr)));
    {
        // Held open without delete sharing: it cannot be replaced.
        UniqueFile holder(CreateFileW(target_.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                      nullptr, OPEN_EXISTING, 0, nullptr));
        ASSERT_TRUE(holder);
        EXPECT_FALSE(ReplaceFileContents(target_, StoredBytes(Bytes("next")), std::time(nullptr)));
    }
    EXPECT_EQ("previous", ReadWholeFile(target_));
    EXPECT_EQ("next", ReadWholeFile(staging_)) << "written whole, it waits for the next try";
    // Frees the staging name, which CreateDirectoryW below needs; a file still there would make it
    // fail.
    RemoveStagingFile(target_);

    // The staging name taken by a folder.
    ASSERT_TRUE(CreateDirectoryW(staging_.c_str(), nullptr));
    // Nothing holds the target open any more, so this failure comes from the staging step alone.
    EXPECT_FALSE(ReplaceFileContents(target_, StoredBytes(Bytes("next")), std::time(nullptr)));
    EXPECT_EQ("previous", ReadWholeFile(target_));
    RemoveDirectoryW(staging_.c_str());
}

TEST_F(PictureFileWinTest, APathOfMaxPathOrMoreWritesNothing) {
    // 260 letters and ".bmp" make a name of 264 characters, past MAX_PATH however short the
    // folder's path is.
    const std::wstring tooLong = folder_.File(std::wstring(MAX_PATH, L'a') + L".bmp");
    EXPECT_FALSE(ReplaceFileContents(tooLong, StoredBytes(Bytes("x")), std::time(nullptr)));
}

TEST_F(PictureFileWinTest, RemovesALeftoverStagingFileOnly) {
    ASSERT_TRUE(ReplaceFileContents(staging_, StoredBytes(Bytes("half a picture")), std::time(nullptr)));
    // Takes the picture's path, not the staging file's, and works out the staging name itself.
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

    ASSERT_TRUE(ReplaceFileContents(target_, StoredBytes(Bytes("one")), std::time(nullptr)));
    // Last written a day ago, so that a rewrite now shows whatever the
    // clock's step.
    ASSERT_TRUE(SetLastWriteTimeBack(target_, OneDay));
    const std::optional<FileIdentity> first = IdentifyRegularFile(target_);
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(3u, first->size);
    // Two looks at an untouched file must agree, or the inequality after the rewrite would prove
    // nothing.
    EXPECT_EQ(first, IdentifyRegularFile(target_));

    // "two" has 3 bytes like "one", so the size cannot give the rewrite away; the last-write time,
    // set back a day above, can.
    ASSERT_TRUE(ReplaceFileContents(target_, StoredBytes(Bytes("two")), std::time(nullptr)));
    EXPECT_NE(first, IdentifyRegularFile(target_)) << "rewritten at the same size";
}

std::string GridFile(int width, int height, int livedDays) {
    CollectingSink sink;
    EXPECT_TRUE(DayGridFile(width, height, livedDays).WriteTo(sink));
    return {sink.bytes.begin(), sink.bytes.end()};
}

// A file that cannot be opened gives nullopt, so a comparison with a seal fails instead of reading
// through a null pointer. The file is closed again on return, before the next write needs it.
std::optional<std::int64_t> LastWriteTime(const std::wstring& path) {
    const std::unique_ptr<FileInPlace> file = OpenInPlace(path);
    return file ? file->LastWriteTime() : std::nullopt;
}

// Writes `bytes` into the file at `offset` through a handle of its own, as
// another program would; with `keepTime`, its last-write time is put back.
bool Overwrite(const std::wstring& path, std::size_t offset, const std::string& bytes, bool keepTime) {
    UniqueFile file(CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr));
    FILETIME written{};
    if (!file || !GetFileTime(file.Get(), nullptr, nullptr, &written)) return false;
    // On a handle opened without FILE_FLAG_OVERLAPPED the structure just gives the position to
    // write at. OffsetHigh stays 0, so offsets must fit in 32 bits.
    OVERLAPPED at{};
    at.Offset = static_cast<DWORD>(offset);
    DWORD done = 0;
    if (!WriteFile(file.Get(), bytes.data(), static_cast<DWORD>(bytes.size()), &done, &at) || done != bytes.size())
        return false;
    // The old time was read before the write and is put back after it, because the write itself
    // moves it.
    return !keepTime || SetFileTime(file.Get(), nullptr, nullptr, &written);
}

constexpr int Width = 1366;
constexpr int Height = 768;
constexpr int Day = 16519;

// The picture's last-write time tells the runner's own finished writes from
// anything else: a day's change in place keeps it the day's, and a change
// by another program, seen at the next look that writes, is written whole.
TEST_F(PictureFileWinTest, TheRunnersOwnWritesSealThePictureAndAnotherProgramsChangeIsWrittenWhole) {
    const BmpLayout bmp(Width, Height);
    const GridLayout layout = ComputeGridLayout(Width, Height);
    ASSERT_EQ(PictureWrite::Whole, MakePictureCurrent(target_, Width, Height, Day - 1).write);
    EXPECT_EQ(PictureSeal(Day - 1), LastWriteTime(target_));
    ASSERT_EQ(PictureWrite::Rows, MakePictureCurrent(target_, Width, Height, Day).write);
    EXPECT_EQ(PictureSeal(Day), LastWriteTime(target_));
    EXPECT_TRUE(GridFile(Width, Height, Day) == ReadWholeFile(target_));
    EXPECT_EQ(PictureWrite::None, MakePictureCurrent(target_, Width, Height, Day).write);

    const CellRect cell = CellRectangle(layout, Day);
    const struct {
        const char* name;
        std::size_t offset;
        std::string bytes;
    } damages[] = {
        {"a navy row at the top left", bmp.RowOffset(0), std::string(200, '\0')},
        {"the new day's cell with one grey row",
         bmp.RowOffset(cell.top + 1) + static_cast<std::size_t>(cell.left + 1) / 2,
         std::string(static_cast<std::size_t>(cell.right - cell.left - 2) / 2, '\x11')},
    };
    for (const auto& damage : damages) {
        for (const int nextLook : {Day, Day + 1}) {
            SCOPED_TRACE(testing::Message() << damage.name << ", next look on " << nextLook);
            ASSERT_EQ(PictureWrite::Whole, MakePictureCurrent(target_, Width, Height, Day - 1).write);
            ASSERT_TRUE(Overwrite(target_, damage.offset, damage.bytes, false));
            EXPECT_NE(PictureSeal(Day - 1), LastWriteTime(target_));
            EXPECT_EQ(PictureWrite::Whole, MakePictureCurrent(target_, Width, Height, nextLook).write);
            EXPECT_TRUE(GridFile(Width, Height, nextLook) == ReadWholeFile(target_)) << "not the day's grid";
        }
    }
}

// The file's change time (which a write or a new time moves, a read does
// not) and its file index (which a rename keeps).
struct FileMarks {
    LONGLONG changed = 0;
    ULONGLONG index = 0;
    bool operator==(const FileMarks& other) const { return changed == other.changed && index == other.index; }
};

// Asks for attributes only and shares everything, so looking does not get in the way of other
// handles. A failure gives zeros in both fields.
FileMarks MarksOf(const std::wstring& path) {
    const UniqueFile file(CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                      0, nullptr));
    FILE_BASIC_INFO basic{};
    BY_HANDLE_FILE_INFORMATION info{};
    if (!file || !GetFileInformationByHandleEx(file.Get(), FileBasicInfo, &basic, sizeof basic) ||
        !GetFileInformationByHandle(file.Get(), &info))
        return {};
    return FileMarks{basic.ChangeTime.QuadPart, (ULONGLONG{info.nFileIndexHigh} << 32) | info.nFileIndexLow};
}

// While the picture cannot be replaced, the staging file that holds the
// right picture is not written again: only the replace is tried. It is
// read whole first: one damaged with its time put back is staged anew, and
// never replaces the picture as it is.
TEST_F(PictureFileWinTest, WhileThePictureCannotBeReplacedOnlyTheReplaceIsTriedAgain) {
    const struct {
        const char* name;
        bool folder;  // else a file held open by a reader that does not share deleting
    } obstacles[] = {{"a folder at the picture's name", true}, {"the picture held open", false}};
    for (const auto& obstacle : obstacles) {
        SCOPED_TRACE(obstacle.name);
        UniqueFile holder;
        if (obstacle.folder) {
            ASSERT_TRUE(CreateDirectoryW(target_.c_str(), nullptr));
        } else {
            ASSERT_TRUE(ReplaceFileContents(target_, StoredBytes(Bytes("someone else's")), std::time(nullptr)));
            holder.Reset(CreateFileW(target_.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                     OPEN_EXISTING, 0, nullptr));
            ASSERT_TRUE(holder);
        }
        ASSERT_EQ(PictureWrite::Failed, MakePictureCurrent(target_, Width, Height, Day).write);
        ASSERT_TRUE(GridFile(Width, Height, Day) == ReadWholeFile(staging_)) << "no staged picture";

        const FileMarks staged = MarksOf(staging_);
        ASSERT_NE(0, staged.changed);
        EXPECT_EQ(PictureWrite::Failed, MakePictureCurrent(target_, Width, Height, Day).write);
        EXPECT_TRUE(staged == MarksOf(staging_)) << "staged again";

        ASSERT_TRUE(Overwrite(staging_, BmpLayout::HeaderSize, "\x33", true));
        EXPECT_EQ(PictureSeal(Day), LastWriteTime(staging_));
        EXPECT_EQ(PictureWrite::Failed, MakePictureCurrent(target_, Width, Height, Day).write);
        EXPECT_TRUE(GridFile(Width, Height, Day) == ReadWholeFile(staging_)) << "a damaged staged file kept";

        const ULONGLONG stagedFile = MarksOf(staging_).index;
        if (obstacle.folder) {
            RemoveDirectoryW(target_.c_str());
        } else {
            holder.Reset();
        }
        EXPECT_EQ(PictureWrite::Whole, MakePictureCurrent(target_, Width, Height, Day).write);
        EXPECT_EQ(stagedFile, MarksOf(target_).index) << "not the staged file";
        EXPECT_TRUE(GridFile(Width, Height, Day) == ReadWholeFile(target_));
        EXPECT_FALSE(Exists(staging_));
        DeleteFileW(target_.c_str());
    }
}

// Where no staging file can be made (a folder, or a file that another
// program holds open, sharing nothing, at its name), a picture of the same
// size is rewritten in place: the same file, the new grid, sealed for it.
// One of another size cannot be, and says what stood in the way; so does a
// picture that another program holds open, letting others only read it.
TEST_F(PictureFileWinTest, WhereNoStagingFileCanBeMadeThePictureIsRewrittenInPlace) {
    const struct {
        const char* name;
        bool folder;  // else a file held open
    } obstacles[] = {{"a folder at the staging name", true}, {"a file held open at the staging name", false}};
    for (const auto& obstacle : obstacles) {
        SCOPED_TRACE(obstacle.name);
        ASSERT_EQ(PictureWrite::Whole, MakePictureCurrent(target_, Width, Height, Day).write);
        UniqueFile holder;
        if (obstacle.folder) {
            ASSERT_TRUE(CreateDirectoryW(staging_.c_str(), nullptr));
        } else {
            holder.Reset(
                CreateFileW(staging_.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr));
            ASSERT_TRUE(holder);
        }
        const ULONGLONG file = MarksOf(target_).index;

        EXPECT_EQ(PictureWrite::Whole, MakePictureCurrent(target_, Width, Height, 100).write) << "another birth date";
        EXPECT_EQ(file, MarksOf(target_).index) << "not the same file";
        EXPECT_TRUE(GridFile(Width, Height, 100) == ReadWholeFile(target_));
        EXPECT_EQ(PictureSeal(100), LastWriteTime(target_));

        const PictureMade resized = MakePictureCurrent(target_, 1024, 768, 100);
        EXPECT_EQ(PictureWrite::Failed, resized.write);
        EXPECT_EQ(FileFault::InTheWay, resized.fault);
        EXPECT_TRUE(GridFile(Width, Height, 100) == ReadWholeFile(target_));

        holder.Reset();
        if (obstacle.folder) {
            RemoveDirectoryW(staging_.c_str());
        } else {
            DeleteFileW(staging_.c_str());
        }
        DeleteFileW(target_.c_str());
    }

    // The day before's picture, held open: neither turned in place nor replaced.
    ASSERT_EQ(PictureWrite::Whole, MakePictureCurrent(target_, Width, Height, Day - 1).write);
    const UniqueFile reader(
        CreateFileW(target_.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
    ASSERT_TRUE(reader);
    const PictureMade made = MakePictureCurrent(target_, Width, Height, Day);
    EXPECT_EQ(PictureWrite::Failed, made.write);
    EXPECT_EQ(FileFault::InTheWay, made.fault);
}

// A picture whose path passes MAX_PATH, in the "\\?\" form: written whole,
// turned in place, identified, its volume's room known.
TEST_F(PictureFileWinTest, APathPastMaxPathTakesEveryFileCall) {
    std::wstring folder = L"\\\\?\\" + folder_.Path();
    std::vector<std::wstring> made;
    while (folder.size() < MAX_PATH + 20) {
        folder += L"\\" + std::wstring(60, L'd');
        ASSERT_TRUE(CreateDirectoryW(folder.c_str(), nullptr)) << GetLastError();
        made.push_back(folder);
    }
    const std::wstring picture = folder + L"\\Orvane.bmp";
    EXPECT_EQ(PictureWrite::Whole, MakePictureCurrent(picture, Width, Height, Day - 1).write);
    EXPECT_EQ(PictureWrite::Rows, MakePictureCurrent(picture, Width, Height, Day).write);
    EXPECT_EQ(PictureWrite::None, CheckPictureWhole(picture, Width, Height, Day).write);
    const std::optional<FileIdentity> identity = IdentifyRegularFile(picture);
    ASSERT_TRUE(identity.has_value());
    EXPECT_EQ(BmpLayout(Width, Height).FileSize(), identity->size);
    EXPECT_TRUE(FreeSpaceFor(picture).has_value());
    EXPECT_TRUE(DeleteFileW(picture.c_str()));
    for (auto it = made.rbegin(); it != made.rend(); ++it) RemoveDirectoryW(it->c_str());
}

}  // namespace
}  // namespace orvane
