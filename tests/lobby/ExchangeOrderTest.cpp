// The order page of the prize exchange: the tap that places an order shows at once, while the order's record lands
// on the writer's thread, and an order whose record cannot land says so and leaves the page as it was.
#include "engine/storage/Files.h"
#include "foundation/text/FileString.h"
#include "foundation/text/StringId.h"
#include "lobby/exchange/Exchange_QX_Dialog.h"
#include "support/FullDisk.h"
#include "support/ScreenTest.h"

namespace {

using ExchangeOrderTest = ScreenTest;

TEST_F(ExchangeOrderTest, TheOrdersTapShowsAtOnceAndARecordThatCannotLandSaysSo) {
    play("given rscore 8000");
    openDialog<Exchange_QX_Dialog>();
    play(R"(
        wait 1
        tap Btn_0_Change
        until ExchangeTel_QX_Dialog
        wait 0.5
        tap tel
        type 13800138000)");
    onFullDisk([this] { play("tap ExchangeTel_QX_Dialog/Btn_OK\nexpect dim ExchangeTel_QX_Dialog/Btn_OK\nwait 0.1"); });
    play("expect says " + FileString::getStringByID(StringId::kClaimNotSaved) + R"(
        expect closed LoadDialog
        expect bright ExchangeTel_QX_Dialog/Btn_OK
        expect orders 0
        expect rscore 8000
        wait 3)");

    ASSERT_TRUE(engine::Files::finishSaves());
    play(R"(
        tap ExchangeTel_QX_Dialog/Btn_OK
        expect dim ExchangeTel_QX_Dialog/Btn_OK
        wait 0.1
        within 3 closed LoadDialog
        expect says 您的兑换提交成功
        expect rscore 5000
        expect orders 1)");
}

}  // namespace
