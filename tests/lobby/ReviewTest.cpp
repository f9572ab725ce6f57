/*
 * Tests when the review dialog pays its 1000 coins; a "host review" line in each script chooses
 * the host's answer before the dialog opens.
 */
#include <gmock/gmock.h>

#include "activity/review/IOS_Review_QX_Dialog.h"
#include "foundation/bridge/JniSink.h"
#include "foundation/storage/LocalData_QX_Helper.h"
#include "support/ScreenTest.h"

namespace {

using ReviewTest = ScreenTest;

TEST_F(ReviewTest, AReviewPaysOnceForTheVersionHoweverOftenItIsReported) {
    play("given coins 5000\nhost review twice\nnote coins");
    openDialog<IOS_Review_QX_Dialog>();
    play(R"(
        tap Btn_OK
        within 2 closed IOS_Review_QX_Dialog
        expect says 领取成功
        wait 3
        expect coins +1000)");
    EXPECT_TRUE(LocalData_QX_Helper::getIOSReview(JniSink::getVersion()));
    // The record is kept for each version, so another version still counts as not reviewed.
    EXPECT_FALSE(LocalData_QX_Helper::getIOSReview("0.0.1"));

    // No new note is taken, so +1000 still counts from the first one: this second round must add
    // nothing.
    openDialog<IOS_Review_QX_Dialog>();
    play(R"(
        tap Btn_OK
        within 2 closed IOS_Review_QX_Dialog
        wait 3
        expect coins +1000)");
}

TEST_F(ReviewTest, AnAnswerAfterTheDialogClosedPaysNothing) {
    play("given coins 5000\nhost review ask\nnote coins");
    auto* dialog = openDialog<IOS_Review_QX_Dialog>();
    play("tap Btn_OK\nuntil Host_Accept");
    // The dialog goes while the host's question is still open, so the late answer arrives with no
    // dialog to take it.
    dialog->destroy();
    play("tap Host_Accept\nwait 2\nexpect coins same");
    EXPECT_FALSE(IOS_Review_QX_Dialog::isRewarded());
}

TEST_F(ReviewTest, NoReviewNoReward) {
    play("given coins 5000\nhost review cancel\nnote coins");
    openDialog<IOS_Review_QX_Dialog>();
    play("tap Btn_OK\nwait 2\nexpect open IOS_Review_QX_Dialog\nexpect coins same");
}

}  // namespace
