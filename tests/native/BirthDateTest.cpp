#include "grid/BirthDate.h"

#include <gtest/gtest.h>

#include <string>

namespace orvane {
namespace {

struct ParseCase {
    std::string text;
    std::optional<BirthDate> expected;
};

void PrintTo(const ParseCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }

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
    ParseCase{"19800121", BirthDate{1980, 1, 21}},
    // Whether the date is real is not examined here; fields never run on.
    ParseCase{"99999999", BirthDate{9999, 99, 99}},
    ParseCase{"00000000", BirthDate{0, 0, 0}},
    ParseCase{"00010203", BirthDate{1, 2, 3}}));

// Eight characters that a field-by-field number reading would still turn
// into a date, each one not the date the text seems to say.
INSTANTIATE_TEST_SUITE_P(NotEightDigits, ParseBirthDateTest, testing::Values(
    ParseCase{" 1980121", std::nullopt},
    ParseCase{"1980121 ", std::nullopt},
    ParseCase{"1980 1 1", std::nullopt},
    ParseCase{"1980+1+1", std::nullopt},
    ParseCase{"1980-1-1", std::nullopt},
    ParseCase{"+1980121", std::nullopt},
    ParseCase{"-1980121", std::nullopt},
    ParseCase{"1980a121", std::nullopt},
    ParseCase{"\t1980121", std::nullopt},
    ParseCase{"        ", std::nullopt},
    ParseCase{std::string("1980012\0", 8), std::nullopt},
    ParseCase{std::string("\0" "1980121", 8), std::nullopt},
    // Bytes above 0x7F: a no-break space, and a full-width digit's lead
    // bytes in code page 936 ("１９８０" is eight bytes there).
    ParseCase{"\xA0" "1981231", std::nullopt},
    ParseCase{"\xA3\xB1\xA3\xB9\xA3\xB8\xA3\xB0", std::nullopt},
    // Digits, but not eight of them.
    ParseCase{"1980012", std::nullopt},
    ParseCase{"198001211", std::nullopt},
    ParseCase{"", std::nullopt}));

}  // namespace
}  // namespace orvane
