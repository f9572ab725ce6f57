package com.velmora5.reef2.online;

import java.io.IOException;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.Comparator;
import java.util.List;
import java.util.Objects;

/** Launches the game in a real JVM and talks to it over the bridge. Arguments: the content folder, a data folder. */
public final class HostTest {
    static final String TEXT = "捕鱼🐟";

    private static final int SHARE = 10281;
    private static final int PING = 20108;
    private static final int EXIT_GAME = 20102;
    private static final int TOUCH_BEGAN = 0;
    private static final int TOUCH_ENDED = 1;

    private static native void prepare();
    private static native void useBridge();
    private static native void watchInput();
    private static native long sceneIdentity();

    public static void main(String[] arguments) throws Exception {
        System.loadLibrary("tidelorn");
        System.loadLibrary("test-jni");
        deleteFolder(Path.of(arguments[1]));
        expect(GameSurface.nativeSetFolders(arguments[0], arguments[1]), true);
        prepare();

        onlyTheFirstSurfaceLaunchesTheGame();
        commandsGoOutAndResultsComeBackOnTheMainThread();
        inputArrivesInDesignUnits();

        GameSurface.nativeOnPause();
        GameSurface.nativeOnResume();
        expect(AndroidApi.commands.contains("120 back"), true);
        expectCommandsBesideBack();

        NativeCommands.callCCommand(TEXT);
        expect(NativeCommands.callCCommandGetStr(TEXT), "");
    }

    private static void onlyTheFirstSurfaceLaunchesTheGame() {
        GameSurface.nativeInit(1920, 1080);
        GameSurface.nativeFrame();
        long firstScene = sceneIdentity();
        expect(firstScene != 0, true);

        GameSurface.nativeInit(1920, 1080);
        GameSurface.nativeFrame();
        expect(sceneIdentity(), firstScene);
        AndroidApi.commands.clear();
    }

    private static void commandsGoOutAndResultsComeBackOnTheMainThread() throws InterruptedException {
        useBridge();
        expectCommands("120 pasted intact", "120 ratio []", "20115 null", SHARE + " " + TEXT);

        expect(AndroidApi.sayHello(PING, TEXT), "");
        Thread host = new Thread(() -> AndroidApi.sayHello(SHARE, TEXT), "host");
        host.start();
        host.join();
        expect(AndroidApi.sayHello(SHARE, null), null);
        expectCommands();

        // The login view says "back" when it opens, which a slow frame may bring this early.
        GameSurface.nativeFrame();
        expectCommandsBesideBack("120 10281 intact");
        GameSurface.nativeFrame();
        expectCommandsBesideBack("120 10281 []");
    }

    private static void inputArrivesInDesignUnits() {
        watchInput();
        GameSurface.nativeTouch(TOUCH_BEGAN, 480, 270);
        GameSurface.nativeTouch(TOUCH_ENDED, 960, 1080);
        GameSurface.nativeBack();
        // The login view, once a slow frame has brought it, answers the back key too, by asking the host to leave.
        AndroidApi.commands.removeIf((EXIT_GAME + " ")::equals);
        expectCommands("120 284,480 to 568,0", "120 back key");
    }

    private static void expectCommandsBesideBack(String... commands) {
        AndroidApi.commands.removeIf("120 back"::equals);
        expectCommands(commands);
    }

    private static void expectCommands(String... commands) {
        expect(AndroidApi.commands, List.of(commands));
        AndroidApi.commands.clear();
    }

    private static void expect(Object actual, Object expected) {
        if (!Objects.equals(actual, expected)) throw new AssertionError("expected " + expected + ", got " + actual);
    }

    private static void deleteFolder(Path folder) throws IOException {
        if (!Files.exists(folder)) return;
        try (var paths = Files.walk(folder)) {
            paths.sorted(Comparator.reverseOrder()).forEach(path -> path.toFile().delete());
        }
    }
}
