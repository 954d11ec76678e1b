#include "grid/BirthDate.h"

#include <gtest/gtest.h>

#include <string>

namespace orvane {
namespace {

struct ParseCase {
    std::wstring text;
    std::optional<BirthDate> expected;
};

void PrintTo(const ParseCase& c, std::ostream* os) { *os << testing::PrintToString(c.text); }

class ParseBirthDateTest : public testing::TestWithParam<ParseCase> {};

TEST_P(ParseBirthDateTest, ReadsEightAsciiDigitsAndNothingElse) {
    const std::optional<BirthDate> date = ParseBirthDate(GetParam().text);
    const std::optional<BirthDate>& expected = GetParam().expected;
    ASSERT_EQ(expected.has_value(), date.has_value());
    if (!expected) return;
    EXPECT_EQ(expected->year, date->year);
    EXPECT_EQ(expected->month, date->month);
    EXPECT_EQ(expected->day, date->day);
}

INSTANTIATE_TEST_SUITE_P(Digits, ParseBirthDateTest, testing::Values(
    ParseCase{L"19800121", BirthDate{1980, 1, 21}},
    // Whether the date is real is not examined here; fields never run on.
    ParseCase{L"99999999", BirthDate{9999, 99, 99}},
    ParseCase{L"00000000", BirthDate{0, 0, 0}},
    ParseCase{L"00010203", BirthDate{1, 2, 3}}));

// Eight characters that a field-by-field number reading would still turn
// into a date, each one not the date the text seems to say.
INSTANTIATE_TEST_SUITE_P(NotEightDigits, ParseBirthDateTest, testing::Values(
    ParseCase{L" 1980121", std::nullopt},
    ParseCase{L"1980121 ", std::nullopt},
    ParseCase{L"1980 1 1", std::nullopt},
    ParseCase{L"1980+1+1", std::nullopt},
    ParseCase{L"1980-1-1", std::nullopt},
    ParseCase{L"+1980121", std::nullopt},
    ParseCase{L"-1980121", std::nullopt},
    ParseCase{L"1980a121", std::nullopt},
    ParseCase{L"\t1980121", std::nullopt},
    ParseCase{L"        ", std::nullopt},
    ParseCase{std::wstring(L"1980012\0", 8), std::nullopt},
    ParseCase{std::wstring(L"\0" L"1980121", 8), std::nullopt},
    // A no-break space; units that are a full-width digit's bytes in code
    // page 936 ("１９８０" is eight bytes there).
    ParseCase{L"\u00A0" L"1981231", std::nullopt},
    ParseCase{L"\u00A3\u00B1\u00A3\u00B9\u00A3\u00B8\u00A3\u00B0", std::nullopt},
    // Digits, but not eight of them.
    ParseCase{L"1980012", std::nullopt},
    ParseCase{L"198001211", std::nullopt},
    ParseCase{L"", std::nullopt}));

// A window's UTF-16 text: digits of other scripts are no digits, whatever
// ASCII digit an ANSI code page would narrow them to.
TEST(ParseWideBirthDateTest, ReadsOnlyTheDigitsOfAscii) {
    const std::optional<BirthDate> date = ParseBirthDate(L"19800121");
    ASSERT_TRUE(date.has_value());
    EXPECT_EQ(1980, date->year);
    EXPECT_EQ(1, date->month);
    EXPECT_EQ(21, date->day);

    const struct {
        const char* what;
        std::wstring text;
    } refused[] = {
        {"full-width", L"\uFF11\uFF19\uFF18\uFF10\uFF11\uFF12\uFF12\uFF11"},
        {"one full-width", L"1980012\uFF11"},
        {"subscript", L"\u2081\u2089\u2088\u2080\u2081\u2082\u2082\u2081"},
        {"superscript", L"\u00B9\u2079\u2078\u2070\u00B9\u00B2\u00B2\u00B9"},
        {"Arabic-Indic", L"\u0661\u0669\u0668\u0660\u0661\u0662\u0662\u0661"},
        {"Extended Arabic-Indic", L"\u06F1\u06F9\u06F8\u06F0\u06F1\u06F2\u06F2\u06F1"},
        {"Devanagari", L"\u0967\u096F\u096E\u0966\u0967\u0968\u0968\u0967"},
        // Its low byte is "1".
        {"U+0131", L"\u01319800121"},
        {"seven digits", L"1980012"},
        {"blank", L" 1980121"},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(ParseBirthDate(c.text).has_value());
    }
}

}  // namespace
}  // namespace orvane
