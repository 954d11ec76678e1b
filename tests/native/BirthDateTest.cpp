#include "grid/BirthDate.h"

#include <gtest/gtest.h>

#include <string>

namespace orvane {
namespace {

struct ParseCase {
    std::string text;
    BirthDate expected;
};

void PrintTo(const ParseCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class ParseBirthDateTest : public testing::TestWithParam<ParseCase> {};

TEST_P(ParseBirthDateTest, ReadsEachFieldOnItsOwn) {
    const BirthDate date = ParseBirthDate(GetParam().text);
    EXPECT_EQ(date.year, GetParam().expected.year);
    EXPECT_EQ(date.month, GetParam().expected.month);
    EXPECT_EQ(date.day, GetParam().expected.day);
}

INSTANTIATE_TEST_SUITE_P(Fields, ParseBirthDateTest, testing::Values(
    ParseCase{"19800121", {1980, 1, 21}},
    // A field never reads on into the next one.
    ParseCase{"99999999", {9999, 99, 99}},
    ParseCase{"1980a121", {1980, 0, 21}},
    ParseCase{"12-34 +x", {12, 4, 0}},
    // Blanks before the digits are skipped; a field of blanks is 0.
    ParseCase{" 980 1 5", {980, 1, 5}},
    ParseCase{"\t\n12\v\f\r5", {12, 0, 5}},
    ParseCase{"        ", {0, 0, 0}},
    // One sign is allowed; negative values wrap to 16 bits.
    ParseCase{"+198-1+2", {198, 65535, 2}},
    ParseCase{"-999-0-9", {64537, 0, 65527}},
    ParseCase{"--12+-34", {0, 0, 34}},
    ParseCase{"+ 12 -12", {0, 0, 12}},
    // A byte above 0x7F is not a blank.
    ParseCase{"\xA0" "1981231", {0, 12, 31}},
    // Characters missing from a short text read as the end of the field.
    ParseCase{"1980", {1980, 0, 0}},
    ParseCase{"198001", {1980, 1, 0}},
    ParseCase{"", {0, 0, 0}}));

}  // namespace
}  // namespace orvane
