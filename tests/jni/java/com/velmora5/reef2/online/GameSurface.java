package com.velmora5.reef2.online;

/** The native methods that launch and drive the game. */
final class GameSurface {
    static native boolean nativeSetFolders(String content, String writable);
    static native void nativeInit(int width, int height);
    static native void nativeFrame();
    static native void nativeOnPause();
    static native void nativeOnResume();
    static native void nativeTouch(int phase, float x, float y);
    static native void nativeBack();
}
