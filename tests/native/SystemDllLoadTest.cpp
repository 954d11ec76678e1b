#include "framework/SystemDllLoad.h"

#include <gtest/gtest.h>

namespace orvane {
namespace {

TEST(SystemDllLoad, ByNameWhereTheLoaderSearchesTheSystemFolderAloneByFullPathElsewhere) {
    const struct {
        bool searchFlags;
        const wchar_t* folder;
        bool loads;
        const wchar_t* file;
        bool systemFolderOnly;
    } cases[] = {
        {true, L"C:\\Windows\\system32", true, L"shell32.dll", true},
        // The folder is not needed then.
        {true, L"", true, L"shell32.dll", true},
        {false, L"C:\\Windows\\system32", true, L"C:\\Windows\\system32\\shell32.dll", false},
        {false, L"", false, L"", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "search flags " << c.searchFlags << ", folder '" << c.folder << "'");
        const auto load = SystemDllLoadOf(L"shell32.dll", c.searchFlags, c.folder);
        ASSERT_EQ(c.loads, load.has_value());
        if (!load) continue;
        EXPECT_EQ(std::wstring(c.file), load->file);
        EXPECT_EQ(c.systemFolderOnly, load->systemFolderOnly);
    }
}

}  // namespace
}  // namespace orvane
