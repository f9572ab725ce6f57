package com.velmora5.reef2.online;

/** Commands from the host, of which the game takes none. */
final class NativeCommands {
    static native void callCCommand(String text);
    static native String callCCommandGetStr(String text);
}
