// The host as a Java class: commands become calls of its static methods CppToJava and CppToJavaGetStr.
// A command is dropped, and a query answered with "", when the class or the method is missing or throws.
#pragma once

#include <jni.h>

#include "engine/core/Host.h"

class JavaHost : public engine::Host {
public:
    // On the thread that loads the library, which is the one sure to find the application's classes.
    JavaHost(JavaVM* machine, JNIEnv* env);

    void send(int command, const std::string& text) override;
    std::string ask(int command, const std::string& text) override;

private:
    // Null when the method cannot be called from this thread.
    JNIEnv* environmentFor(jmethodID method) const;

    JavaVM* m_machine;
    jclass m_class = nullptr;
    jmethodID m_send = nullptr;
    jmethodID m_ask = nullptr;
};
