/*
 * Checks that FileNameOf takes what follows the last slash, and that WithoutExtension then cuts
 * that name at its last dot.
 */
#include "framework/PathName.h"

#include <gtest/gtest.h>

namespace orvane {
namespace {

FilePath Path(const char* text) { return FilePath(text, text + std::char_traits<char>::length(text)); }

TEST(PathName, FileNameAndItsStem) {
    const struct {
        const char* path;
        const char* name;
        // Only the last dot counts, even a leading or trailing one: .profile has an empty stem,
        // and Orvane. loses just its dot.
        const char* stem;
    } cases[] = {
        {"/home/orvane/Orvane.exe", "Orvane.exe", "Orvane"},
        {"/a.b/Orvane", "Orvane", "Orvane"},
        {"/a/Orvane.tar.gz", "Orvane.tar.gz", "Orvane.tar"},
        {"/a/.profile", ".profile", ""},
        {"/a/Orvane.", "Orvane.", "Orvane"},
        {"Orvane.exe", "Orvane.exe", "Orvane"},
        {"/a/", "", ""},
        {"", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const FilePath name = FileNameOf(Path(c.path));
        EXPECT_EQ(Path(c.name), name);
        EXPECT_EQ(Path(c.stem), WithoutExtension(name));
    }
}

}  // namespace
}  // namespace orvane
