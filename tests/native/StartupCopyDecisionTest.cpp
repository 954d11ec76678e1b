#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "control/FileRefusal.h"
#include "control/StartupApproval.h"

namespace orvane {
namespace {

// The shell's record of the user's choice, read by its first byte whatever
// its length.
TEST(ApprovalTurnsOffTest, TheFirstByteTellsAtAnyLength) {
    const struct {
        const char* what;
        std::vector<std::uint8_t> value;
        bool off;
    } cases[] = {
        {"empty", {}, false},
        {"on, 12 bytes", std::vector<std::uint8_t>(12, 0x02), false},
        {"off, 12 bytes", {0x03, 0, 0, 0, 0x17, 0x79, 0xBD, 0x01, 0x17, 0xD9, 0xD1, 0x01}, true},
        {"off, as some entries are", {0x07, 0, 0, 0}, true},
        {"on, as some entries are", {0x06, 0, 0, 0}, false},
        {"off, one byte", {0x03}, true},
        {"off, longer than 64 bytes", [] {
             std::vector<std::uint8_t> long_(100, 0);
             long_[0] = 0x03;
             return long_;
         }(), true},
        {"on, longer than 64 bytes", std::vector<std::uint8_t>(100, 0x02), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.off, ApprovalTurnsOff(c.value.data(), c.value.size()));
    }
}

// Which refusal of deleting a new copy's zone mark is tried again (a
// scanner holding the file just written), which means there is no mark,
// and which leaves the mark on the copy.
TEST(JudgeZoneMarkDeletionTest, LockedIsTriedAgainAbsentIsGoneTheRestKeepsTheMark) {
    const struct {
        const char* what;
        unsigned long error;
        ZoneMarkDeletion deletion;
    } cases[] = {
        {"no such stream", 2, ZoneMarkDeletion::Gone},
        {"no such path", 3, ZoneMarkDeletion::Gone},
        {"a volume without streams", 123, ZoneMarkDeletion::Gone},
        {"access denied, or a deletion pending", 5, ZoneMarkDeletion::TryAgain},
        {"a sharing violation", 32, ZoneMarkDeletion::TryAgain},
        {"a lock violation", 33, ZoneMarkDeletion::TryAgain},
        {"write-protected", 19, ZoneMarkDeletion::Kept},
        {"the network gone", 64, ZoneMarkDeletion::Kept},
        {"out of memory", 8, ZoneMarkDeletion::Kept},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.deletion, JudgeZoneMarkDeletion(c.error));
    }
}

}  // namespace
}  // namespace orvane
