#include "setting/BirthDateSetting_win.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <variant>

#include "tests/win/RegistryValueGuard.h"
#include "tests/win/UnwritableCurrentUser.h"

namespace orvane {
namespace {

class BirthDateSettingTest : public ::testing::Test {
protected:
    void SetUp() override { RegDeleteKeyValueA(HKEY_CURRENT_USER, "SOFTWARE", "vorn"); }

    static void Store(DWORD type, const std::string& bytes) {
        ASSERT_EQ(ERROR_SUCCESS,
                  RegSetKeyValueA(HKEY_CURRENT_USER, "SOFTWARE", "vorn", type, bytes.data(),
                                  static_cast<DWORD>(bytes.size())));
    }

    RegistryValueGuard guard_{"SOFTWARE", "vorn"};
};

TEST_F(BirthDateSettingTest, AbsentValueReadsEmpty) { EXPECT_EQ("", ReadBirthDateSetting()); }

TEST_F(BirthDateSettingTest, StoredBytesReadUpToTheirFirstZero) {
    const struct {
        const char* name;
        DWORD type;
        std::string bytes;
        std::string expected;
    } cases[] = {
        {"date", REG_SZ, std::string("19800121", 9), "19800121"},
        {"without terminating zero", REG_SZ, "19800121", "19800121"},
        {"seven characters", REG_SZ, std::string("1980012", 8), "1980012"},
        {"empty", REG_SZ, std::string(1, '\0'), ""},
        {"no bytes at all", REG_SZ, "", ""},
        {"zero inside", REG_SZ, std::string("1980\0" "121", 9), "1980"},
        {"binary type", REG_BINARY, "19800121", "19800121"},
        {"dword type", REG_DWORD, "1111", "1111"},
        {"exactly the first buffer, no zero", REG_SZ, std::string(256, 'y'), std::string(256, 'y')},
        {"longer than the first buffer", REG_SZ, std::string(300, 'x') + '\0', std::string(300, 'x')},
        {"long, no zero", REG_BINARY, std::string(5000, '7'), std::string(5000, '7')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Store(c.type, c.bytes);
        EXPECT_EQ(c.expected, ReadBirthDateSetting());
    }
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
    EXPECT_EQ("19800121", ReadBirthDateSetting());

    EXPECT_TRUE(WriteBirthDateSetting("20011231"));
    EXPECT_EQ("20011231", ReadBirthDateSetting());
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
// and the dialog in its field: a text of ASCII characters is checked as the
// setting's bytes too, with the same outcome.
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
        if (std::all_of(c.text.begin(), c.text.end(), [](wchar_t unit) { return unit < 0x80; })) {
            EXPECT_EQ(c.expected, Described(CheckBirthDate(std::string(c.text.begin(), c.text.end()))));
        }
    }
}

}  // namespace
}  // namespace orvane
