// Each kind of message box, with the game's own art, for the gallery.
#include "foundation/dialog/LoadDialog.h"
#include "foundation/dialog/Pop_QX_Dialog.h"
#include "support/ScreenTest.h"

using MessageBoxes = ScreenTest;

TEST_F(MessageBoxes, EachKindShowsAndGoesInItsOwnWay) {
    const std::string text = "金币不足，无法进入这个渔场。先去低倍渔场捕几条鱼吧！";
    const struct {
        std::string name;
        std::function<void()> open;
        std::string closingStep;
    } kinds[]{
        {"ok", [&] { Pop_QX_Dialog::createOk(nullptr, text); }, "tap Btn_Ok"},
        {"question", [&] { Pop_QX_Dialog::createOkAndCancel(nullptr, text, {}); }, "tap Btn_Cancel"},
        // The simple ones stay, fade out over half a second and linger faded for another half.
        {"toast", [&] { Pop_QX_Dialog::QX_createSimpleMsg(text); }, "wait 1.9\nexpect open Pop_QX_Dialog"},
        {"prop", [&] { Pop_QX_Dialog::createPropMsg("青铜鱼雷", text); }, "wait 1.9\nexpect open Pop_QX_Dialog"},
        {"pay", [] { Pop_QX_Dialog::createPayMsg(); }, "wait 0.9\nexpect open Pop_QX_Dialog"},
    };
    play("wait 0.1");
    for (const auto& [name, open, closingStep] : kinds) {
        open();
        play("wait 0.4\nexpect open Pop_QX_Dialog\nshot " + name + ".png");
        play(closingStep + "\nwithin 0.3 closed Pop_QX_Dialog");
    }

    LoadDialog::create("请稍候", 1);
    play("wait 0.4\nexpect says 请稍候\nshot loading.png\nwithin 1 closed LoadDialog");
}
