#include "dialog/ScrambledText.h"

#include <gtest/gtest.h>

#include <string>

#include "dialog/HomePageAddress.h"

namespace orvane {
namespace {

// The scrambler run on texts the tests build at run time.
std::string Scrambled(std::string_view plain, std::uint16_t startKey) {
    std::string letters(2 * plain.size(), '\0');
    ScrambleInto(plain, startKey, letters.data());
    return letters;
}

// The compiler computes the embedded form: the hand-worked vector below, zero-terminated.
static_assert(ScrambleText("Hi", 0xC41E).View() == "DIFU");
static_assert(ScrambleText("A", 0xC41E).letters[2] == '\0');

std::string AllByteValues() {
    std::string text;
    for (int i = 0; i < 256; ++i) {
        text += static_cast<char>(i);
    }
    return text;
}

struct KnownVector {
    std::string plain;
    std::uint16_t startKey;
    std::string scrambled;
};

void PrintTo(const KnownVector& v, std::ostream* os) { *os << '"' << v.scrambled << '"'; }

class KnownVectorTest : public testing::TestWithParam<KnownVector> {};

// Worked by hand. "Hi": 'H' ^ 0xC4 = 0x8C = 68 * 26 + 73 + 0x5B (mod 256),
// so "DI"; the key becomes (0xC41E + 0x8C) * 0x6D2B + 0x3A95 = 0xA523 (mod
// 2^16), and "FU" = 0xCC = 'i' ^ 0xA5.
TEST_P(KnownVectorTest, BothDirections) {
    const KnownVector& v = GetParam();
    EXPECT_EQ(Scrambled(v.plain, v.startKey), v.scrambled);
    EXPECT_EQ(UnscrambleText(v.scrambled, v.startKey), v.plain);
}

INSTANTIATE_TEST_SUITE_P(Vectors, KnownVectorTest, testing::Values(
    KnownVector{"A", 0xC41E, "DB"},
    KnownVector{"Hi", 0xC41E, "DIFU"},
    KnownVector{std::string("\x00\xFF", 2), 0x0000, "HUFN"}));

class RoundTripTest : public testing::TestWithParam<std::string> {};

TEST_P(RoundTripTest, UnscramblesToThePlainText) {
    const std::string& plain = GetParam();
    for (const std::uint16_t key : {scrambler::StartKey, std::uint16_t{0}, std::uint16_t{0xFFFF}}) {
        SCOPED_TRACE(testing::Message() << "start key " << key);
        const std::string scrambled = Scrambled(plain, key);
        ASSERT_EQ(scrambled.size(), 2 * plain.size());
        EXPECT_EQ(scrambled.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ"), std::string::npos) << scrambled;
        // The start key takes part: another key hides the first byte differently.
        if (!plain.empty()) {
            EXPECT_NE(Scrambled(plain, key ^ 0x0100), scrambled);
        }
        EXPECT_EQ(UnscrambleText(scrambled, key), plain);
    }
}

INSTANTIATE_TEST_SUITE_P(Texts, RoundTripTest, testing::Values(
    "https://orvane.example/",
    "Orvane 1.0 - a day for every cell",
    "AAAAAAAAAAAAAAAA",
    AllByteValues(),
    "\xE4\xBD\xA0\xE5\xA5\xBD\xEF\xBC\x8C\xE4\xB8\x96\xE7\x95\x8C"));  // "你好，世界" in UTF-8

TEST(UnscrambleTextTest, EmptyIsEmpty) {
    EXPECT_EQ(UnscrambleText("", scrambler::StartKey), std::string());
    EXPECT_EQ(Scrambled("", scrambler::StartKey), "");
}

TEST(UnscrambleTextTest, OddLengthIsRejected) {
    EXPECT_EQ(UnscrambleText("D", scrambler::StartKey), std::nullopt);
    EXPECT_EQ(UnscrambleText("DIF", scrambler::StartKey), std::nullopt);
}

TEST(HomePageAddressTest, UnscramblesToTheHomePage) {
    EXPECT_EQ(UnscrambleText(HomePageAddress.View(), scrambler::StartKey), "https://orvane.example/");
}

}  // namespace
}  // namespace orvane
