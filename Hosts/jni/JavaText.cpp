/*
 * Converts texts by way of byte arrays and Java's own String methods, naming the charset
 * explicitly. Each direction works inside a local reference frame, which frees its temporary
 * references together.
 */
#include "jni/JavaText.h"

namespace {
constexpr jint kLocalReferences = 8;
}

std::string fromJava(JNIEnv* env, jstring text) {
    if (!text || env->PushLocalFrame(kLocalReferences) != JNI_OK) return {};

    const jmethodID getBytes = env->GetMethodID(env->GetObjectClass(text), "getBytes", "(Ljava/lang/String;)[B");
    // NewStringUTF is harmless for the charset's name, which is plain ASCII.
    const auto bytes = static_cast<jbyteArray>(env->CallObjectMethod(text, getBytes, env->NewStringUTF("UTF-8")));
    std::string result;
    if (!env->ExceptionCheck()) {
        // The length counts UTF-8 bytes, not characters: one Chinese character usually takes
        // three.
        result.resize(env->GetArrayLength(bytes));
        env->GetByteArrayRegion(bytes, 0, static_cast<jsize>(result.size()), reinterpret_cast<jbyte*>(result.data()));
    }
    env->PopLocalFrame(nullptr);
    return result;
}

jstring toJava(JNIEnv* env, std::string_view text) {
    if (env->PushLocalFrame(kLocalReferences) != JNI_OK) return nullptr;

    const auto size = static_cast<jsize>(text.size());
    jobject result = nullptr;
    if (const jbyteArray bytes = env->NewByteArray(size)) {
        env->SetByteArrayRegion(bytes, 0, size, reinterpret_cast<const jbyte*>(text.data()));
        const jclass stringClass = env->FindClass("java/lang/String");
        const jmethodID construct = env->GetMethodID(stringClass, "<init>", "([BLjava/lang/String;)V");
        result = env->NewObject(stringClass, construct, bytes, env->NewStringUTF("UTF-8"));
    }
    // Popping the frame frees its references but hands the result over as a new one in the
    // caller's frame; null stays null.
    return static_cast<jstring>(env->PopLocalFrame(result));
}
