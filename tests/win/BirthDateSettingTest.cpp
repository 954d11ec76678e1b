#include "setting/BirthDateSetting_win.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "tests/win/RegistryValueGuard.h"
#include "tests/win/UnwritableCurrentUser.h"

namespace orvane {
namespace {

class BirthDateSettingTest : public ::testing::Test {
protected:
    void SetUp() override { RegDeleteKeyValueA(HKEY_CURRENT_USER, "SOFTWARE", "vorn"); }

    // As another program stores it: bytes through the ANSI code page (936
    // here), or UTF-16 as it stands.
    static void Store(DWORD type, const std::string& bytes) {
        ASSERT_EQ(ERROR_SUCCESS,
                  RegSetKeyValueA(HKEY_CURRENT_USER, "SOFTWARE", "vorn", type, bytes.data(),
                                  static_cast<DWORD>(bytes.size())));
    }
    static void StoreWide(const std::wstring& units) {
        ASSERT_EQ(ERROR_SUCCESS,
                  RegSetKeyValueW(HKEY_CURRENT_USER, L"SOFTWARE", L"vorn", REG_SZ, units.data(),
                                  static_cast<DWORD>(units.size() * sizeof(wchar_t))));
    }

    RegistryValueGuard guard_{"SOFTWARE", "vorn"};
};

TEST_F(BirthDateSettingTest, AbsentValueReadsEmpty) { EXPECT_EQ(L"", ReadBirthDateSetting()); }

TEST_F(BirthDateSettingTest, StoredTextReadsAsUtf16UpToItsFirstZero) {
    const struct {
        const char* name;
        DWORD type;
        std::string bytes;
        std::wstring expected;
    } cases[] = {
        {"date", REG_SZ, std::string("19800121", 9), L"19800121"},
        {"without terminating zero", REG_SZ, "19800121", L"19800121"},
        {"seven characters", REG_SZ, std::string("1980012", 8), L"1980012"},
        {"empty", REG_SZ, std::string(1, '\0'), L""},
        {"no bytes at all", REG_SZ, "", L""},
        {"zero inside", REG_SZ, std::string("1980\0" "121", 9), L"1980"},
        {"bytes after the date's zero", REG_SZ, std::string("19900101\0junk", 13), L"19900101"},
        // Code page 936's bytes of a full-width "１９８０": four characters.
        {"code page 936 bytes", REG_SZ, "\xA3\xB1\xA3\xB9\xA3\xB8\xA3\xB0", L"\uFF11\uFF19\uFF18\uFF10"},
        // Only a string holds a date.
        {"binary type", REG_BINARY, "19800121", L""},
        {"dword type", REG_DWORD, "1111", L""},
        {"expandable string", REG_EXPAND_SZ, std::string("19800121", 9), L""},
        {"exactly the first buffer, no zero", REG_SZ, std::string(128, 'y'), std::wstring(128, L'y')},
        {"longer than the first buffer", REG_SZ, std::string(300, 'x') + '\0', std::wstring(300, L'x')},
        {"long, no zero", REG_SZ, std::string(5000, '7'), std::wstring(5000, L'7')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Store(c.type, c.bytes);
        EXPECT_EQ(c.expected, ReadBirthDateSetting());
    }
}

// An expandable string is no date, whatever the environment of the one who
// reads it would make of it.
TEST_F(BirthDateSettingTest, AnExpandableStringIsNoDateWhateverItExpandsTo) {
    ASSERT_TRUE(SetEnvironmentVariableW(L"ORVANE_TEST_BIRTH", L"19800121"));
    Store(REG_EXPAND_SZ, std::string("%ORVANE_TEST_BIRTH%", 20));
    EXPECT_EQ(L"", ReadBirthDateSetting());
    SetEnvironmentVariableW(L"ORVANE_TEST_BIRTH", nullptr);
}

// Full-width digits stored as UTF-16 are read as they are, whatever a
// narrowing to the ANSI code page would make of them (1252: "19801221"),
// and are no birth date.
TEST_F(BirthDateSettingTest, FullWidthDigitsStayFullWidth) {
    const std::wstring fullWidth = L"\uFF11\uFF19\uFF18\uFF10\uFF11\uFF12\uFF12\uFF11";
    StoreWide(fullWidth + L'\0');
    EXPECT_EQ(fullWidth, ReadBirthDateSetting());
    EXPECT_TRUE(std::holds_alternative<BirthDateFault>(CheckBirthDate(ReadBirthDateSetting())));
    StoreWide(L"19800121");
    EXPECT_EQ(L"19800121", ReadBirthDateSetting());
}

TEST_F(BirthDateSettingTest, WriteStoresTextAsStringWithItsZero) {
    EXPECT_TRUE(WriteBirthDateSetting("19800121"));

    char data[32] = {};
    DWORD size = sizeof data;
    DWORD type = 0;
    ASSERT_EQ(ERROR_SUCCESS, RegGetValueA(HKEY_CURRENT_USER, "SOFTWARE", "vorn", RRF_RT_ANY, &type,
                                          data, &size));
    EXPECT_EQ(static_cast<DWORD>(REG_SZ), type);
    EXPECT_EQ(9u, size);
    EXPECT_STREQ("19800121", data);
    EXPECT_EQ(L"19800121", ReadBirthDateSetting());

    EXPECT_TRUE(WriteBirthDateSetting("20011231"));
    EXPECT_EQ(L"20011231", ReadBirthDateSetting());
}

TEST_F(BirthDateSettingTest, WriteSaysWhenTheKeyCannotBeHad) {
    const UnwritableCurrentUser unwritable;
    EXPECT_FALSE(WriteBirthDateSetting("19800121"));
}

std::string Described(const UsableBirthDate& usable) {
    if (const auto* date = std::get_if<BirthDate>(&usable))
        return std::to_string(date->year) + "-" + std::to_string(date->month) + "-" +
               std::to_string(date->day);
    return std::get<BirthDateFault>(usable) == BirthDateFault::NotEightDigits ? "not eight digits"
                                                                               : "not a real date";
}

// The date a text gives, or its fault, as the runner finds it in the setting
// and the dialog in its field.
TEST(CheckBirthDate, GivesTheDateOrWhyThereIsNone) {
    const struct {
        std::wstring text;
        std::string expected;
    } cases[] = {
        {L"19800121", "1980-1-21"},
        {L"19800230", "not a real date"},
        {L"00000000", "not a real date"},
        // Read as fields, "a1" would be a month 0, no real date: not being
        // eight digits comes first.
        {L"1980a121", "not eight digits"},
        {L"1980012", "not eight digits"},
        {L"", "not eight digits"},
        // The field's text is UTF-16: a full-width date is no date, though
        // code page 1252 narrows it to eight ASCII digits.
        {L"\uFF11\uFF19\uFF18\uFF10\uFF11\uFF12\uFF12\uFF11", "not eight digits"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "\"" << c.text << "\"");
        EXPECT_EQ(c.expected, Described(CheckBirthDate(c.text)));
    }
}

}  // namespace
}  // namespace orvane
