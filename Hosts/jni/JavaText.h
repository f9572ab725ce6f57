// Texts between Java and the game's UTF-8. JNI's own "UTF" is a dialect that spoils characters beyond U+FFFF.
#pragma once

#include <jni.h>

#include <string>
#include <string_view>

// Null counts as empty.
std::string fromJava(JNIEnv* env, jstring text);

// A local reference.
jstring toJava(JNIEnv* env, std::string_view text);
