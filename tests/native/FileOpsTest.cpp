/*
 * Checks on real files in a temporary folder that a file's identity stays equal while the file is
 * untouched and differs after it is rewritten, replaced or deleted, and that a whole-file write
 * stores every byte. The parameterised test takes an identity, runs one change on the path and
 * compares again.
 */
#include "files/FileOps.h"

#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "tests/native/TempFolder.h"
#include "tests/support/StoredBytes.h"

namespace orvane {
namespace {

namespace fs = std::filesystem;

class IdentifyFileTest : public testing::Test {
protected:
    // Must stay declared before path_, whose initialiser calls it; members are initialised in
    // order of declaration.
    TempFolder folder_;
    std::string path_ = folder_.File("Orvane.bmp");
};

TEST_F(IdentifyFileTest, OnlyARegularFileIsIdentified) {
    EXPECT_EQ(IdentifyRegularFile(path_), std::nullopt) << "nothing there";
    fs::create_directory(path_);
    EXPECT_EQ(IdentifyRegularFile(path_), std::nullopt) << "a directory";
    // The directory has to go first, since a file cannot be created under a name that a directory
    // holds.
    fs::remove(path_);
    WriteTextFile(path_, "twelve bytes");
    ASSERT_NE(IdentifyRegularFile(path_), std::nullopt);
    EXPECT_EQ(IdentifyRegularFile(path_)->size, 12u);
}

TEST_F(IdentifyFileTest, WriteWholeFileWritesEveryByte) {
    // Three mebibytes, 3145728 bytes, with a last byte unlike the rest, so that a lost or
    // misplaced end shows in the comparison.
    std::vector<std::uint8_t> bytes(3 << 20, 'x');
    bytes.back() = 'y';
    ASSERT_TRUE(WriteWholeFile(path_, StoredBytes(bytes), std::time(nullptr)));
    EXPECT_EQ(ReadWholeFile(path_), std::string(bytes.begin(), bytes.end()));
    EXPECT_EQ(IdentifyRegularFile(path_)->size, bytes.size());
}

struct ChangeCase {
    const char* name;
    // `other` is a spare path in the same folder, for changes that need a second file.
    std::function<void(const std::string& path, const std::string& other)> change;
};

void PrintTo(const ChangeCase& c, std::ostream* os) { *os << c.name; }

// Takes WithParamInterface rather than TestWithParam, because IdentifyFileTest already derives
// from testing::Test and a second copy of that base would be ambiguous.
class IdentityChangeTest : public IdentifyFileTest, public testing::WithParamInterface<ChangeCase> {};

// The file was last written long ago, so that a change made now shows even
// on a clock that ticks slowly.
TEST_P(IdentityChangeTest, TellsTheNewFileFromTheOld) {
    WriteTextFile(path_, "the picture");
    fs::last_write_time(path_, fs::file_time_type::clock::now() - std::chrono::hours(24 * 400));
    const std::optional<FileIdentity> before = IdentifyRegularFile(path_);
    ASSERT_NE(before, std::nullopt);
    EXPECT_EQ(IdentifyRegularFile(path_), before) << "unchanged";

    GetParam().change(path_, folder_.File("other.bmp"));
    // For the deleted file the new identity is nullopt, which also compares unequal to `before`.
    EXPECT_NE(IdentifyRegularFile(path_), before);
}

INSTANTIATE_TEST_SUITE_P(Changes, IdentityChangeTest, testing::Values(
    ChangeCase{"rewritten with the same size",
               [](const std::string& path, const std::string&) {
                   // Eleven characters, as in "the picture", so the size cannot give the change
                   // away.
                   const std::string text = "THE PICTURE";
                   ASSERT_TRUE(WriteWholeFile(path, StoredBytes({text.begin(), text.end()}), std::time(nullptr)));
               }},
    ChangeCase{"written to in place",
               [](const std::string& path, const std::string&) { WriteTextFile(path, "the other"); }},
    ChangeCase{"replaced by another file of the same time",
               [](const std::string& path, const std::string& other) {
                   WriteTextFile(other, "another picture");
                   // Copies the old file's time while that file still exists; the rename then puts
                   // the new file in its place. The sizes differ, 15 bytes against 11.
                   fs::last_write_time(other, fs::last_write_time(path));
                   fs::rename(other, path);
               }},
    ChangeCase{"deleted", [](const std::string& path, const std::string&) { fs::remove(path); }}));

}  // namespace
}  // namespace orvane
