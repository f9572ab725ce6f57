package com.velmora5.reef2.online;

import java.util.ArrayList;
import java.util.List;

/** The host's side of the bridge: notes each command, and the thread it came on when that is not the main one. */
final class AndroidApi {
    private static final int PASTE = 5241;
    private static final int RATIO = 5248;

    static final List<String> commands = new ArrayList<>();

    static native String sayHello(int code, String text);

    static void CppToJava(int command, String text) {
        String thread = Thread.currentThread().getName();
        commands.add(command + " " + text + (thread.equals("main") ? "" : " on " + thread));
    }

    static String CppToJavaGetStr(int command, String text) {
        if (command == RATIO) throw new UnsupportedOperationException();
        return command == PASTE ? HostTest.TEXT : null;
    }
}
