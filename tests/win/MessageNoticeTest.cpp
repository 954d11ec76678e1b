#include "desktop/MessageNotice_win.h"

#include <windows.h>

#include <gtest/gtest.h>

#include "framework/ResourceText_win.h"
#include "res/resource.h"
#include "tests/win/MessageBoxes.h"

namespace orvane {
namespace {

std::vector<HWND> OurMessageBoxes() { return MessageBoxesOf(GetCurrentProcessId()); }

TEST(MessageNoticeTest, ShowsOneMessageWithoutWaitingAndTakesItAway) {
    MessageNotice notice(IDS_MISSING_PICTURE);
    notice.Show();  // returns while the message is on screen
    ASSERT_TRUE(WaitUntil(5000, [] { return OurMessageBoxes().size() == 1; }));
    EXPECT_EQ(LoadText(IDS_MISSING_PICTURE), MessageBoxText(OurMessageBoxes().front()));
    EXPECT_TRUE(notice.IsShown());

    // A second message would have a thread of its own, and the first one,
    // no longer the notice's, would stay on screen after Dismiss.
    notice.Show();
    EXPECT_EQ(1u, OurMessageBoxes().size());

    notice.Dismiss();
    EXPECT_FALSE(notice.IsShown());
    // Dismiss waited for the message's thread: its box is gone with it.
    EXPECT_TRUE(OurMessageBoxes().empty());
}

TEST(MessageNoticeTest, ShowsAgainAfterTheUserPressedOk) {
    MessageNotice notice(IDS_MISSING_PICTURE);
    notice.Show();
    ASSERT_TRUE(WaitUntil(5000, [] { return OurMessageBoxes().size() == 1; }));
    PostMessageW(OurMessageBoxes().front(), WM_COMMAND, IDOK, 0);
    ASSERT_TRUE(WaitUntil(5000, [&] { return !notice.IsShown(); }));

    notice.Show();
    EXPECT_TRUE(WaitUntil(5000, [] { return OurMessageBoxes().size() == 1; }));
}

TEST(MessageNoticeTest, DismissRightAfterShowLeavesNothingBehind) {
    MessageNotice notice(IDS_MISSING_PICTURE);
    notice.Show();
    notice.Dismiss();
    EXPECT_FALSE(notice.IsShown());
    EXPECT_TRUE(OurMessageBoxes().empty());
}

}  // namespace
}  // namespace orvane
