#include "picture/PictureFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <new>
#include <string>
#include <vector>

#include "tests/native/TempFolder.h"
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
        ASSERT_TRUE(ReplaceFileContents(target_, StoredBytes(Bytes(text))));
        EXPECT_EQ(ReadWholeFile(target_), text);
        EXPECT_FALSE(fs::exists(staging_));
    }
}

// A staging file that an interrupted run left, longer than the new picture:
// none of it may show in the file that replaces the target.
TEST_F(PictureFileTest, OverwritesALeftoverStagingFile) {
    WriteTextFile(staging_, "a leftover, longer than what comes next");
    ASSERT_TRUE(ReplaceFileContents(target_, StoredBytes(Bytes("next"))));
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
    ASSERT_TRUE(ReplaceFileContents(target_, StoredBytes(Bytes("previous"))));
    GetParam().obstruct(staging_);
    EXPECT_FALSE(ReplaceFileContents(target_, StoredBytes(Bytes("next"))));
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
    ASSERT_TRUE(ReplaceFileContents(target_, StoredBytes(Bytes("previous"))));
    EXPECT_FALSE(ReplaceFileContents(target_, HalfWritten(false)));
    EXPECT_EQ(ReadWholeFile(target_), "previous");
    EXPECT_FALSE(fs::exists(staging_));

    EXPECT_THROW(ReplaceFileContents(target_, HalfWritten(true)), std::bad_alloc);
    EXPECT_EQ(ReadWholeFile(target_), "previous");
    EXPECT_FALSE(fs::exists(staging_));
}

TEST_F(PictureFileTest, ADirectoryInTheWayIsLeftAlone) {
    fs::create_directory(target_);
    EXPECT_FALSE(ReplaceFileContents(target_, StoredBytes(Bytes("next"))));
    EXPECT_TRUE(fs::is_directory(target_));
    EXPECT_FALSE(fs::exists(staging_));
}

TEST_F(PictureFileTest, AMissingFolderWritesNothing) {
    EXPECT_FALSE(ReplaceFileContents(folder_.File("missing/Orvane.bmp"), StoredBytes(Bytes("next"))));
    EXPECT_FALSE(fs::exists(folder_.File("missing")));
}

}  // namespace
}  // namespace orvane
