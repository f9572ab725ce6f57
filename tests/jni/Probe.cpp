// Uses the bridge as a screen would, and reports what it hears through the clipboard command.
#include <jni.h>

#include "engine/Engine.h"
#include "foundation/bridge/JniSink.h"
#include "foundation/notify/Notification_QX_Center.h"
#include "foundation/settings/Settings.h"
#include "foundation/text/Format.h"

namespace {

// The same as HostTest.TEXT: Chinese, and a character beyond U+FFFF.
const std::string kText = "捕鱼🐟";

// Turns a result into one line: code 0 with kText unchanged gives "0 intact", while any other text
// is quoted in brackets to show what became of it.
struct Probe : engine::Object {
    void onResult(int code, const std::string& text) {
        JniSink::CopyText(std::to_string(code) + (text == kText ? " intact" : " [" + text + "]"));
    }
};

struct InputProbe : engine::Layer {
    bool touchBegan(const engine::Touch&) override { return true; }
    void touchEnded(const engine::Touch& touch) override {
        // Gives both ends of the touch in whole units, so a drag reads like "100,200 to 300,200"
        // and a tap repeats one point.
        JniSink::CopyText(
            formatText("%.0f,%.0f to %.0f,%.0f", touch.start.x, touch.start.y, touch.location.x, touch.location.y));
    }
    void keyBackClicked() override { JniSink::CopyText("back key"); }
};

}  // namespace

extern "C" {

JNIEXPORT void Java_com_velmora5_reef2_online_HostTest_prepare(JNIEnv*, jclass) {
    Settings::get().useNoServices();
    Notification_QX_Center::share()->addObserver(new Probe, "BackGame", [] { JniSink::CopyText("back"); });
}

JNIEXPORT void Java_com_velmora5_reef2_online_HostTest_useBridge(JNIEnv*, jclass) {
    // The host has to put kText on the clipboard before this call. It is read before the first
    // report goes out.
    JniSink::CopyText(JniSink::paste() == kText ? "pasted intact" : "pasted spoiled");
    // The brackets make an empty ratio visible.
    JniSink::CopyText("ratio [" + JniSink::getRatio() + "]");
    JniSink::CloseSmallWeb();
    JniSink::share()->TencentWeiXinShare({new Probe, &Probe::onResult}, kText);
}

JNIEXPORT void Java_com_velmora5_reef2_online_HostTest_watchInput(JNIEnv*, jclass) {
    auto* probe = engine::make<InputProbe>();
    probe->setTouchEnabled(true);
    probe->setKeypadEnabled(true);
    // The layer belongs to the scene running now and is not carried over to a later one.
    engine::runningScene()->addChild(probe);
}

JNIEXPORT jlong Java_com_velmora5_reef2_online_HostTest_sceneIdentity(JNIEnv*, jclass) {
    // The address serves only as a number to compare between calls.
    return reinterpret_cast<jlong>(engine::runningScene());
}

}  // extern "C"
