// The native methods through which a Java host loads the library and answers the game's commands.
#include "foundation/bridge/JniSink.h"
#include "jni/JavaHost.h"
#include "jni/JavaText.h"

extern "C" {

JNIEXPORT jint JNI_OnLoad(JavaVM* machine, void*) {
    void* env = nullptr;
    if (machine->GetEnv(&env, JNI_VERSION_1_4) != JNI_OK) return JNI_ERR;
    engine::Host::install(new JavaHost(machine, static_cast<JNIEnv*>(env)));
    return JNI_VERSION_1_4;
}

// A result for the game, from any thread.
JNIEXPORT jstring Java_com_velmora5_reef2_online_AndroidApi_sayHello(JNIEnv* env, jclass, jint code, jstring text) {
    const auto answer = JniSink::javaCallback(code, fromJava(env, text));
    return answer ? toJava(env, *answer) : nullptr;
}

// The host may call these two, but the game takes no commands.
JNIEXPORT void Java_com_velmora5_reef2_online_NativeCommands_callCCommand(JNIEnv*, jclass, jstring) {}

JNIEXPORT jstring Java_com_velmora5_reef2_online_NativeCommands_callCCommandGetStr(JNIEnv* env, jclass, jstring) {
    return toJava(env, "");
}

}  // extern "C"
