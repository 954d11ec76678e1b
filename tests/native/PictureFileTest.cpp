#include "picture/PictureFile.h"

#include <gtest/gtest.h>

#include <sys/mount.h>
#include <sys/stat.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <new>
#include <string>
#include <vector>

#include "grid/GridLayout.h"
#include "picture/BmpLayout.h"
#include "picture/DayGridFile.h"
#include "tests/native/TempFolder.h"
#include "tests/support/CollectingSink.h"
#include "tests/support/StoredBytes.h"

namespace orvane {
namespace {

namespace fs = std::filesystem;

std::vector<std::uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

TEST(StagingPathTest, ReplacesTheExtensionOfTheFileName) {
    const struct {
        const char* target;
        const char* staging;
    } cases[] = {
        {"/tmp/Orvane.bmp", "/tmp/Orvane.new"},
        {"Orvane.bmp", "Orvane.new"},
        {"/tmp/pictures/Orvane.old.bmp", "/tmp/pictures/Orvane.old.new"},
        {"/tmp/pictures.d/Orvane", "/tmp/pictures.d/Orvane.new"},
        {"Orvane", "Orvane.new"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StagingPath(c.target), c.staging) << c.target;
    }
}

class PictureFileTest : public testing::Test {
protected:
    TempFolder folder_;
    std::string target_ = folder_.File("Orvane.bmp");
    std::string staging_ = folder_.File("Orvane.new");
};

TEST_F(PictureFileTest, CreatesAndReplacesTheFile) {
    for (const std::string text : {"first", "second, longer", "3rd", ""}) {
        ASSERT_TRUE(ReplaceFileContents(target_, StoredBytes(Bytes(text)), std::time(nullptr)));
        EXPECT_EQ(ReadWholeFile(target_), text);
        EXPECT_FALSE(fs::exists(staging_));
    }
}

// A staging file that an interrupted run left, longer than the new picture:
// none of it may show in the file that replaces the target.
TEST_F(PictureFileTest, OverwritesALeftoverStagingFile) {
    WriteTextFile(staging_, "a leftover, longer than what comes next");
    ASSERT_TRUE(ReplaceFileContents(target_, StoredBytes(Bytes("next")), std::time(nullptr)));
    EXPECT_EQ(ReadWholeFile(target_), "next");
    EXPECT_FALSE(fs::exists(staging_));
}

TEST_F(PictureFileTest, RemovesALeftoverStagingFileButNoDirectory) {
    WriteTextFile(staging_, "leftover");
    RemoveStagingFile(target_);
    EXPECT_FALSE(fs::exists(staging_));
    RemoveStagingFile(target_);  // nothing there: nothing to do

    fs::create_directory(staging_);
    RemoveStagingFile(target_);
    EXPECT_TRUE(fs::is_directory(staging_));
}

struct FailureCase {
    const char* name;
    // Puts an obstacle at the staging name.
    std::function<void(const std::string& staging)> obstruct;
    // What the staging name must be afterwards: nothing, or still the obstacle.
    bool stagingRemains;
};

void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

class FailedReplaceTest : public PictureFileTest, public testing::WithParamInterface<FailureCase> {};

TEST_P(FailedReplaceTest, KeepsThePreviousFileWhole) {
    ASSERT_TRUE(ReplaceFileContents(target_, StoredBytes(Bytes("previous")), std::time(nullptr)));
    GetParam().obstruct(staging_);
    EXPECT_FALSE(ReplaceFileContents(target_, StoredBytes(Bytes("next")), std::time(nullptr)));
    EXPECT_EQ(ReadWholeFile(target_), "previous");
    EXPECT_EQ(fs::exists(fs::symlink_status(staging_)), GetParam().stagingRemains);
}

INSTANTIATE_TEST_SUITE_P(Obstacles, FailedReplaceTest, testing::Values(
    FailureCase{"staging name taken by a directory",
                [](const std::string& staging) { fs::create_directory(staging); }, true},
    // Every write to the device fails with "no space left".
    FailureCase{"the disk fills up while writing",
                [](const std::string& staging) { fs::create_symlink("/dev/full", staging); },
                false}));

// Contents that give up halfway, by a failed write or an exception.
class HalfWritten final : public FileContents {
public:
    explicit HalfWritten(bool throws) : throws_(throws) {}
    bool WriteTo(ByteSink& sink) const override {
        const std::vector<std::uint8_t> half(4096, 'h');
        if (!sink.Write(half.data(), half.size())) return false;
        if (throws_) throw std::bad_alloc();
        return false;
    }

private:
    bool throws_;
};

TEST_F(PictureFileTest, ContentsThatFailHalfwayLeaveThePreviousFileAndNoStagingFile) {
    ASSERT_TRUE(ReplaceFileContents(target_, StoredBytes(Bytes("previous")), std::time(nullptr)));
    EXPECT_FALSE(ReplaceFileContents(target_, HalfWritten(false), std::time(nullptr)));
    EXPECT_EQ(ReadWholeFile(target_), "previous");
    EXPECT_FALSE(fs::exists(staging_));

    EXPECT_THROW(ReplaceFileContents(target_, HalfWritten(true), std::time(nullptr)), std::bad_alloc);
    EXPECT_EQ(ReadWholeFile(target_), "previous");
    EXPECT_FALSE(fs::exists(staging_));
}

TEST_F(PictureFileTest, ADirectoryInTheWayIsLeftAloneAndTheStagedFileKept) {
    fs::create_directory(target_);
    EXPECT_FALSE(ReplaceFileContents(target_, StoredBytes(Bytes("next")), std::time(nullptr)));
    EXPECT_TRUE(fs::is_directory(target_));
    EXPECT_EQ(ReadWholeFile(staging_), "next");
}

std::string GridFile(int width, int height, int livedDays) {
    CollectingSink sink;
    EXPECT_TRUE(DayGridFile(width, height, livedDays).WriteTo(sink));
    return {sink.bytes.begin(), sink.bytes.end()};
}

// Writes `bytes` into the file at `offset`, as another program would.
void Overwrite(const std::string& path, std::size_t offset, const std::string& bytes) {
    std::fstream file(path, std::ios::binary | std::ios::in | std::ios::out);
    file.seekp(static_cast<std::streamoff>(offset));
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Whatever another program changes in the picture, the next look that
// writes (a start, or the day's change) makes it the day's grid again.
TEST_F(PictureFileTest, AChangeByAnotherProgramIsWrittenWhole) {
    constexpr int Width = 1366;
    constexpr int Height = 768;
    constexpr int Day = 16519;
    const BmpLayout bmp(Width, Height);
    const GridLayout layout = ComputeGridLayout(Width, Height);
    const struct {
        const char* name;
        std::function<void()> damage;
    } cases[] = {
        {"a navy block of 400x200 at the top left",
         [&] {
             for (int y = 0; y < 200; ++y) Overwrite(target_, bmp.RowOffset(y), std::string(200, '\0'));
         }},
        {"junk across an outline row",
         [&] { Overwrite(target_, bmp.RowOffset(GridRowTop(layout, 40)), std::string(bmp.RowSize(), '\x5a')); }},
        {"the new day's cell with one grey row",
         [&] {
             const CellRect cell = CellRectangle(layout, Day);
             Overwrite(target_, bmp.RowOffset(cell.top + 1) + static_cast<std::size_t>(cell.left + 1) / 2,
                       std::string(static_cast<std::size_t>(cell.right - cell.left - 2) / 2, '\x11'));
         }},
    };
    for (const auto& c : cases) {
        for (const int nextLook : {Day, Day + 1}) {
            SCOPED_TRACE(testing::Message() << c.name << ", next look on " << nextLook);
            ASSERT_EQ(MakePictureCurrent(target_, Width, Height, Day).write, PictureWrite::Whole);
            c.damage();
            ASSERT_NE(ReadWholeFile(target_), GridFile(Width, Height, Day)) << "not damaged";
            EXPECT_EQ(MakePictureCurrent(target_, Width, Height, nextLook).write, PictureWrite::Whole);
            EXPECT_TRUE(ReadWholeFile(target_) == GridFile(Width, Height, nextLook)) << "not the day's grid";
            EXPECT_EQ(MakePictureCurrent(target_, Width, Height, nextLook).write, PictureWrite::None);
            fs::remove(target_);
        }
    }
}

// Puts `bytes` into the file at `offset` and then its last-write time back,
// as a copy, sync or restore tool does: the seal says nothing of the damage.
void OverwriteKeepingTime(const std::string& path, std::size_t offset, const std::string& bytes) {
    const fs::file_time_type time = fs::last_write_time(path);
    Overwrite(path, offset, bytes);
    fs::last_write_time(path, time);
}

// When the file's status last changed: a write, or a new time, moves it; a
// read does not.
std::int64_t StatusChanged(const std::string& path) {
    struct stat status {};
    stat(path.c_str(), &status);
    return std::int64_t{status.st_ctim.tv_sec} * 1000000000 + status.st_ctim.tv_nsec;
}

ino_t Inode(const std::string& path) {
    struct stat status {};
    stat(path.c_str(), &status);
    return status.st_ino;
}

// While the picture cannot be replaced, a staging file that holds the
// right picture already is not written again: only the replace is tried.
// It is read whole first: one damaged with its time put back is staged anew.
TEST_F(PictureFileTest, WhileThePictureCannotBeReplacedOnlyTheReplaceIsTriedAgain) {
    constexpr int Width = 1366;
    constexpr int Height = 768;
    fs::create_directory(target_);
    ASSERT_EQ(MakePictureCurrent(target_, Width, Height, 16519).write, PictureWrite::Failed);
    ASSERT_TRUE(ReadWholeFile(staging_) == GridFile(Width, Height, 16519)) << "no staged picture";

    const std::int64_t staged = StatusChanged(staging_);
    EXPECT_EQ(MakePictureCurrent(target_, Width, Height, 16519).write, PictureWrite::Failed);
    EXPECT_EQ(StatusChanged(staging_), staged) << "staged again";

    OverwriteKeepingTime(staging_, BmpLayout::HeaderSize, "\x33");
    EXPECT_EQ(MakePictureCurrent(target_, Width, Height, 16519).write, PictureWrite::Failed);
    EXPECT_TRUE(ReadWholeFile(staging_) == GridFile(Width, Height, 16519)) << "a damaged staged file kept";

    // Another day, or another size, is staged anew.
    EXPECT_EQ(MakePictureCurrent(target_, Width, Height, 16520).write, PictureWrite::Failed);
    EXPECT_TRUE(ReadWholeFile(staging_) == GridFile(Width, Height, 16520));
    EXPECT_EQ(MakePictureCurrent(target_, 1920, 1080, 16520).write, PictureWrite::Failed);
    EXPECT_TRUE(ReadWholeFile(staging_) == GridFile(1920, 1080, 16520));

    const ino_t stagedFile = Inode(staging_);
    fs::remove(target_);
    EXPECT_EQ(MakePictureCurrent(target_, 1920, 1080, 16520).write, PictureWrite::Whole);
    EXPECT_EQ(Inode(target_), stagedFile) << "not the staged file";
    EXPECT_TRUE(ReadWholeFile(target_) == GridFile(1920, 1080, 16520));
    EXPECT_FALSE(fs::exists(staging_));
}

// A staged file damaged with its time put back never replaces the picture
// as it is.
TEST_F(PictureFileTest, ADamagedStagedFileIsWrittenAnewBeforeItReplaces) {
    constexpr int Width = 1366;
    constexpr int Height = 768;
    fs::create_directory(target_);
    ASSERT_EQ(MakePictureCurrent(target_, Width, Height, 16519).write, PictureWrite::Failed);
    const BmpLayout bmp(Width, Height);
    for (int y = 100; y < 140; ++y) OverwriteKeepingTime(staging_, bmp.RowOffset(y), std::string(200, '\0'));
    fs::remove(target_);
    EXPECT_EQ(MakePictureCurrent(target_, Width, Height, 16519).write, PictureWrite::Whole);
    EXPECT_TRUE(ReadWholeFile(target_) == GridFile(Width, Height, 16519)) << "the damaged staged file replaced it";
    EXPECT_FALSE(fs::exists(staging_));
}

// Damage that kept the seal is found only by reading the file whole, and
// the file is then written whole; a file that is the grid is only read.
TEST_F(PictureFileTest, TheWholeCheckFindsDamageBehindARestoredTime) {
    constexpr int Width = 1366;
    constexpr int Height = 768;
    constexpr int Day = 16519;
    const BmpLayout bmp(Width, Height);
    const struct {
        const char* name;
        std::function<void()> damage;
    } cases[] = {
        {"200 bytes zeroed in each of 40 rows",
         [&] {
             for (int y = 300; y < 340; ++y) OverwriteKeepingTime(target_, bmp.RowOffset(y), std::string(200, '\0'));
         }},
        {"one byte of the top row", [&] { OverwriteKeepingTime(target_, bmp.RowOffset(0), "\x11"); }},
        {"the last byte", [&] { OverwriteKeepingTime(target_, bmp.FileSize() - 1, "\x22"); }},
        {"a palette entry", [&] { OverwriteKeepingTime(target_, BmpLayout::HeaderSize - 4, "\x01"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(MakePictureCurrent(target_, Width, Height, Day).write, PictureWrite::Whole);
        const std::int64_t written = StatusChanged(target_);
        EXPECT_EQ(CheckPictureWhole(target_, Width, Height, Day).write, PictureWrite::None);
        EXPECT_EQ(StatusChanged(target_), written) << "an intact picture was written";

        c.damage();
        ASSERT_NE(ReadWholeFile(target_), GridFile(Width, Height, Day)) << "not damaged";
        if (std::string(c.name) != "a palette entry") {
            EXPECT_EQ(MakePictureCurrent(target_, Width, Height, Day).write, PictureWrite::None)
                << "the seal is not trusted";
        }
        EXPECT_EQ(CheckPictureWhole(target_, Width, Height, Day).write, PictureWrite::Whole);
        EXPECT_TRUE(ReadWholeFile(target_) == GridFile(Width, Height, Day)) << "not the day's grid";
        EXPECT_EQ(CheckPictureWhole(target_, Width, Height, Day).write, PictureWrite::None);
        fs::remove(target_);
    }
    // Nothing there, or the grid of another day: written whole.
    EXPECT_EQ(CheckPictureWhole(target_, Width, Height, Day).write, PictureWrite::Whole);
    EXPECT_EQ(CheckPictureWhole(target_, Width, Height, Day + 1).write, PictureWrite::Whole);
    EXPECT_TRUE(ReadWholeFile(target_) == GridFile(Width, Height, Day + 1));
}

// Where no staging file can take the picture's place, a picture that keeps
// its size is written whole over itself, under the seal: the same file (its
// inode), no second file and no room needed, sealed for the day it shows.
// A picture of another size cannot be written so, and says what stood in
// the way.
TEST_F(PictureFileTest, WhereNoStagingFileCanReplaceThePictureItIsRewrittenInPlace) {
    constexpr int Width = 1366;
    constexpr int Height = 768;
    constexpr int Day = 16519;
    const BmpLayout bmp(Width, Height);
    const struct {
        const char* name;
        std::function<void(const std::string& staging)> obstruct;
        FileFault fault;
    } obstacles[] = {
        {"a folder at the staging name", [](const std::string& staging) { fs::create_directory(staging); },
         FileFault::InTheWay},
        {"the disk full while the staging file is written",
         [](const std::string& staging) { fs::create_symlink("/dev/full", staging); }, FileFault::NoRoom},
    };
    const struct {
        const char* name;
        bool damaged;  // 40 rows of the day's picture zeroed, its time put back
        int livedDays;
    } pictures[] = {
        {"the day's picture, damaged", true, Day},
        {"another birth date: fewer days", false, 100},
    };
    for (const auto& obstacle : obstacles) {
        for (const auto& picture : pictures) {
            SCOPED_TRACE(testing::Message() << obstacle.name << "; " << picture.name);
            ASSERT_EQ(MakePictureCurrent(target_, Width, Height, Day).write, PictureWrite::Whole);
            if (picture.damaged) {
                for (int y = 300; y < 340; ++y) OverwriteKeepingTime(target_, bmp.RowOffset(y), std::string(200, '\0'));
            }
            obstacle.obstruct(staging_);
            const ino_t inode = Inode(target_);

            const PictureMade made = picture.damaged ? CheckPictureWhole(target_, Width, Height, Day)
                                                     : MakePictureCurrent(target_, Width, Height, picture.livedDays);
            EXPECT_EQ(made.write, PictureWrite::Whole);
            EXPECT_EQ(Inode(target_), inode) << "not the same file";
            EXPECT_TRUE(ReadWholeFile(target_) == GridFile(Width, Height, picture.livedDays)) << "not the grid";
            EXPECT_EQ(MakePictureCurrent(target_, Width, Height, picture.livedDays).write, PictureWrite::None)
                << "not sealed for its day";
            // A staging file that failed to be written is removed: the disk's is again.
            if (!fs::exists(fs::symlink_status(staging_))) obstacle.obstruct(staging_);
            const std::string kept = ReadWholeFile(target_);
            const PictureMade resized = MakePictureCurrent(target_, 1024, 768, picture.livedDays);
            EXPECT_EQ(resized.write, PictureWrite::Failed);
            EXPECT_EQ(resized.fault, obstacle.fault);
            EXPECT_TRUE(ReadWholeFile(target_) == kept) << "the picture changed";
            fs::remove(staging_);
            fs::remove(target_);
        }
    }
}

// What stands in the way of a picture is told as the user can act on it.
TEST_F(PictureFileTest, AFailedWriteSaysWhatStoodInTheWay) {
    fs::create_directory(target_);
    EXPECT_EQ(MakePictureCurrent(target_, 96, 64, 100).fault, FileFault::InTheWay) << "a folder at the picture's name";
    fs::remove(target_);
    fs::remove(staging_);
    fs::create_symlink("/dev/full", staging_);
    EXPECT_EQ(MakePictureCurrent(target_, 96, 64, 100).fault, FileFault::NoRoom) << "no picture, a full disk";
    EXPECT_EQ(MakePictureCurrent(folder_.File("missing/Orvane.bmp"), 96, 64, 100).fault, FileFault::Other);
}

// A volume of `bytes` of its own, a tmpfs mounted for one test, where the
// test may mount one (as root).
class SmallVolume {
public:
    explicit SmallVolume(std::size_t bytes)
        : mounted_(mount("tmpfs", folder_.File("").c_str(), "tmpfs", 0,
                         ("size=" + std::to_string(bytes)).c_str()) == 0) {}
    ~SmallVolume() {
        if (mounted_) umount2(folder_.File("").c_str(), MNT_DETACH);
    }
    SmallVolume(const SmallVolume&) = delete;
    SmallVolume& operator=(const SmallVolume&) = delete;

    bool Mounted() const { return mounted_; }
    std::string File(const std::string& name) const { return folder_.File(name); }
    std::uint64_t Free() const { return FreeSpaceFor(File("x")).value_or(0); }

private:
    TempFolder folder_;
    bool mounted_;
};

std::int64_t Modified(const std::string& path) {
    struct stat status {};
    stat(path.c_str(), &status);
    return std::int64_t{status.st_mtim.tv_sec} * 1000000000 + status.st_mtim.tv_nsec;
}

// A volume with room for one picture: the picture of its size is made
// current in place; one of another size is not tried while it cannot fit
// with room to spare (the folder never saw a staging file), and is written
// once there is room.
TEST(PictureFileRoomTest, AWholeWriteThatCannotFitIsNotTried) {
    SmallVolume volume(3 << 20);
    if (!volume.Mounted()) GTEST_SKIP() << "no tmpfs can be mounted here";
    const std::string target = volume.File("Orvane.bmp");
    ASSERT_EQ(MakePictureCurrent(target, 1366, 768, 16519).write, PictureWrite::Whole);
    const BmpLayout smaller(1024, 768);
    // Less room than the smaller picture itself.
    const std::uint64_t filler = volume.Free() - smaller.FileSize() / 2;
    ASSERT_TRUE(WriteWholeFile(volume.File("filler"), StoredBytes(std::vector<std::uint8_t>(filler, 1)), 0));
    ASSERT_LT(volume.Free(), smaller.FileSize());

    EXPECT_EQ(MakePictureCurrent(target, 1366, 768, 100).write, PictureWrite::Whole) << "another birth date";
    EXPECT_TRUE(ReadWholeFile(target) == GridFile(1366, 768, 100));

    const std::uint64_t free = volume.Free();
    const std::int64_t folderChanged = Modified(volume.File(""));
    const PictureMade resized = MakePictureCurrent(target, 1024, 768, 100);
    EXPECT_EQ(resized.write, PictureWrite::Failed);
    EXPECT_EQ(resized.fault, FileFault::NoRoom);
    EXPECT_EQ(Modified(volume.File("")), folderChanged) << "a staging file was made";
    EXPECT_EQ(volume.Free(), free);

    fs::remove(volume.File("filler"));
    EXPECT_EQ(MakePictureCurrent(target, 1024, 768, 100).write, PictureWrite::Whole);
    EXPECT_TRUE(ReadWholeFile(target) == GridFile(1024, 768, 100));
}

TEST_F(PictureFileTest, AMissingFolderWritesNothing) {
    EXPECT_FALSE(
        ReplaceFileContents(folder_.File("missing/Orvane.bmp"), StoredBytes(Bytes("next")), std::time(nullptr)));
    EXPECT_FALSE(fs::exists(folder_.File("missing")));
}

}  // namespace
}  // namespace orvane
