// The native methods through which a Java host launches the game and drives it. All are called on one thread,
// which becomes the game's main thread.
#include "engine/core/Clock.h"
#include "engine/input/Input.h"
#include "engine/render/Pictures.h"
#include "engine/scene/Director.h"
#include "engine/storage/Files.h"
#include "foundation/app/AppDelegate.h"
#include "foundation/bridge/JniSink.h"
#include "jni/JavaText.h"

using namespace engine;

namespace {

enum TouchPhase { kTouchBegan = 0, kTouchEnded = 1, kTouchMoved = 2 };  // Any other cancels the touch.

constexpr float kLongestFrame = 0.25f;

AppDelegate* g_application = nullptr;
Size g_surface = kScreen.size();
int64_t g_lastFrameMillis = 0;

// The host counts pixels from the top left.
Point designPoint(float x, float y) {
    return {x / g_surface.width * kScreen.width, (1 - y / g_surface.height) * kScreen.height};
}

}  // namespace

extern "C" {

// Before the first surface: where the package's content lies, and where the game may write.
JNIEXPORT jboolean Java_com_velmora5_reef2_online_GameSurface_nativeSetFolders(JNIEnv* env, jclass, jstring content,
                                                                               jstring writable) {
    Files::setAssetRoot(fromJava(env, content));
    return Files::setWritableFolder(fromJava(env, writable));
}

// The first surface launches the game. A later one has lost the textures, which are loaded again as they are drawn.
JNIEXPORT void Java_com_velmora5_reef2_online_GameSurface_nativeInit(JNIEnv*, jclass, jint width, jint height) {
    if (width > 0 && height > 0) g_surface = {static_cast<float>(width), static_cast<float>(height)};
    g_lastFrameMillis = Clock::monotonicMillis();
    if (g_application) return Pictures::unloadAll();

    JniSink::share();
    Input::setScreenKeyboard(true);  // A phone types on a keyboard over the lower half of the screen.
    g_application = new AppDelegate;
    g_application->applicationDidFinishLaunching();
}

JNIEXPORT void Java_com_velmora5_reef2_online_GameSurface_nativeFrame(JNIEnv*, jclass) {
    const int64_t now = Clock::monotonicMillis();
    const float seconds = static_cast<float>(now - std::exchange(g_lastFrameMillis, now)) / 1000;
    if (g_application) Director::instance().tick(std::min(seconds, kLongestFrame));
}

JNIEXPORT void Java_com_velmora5_reef2_online_GameSurface_nativeOnPause(JNIEnv*, jclass) {
    if (g_application) g_application->applicationDidEnterBackground();
}

JNIEXPORT void Java_com_velmora5_reef2_online_GameSurface_nativeOnResume(JNIEnv*, jclass) {
    if (g_application) g_application->applicationWillEnterForeground();
}

JNIEXPORT void Java_com_velmora5_reef2_online_GameSurface_nativeTouch(JNIEnv*, jclass, jint phase, jfloat x, jfloat y) {
    switch (phase) {
        case kTouchBegan: Input::touchBegan(designPoint(x, y)); break;
        case kTouchMoved: Input::touchMoved(designPoint(x, y)); break;
        case kTouchEnded: Input::touchEnded(designPoint(x, y)); break;
        default: Input::touchCancelled();
    }
}

JNIEXPORT void Java_com_velmora5_reef2_online_GameSurface_nativeBack(JNIEnv*, jclass) {
    Input::pressBack();
}

}  // extern "C"
