// The version information of the real Orvane.exe (ORVANE_EXE_WIN), read back
// as Explorer's Properties read it.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "Version.h"

namespace {

// Widens each char by its value, without a code page, so the result is right only for ASCII.
std::wstring FromAscii(const char* text) { return std::wstring(text, text + std::char_traits<char>::length(text)); }

// For the test log, which a Unix terminal shows.
std::string ToUtf8(const wchar_t* text) {
    // The length -1 makes the size include the terminating null: L"Orvane" needs 7 bytes, and
    // pop_back leaves 6.
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    if (size <= 0) return {};
    std::string bytes(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, -1, bytes.data(), size, nullptr, nullptr);
    bytes.pop_back();
    return bytes;
}

// Each test gets its own fixture, so SetUp loads the block afresh, and a failed assertion there
// keeps the test's body from running.
class VersionInfoTest : public testing::Test {
protected:
    void SetUp() override {
        const char* exe = std::getenv("ORVANE_EXE_WIN");
        ASSERT_NE(exe, nullptr) << "ORVANE_EXE_WIN: the Windows path of Orvane.exe";
        const std::wstring path = FromAscii(exe);
        // A recognisable error code, so that the message shows when the call fails without setting
        // one.
        SetLastError(0xdeadbeef);
        const DWORD size = GetFileVersionInfoSizeW(path.c_str(), nullptr);
        ASSERT_GT(size, 0u) << exe << ": error " << GetLastError();
        // Filled with a nonzero byte, so that whatever the call leaves unwritten cannot pass for
        // zeros or the end of a text.
        block_.assign(size, 0xCC);
        ASSERT_TRUE(GetFileVersionInfoW(path.c_str(), 0, size, block_.data())) << "error " << GetLastError();
    }

    // The value at `subBlock`, of `size` bytes (for texts, characters), or nullptr.
    const void* Query(const std::wstring& subBlock, UINT* size) {
        // The value found lies inside block_: it is not to be freed and lasts only as long as the
        // fixture.
        void* value = nullptr;
        *size = 0xdeadbeef;
        if (!VerQueryValueW(block_.data(), subBlock.c_str(), &value, size)) return nullptr;
        return value;
    }

private:
    std::vector<unsigned char> block_;
};

TEST_F(VersionInfoTest, FixedPartHoldsTheVersion) {
    UINT size = 0;
    const auto* fixed = static_cast<const VS_FIXEDFILEINFO*>(Query(L"\\", &size));
    ASSERT_NE(fixed, nullptr);
    ASSERT_EQ(size, sizeof(VS_FIXEDFILEINFO));
    EXPECT_EQ(fixed->dwSignature, 0xFEEF04BDu);
    // MAKELONG takes the low word first. Version 1.2.3 gives 0x00010002 here and 0x00030000 for
    // the low half, whose last part is 0.
    const DWORD high = MAKELONG(ORVANE_VERSION_MINOR, ORVANE_VERSION_MAJOR);
    const DWORD low = MAKELONG(0, ORVANE_VERSION_PATCH);
    EXPECT_EQ(fixed->dwFileVersionMS, high);
    EXPECT_EQ(fixed->dwFileVersionLS, low);
    EXPECT_EQ(fixed->dwProductVersionMS, high);
    EXPECT_EQ(fixed->dwProductVersionLS, low);
    EXPECT_EQ(fixed->dwFileType, static_cast<DWORD>(VFT_APP));
    EXPECT_EQ(fixed->dwFileOS, static_cast<DWORD>(VOS_NT_WINDOWS32));
    // Only the flags whose bits are set in the mask are valid, so the others are left out of the
    // comparison.
    EXPECT_EQ(fixed->dwFileFlags & fixed->dwFileFlagsMask, 0u);
}

TEST_F(VersionInfoTest, InSimplifiedChineseWithUnicodeTexts) {
    UINT size = 0;
    const auto* translation = static_cast<const WORD*>(Query(L"\\VarFileInfo\\Translation", &size));
    ASSERT_NE(translation, nullptr);
    // Exactly one pair of language and code page, 4 bytes; a second translation would make it 8.
    ASSERT_EQ(size, 2 * sizeof(WORD));
    EXPECT_EQ(translation[0], 0x0804);  // Chinese (PRC)
    EXPECT_EQ(translation[1], 1200);    // UTF-16
}

struct Text {
    const wchar_t* name;
    std::wstring value;
};

TEST_F(VersionInfoTest, Texts) {
    const std::wstring version = FromAscii(ORVANE_VERSION_TEXT);
    const Text texts[] = {
        // Task Manager's name of the program and its publisher.
        {L"FileDescription", L"Orvane桌面壁纸软件"},
        {L"CompanyName", L"Orvane"},
        {L"ProductName", L"Orvane桌面壁纸软件"},
        {L"FileVersion", version},
        {L"ProductVersion", version},
        {L"LegalCopyright", L"版权所有 © 2026 Orvane"},
        {L"OriginalFilename", L"Orvane.exe"},
        {L"InternalName", L"Orvane"},
    };
    for (const Text& text : texts) {
        SCOPED_TRACE(testing::Message() << text.name);
        UINT length = 0;
        // The table's name is the translation pair in hexadecimal: 0804 is the language and 04b0
        // is 1200. Texts filed under another pair would not be found.
        const auto* value = static_cast<const wchar_t*>(Query(std::wstring(L"\\StringFileInfo\\080404b0\\") + text.name, &length));
        // A missing text ends the test here, while a wrong one is reported and the loop goes on.
        ASSERT_NE(value, nullptr);
        EXPECT_EQ(std::wstring(value), text.value);
        std::printf("%ls: %s\n", text.name, ToUtf8(value).c_str());
    }
}

}  // namespace
