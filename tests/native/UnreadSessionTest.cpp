#include "control/UnreadSession.h"

#include <gtest/gtest.h>

namespace orvane {
namespace {

// A runner whose session cannot be read: another account's is skipped, as
// is one that has ended; only a refusal of another kind means that the
// processes could not be looked at.
TEST(JudgeUnreadSessionTest, AnotherAccountsOrGoneIsNoRunnerOfThisUser) {
    const struct {
        const char* what;
        unsigned long error;
        UnreadSession unread;
    } cases[] = {
        {"access denied: another account's", 5, UnreadSession::AnotherAccounts},
        {"invalid parameter: ended since the snapshot", 87, UnreadSession::Gone},
        {"out of memory", 8, UnreadSession::Unknown},
        {"not enough resources", 1450, UnreadSession::Unknown},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.unread, JudgeUnreadSession(c.error));
    }
}

}  // namespace
}  // namespace orvane
