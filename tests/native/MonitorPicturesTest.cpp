/*
 * Checks the pure name and size rules behind one picture per monitor size: how a size goes into a
 * file name, which sizes need a picture beside the primary's, and which files in a folder listing
 * are left over. No test touches the disk, since names and sizes are passed in as plain values.
 */
#include "cycle/MonitorPictures.h"

#include <gtest/gtest.h>

#include <vector>

namespace orvane {
namespace {

TEST(MonitorPicturesTest, NamesEachSizeBesideThePicture) {
    EXPECT_EQ("/tmp/Orvane-1280x1024.bmp", SizedPicturePath("/tmp/Orvane.bmp", {1280, 1024}));
    // The dot in the folder name must not be taken for the start of the extension.
    EXPECT_EQ("/a.b/Orvane-800x600.bmp", SizedPicturePath("/a.b/Orvane.bmp", {800, 600}));
    // The prefix has no folder, so it can be compared with bare names like those given to
    // StaleSizedFiles.
    EXPECT_EQ("Orvane-", SizedPicturePrefix("/tmp/Orvane.bmp"));
}

TEST(MonitorPicturesTest, OneSizeForEachSizeThatIsNotThePrimarys) {
    struct Case {
        const char* name;
        std::vector<PictureSize> monitors;
        std::vector<PictureSize> sizes;
    };
    const PictureSize primary{1920, 1080};
    // Sizes match only with width and height in the same order, so 1080x1920 counts as another
    // size beside 1920x1080.
    const Case cases[] = {
        {"no monitors", {}, {}},
        {"the primary alone", {primary}, {}},
        {"two of the primary's size", {primary, primary}, {}},
        {"another size", {primary, {1280, 1024}}, {{1280, 1024}}},
        {"two of another size share one", {{1280, 1024}, primary, {1280, 1024}}, {{1280, 1024}}},
        {"three sizes, in the monitors' order",
         {primary, {1366, 768}, {1280, 1024}},
         {{1366, 768}, {1280, 1024}}},
        {"a size turned", {primary, {1080, 1920}}, {{1080, 1920}}},
    };
    for (const Case& c : cases) EXPECT_EQ(c.sizes, OtherSizes(c.monitors, primary)) << c.name;
}

TEST(MonitorPicturesTest, RemovesOnlySizedPicturesOfSizesNoMonitorHas) {
    const std::vector<FilePath> names = {
        "Orvane-1280x1024.bmp", "Orvane-1280x1024.new", "Orvane-1024x768.bmp", "Orvane-1024x768.new",
        "Orvane-800x600.bmp",
        // No one's but their own: not of the sized pictures' form.
        "Orvane-notes.bmp", "Orvane-1280x.bmp", "Orvane-x768.bmp", "Orvane-01024x768.bmp", "Orvane-1024x768.bmp.txt",
        "Orvane-1024x768.png", "Orvane-1024X768.bmp", "Orvane.bmp", "Orvane.new"};
    const std::vector<FilePath> expected = {"Orvane-1280x1024.bmp", "Orvane-1280x1024.new", "Orvane-800x600.bmp"};
    // 1024x768 is still in use, which spares its .new file as well as its .bmp; the rest come back
    // in the order given.
    EXPECT_EQ(expected, StaleSizedFiles("/tmp/Orvane.bmp", names, {{1024, 768}}));
    EXPECT_EQ(std::vector<FilePath>(), StaleSizedFiles("/tmp/Orvane.bmp", {"Orvane.bmp"}, {}));
}

}  // namespace
}  // namespace orvane
