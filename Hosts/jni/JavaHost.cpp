/*
 * Carries the game's commands and queries to static methods of a Java class through JNI. The class
 * and method ids are looked up once, at construction, and each call then fetches the environment
 * of its own thread. Exceptions are cleared after each lookup and call, so a failure in Java ends
 * as a dropped command or an empty answer.
 */
#include "jni/JavaHost.h"

#include "foundation/bridge/HostCommands.h"
#include "jni/JavaText.h"

namespace {

constexpr char kHostClass[] = "com/velmora5/reef2/online/AndroidApi";

// No further call may be made while an exception is pending.
bool clearException(JNIEnv* env) {
    const bool pending = env->ExceptionCheck();
    env->ExceptionClear();
    return pending;
}

// A failed lookup leaves an exception pending as well as returning null, so it is cleared here.
jmethodID findMethod(JNIEnv* env, jclass hostClass, const char* name, const char* signature) {
    const jmethodID method = env->GetStaticMethodID(hostClass, name, signature);
    return clearException(env) ? nullptr : method;
}

bool takesNoText(int command) {
    return command == HostCommand::kHideWebView || command == HostCommand::kRemoveWebView;
}

}  // namespace

JavaHost::JavaHost(JavaVM* machine, JNIEnv* env) : m_machine(machine) {
    const jclass found = env->FindClass(kHostClass);
    if (clearException(env)) return;

    // FindClass gives a local reference that ends with the native call; the global one keeps the
    // class, and with it the method ids, valid.
    m_class = static_cast<jclass>(env->NewGlobalRef(found));
    m_send = findMethod(env, m_class, "CppToJava", "(ILjava/lang/String;)V");
    m_ask = findMethod(env, m_class, "CppToJavaGetStr", "(ILjava/lang/String;)Ljava/lang/String;");
}

// A JNIEnv belongs to one thread, so it is not stored. GetEnv fails on a thread not attached to
// the machine.
JNIEnv* JavaHost::environmentFor(jmethodID method) const {
    void* env = nullptr;
    return method && m_machine->GetEnv(&env, JNI_VERSION_1_4) == JNI_OK ? static_cast<JNIEnv*>(env) : nullptr;
}

void JavaHost::send(int command, const std::string& text) {
    JNIEnv* env = environmentFor(m_send);
    if (!env) return;

    const jstring argument = takesNoText(command) ? nullptr : toJava(env, text);
    env->CallStaticVoidMethod(m_class, m_send, command, argument);
    clearException(env);
    env->DeleteLocalRef(argument);
}

std::string JavaHost::ask(int command, const std::string& text) {
    JNIEnv* env = environmentFor(m_ask);
    if (!env) return {};

    const jstring argument = toJava(env, text);
    const auto answer = static_cast<jstring>(env->CallStaticObjectMethod(m_class, m_ask, command, argument));
    const bool failed = clearException(env);
    // Released at once, since local references otherwise pile up until control returns to Java.
    env->DeleteLocalRef(argument);
    if (failed) return {};

    std::string result = fromJava(env, answer);
    env->DeleteLocalRef(answer);
    return result;
}
