package bridge;

import java.lang.reflect.Method;
import java.util.ArrayList;
import java.util.List;
import java.util.function.BooleanSupplier;

// The bridge in a real JVM, one case a run, started by the launcher with the case's name. The activity's class is a
// build setting, so it is reached by the name in the property airport.activity; its loading loads the library under
// test.
public final class BridgeTest {
    // The game thread, as the system's glue would run it, and what it holds (testbed.cpp).
    static native void startGame(boolean callJavaEveryFrame);
    static native long stopGame();
    static native boolean gameRunning();
    static native long frames();
    static native String logged();
    static native String enterAgain();
    static native boolean callEveryJavaMethod();
    static native int askWithout(String classPath);
    static native int callWrongly();
    static native int state(String name);
    static native void offerVideo(int item);

    static final String[] kActivityNatives = {"myCppFunction", "myInternetMessage", "AvailAd", "NotAvailAd",
                                              "initGameViaNative", "ShowBannerAd", "HideBannerAd"};

    static Class<?> activity;
    static Class<?> feedback;

    public static void main(String[] args) throws Exception {
        activity = Class.forName(System.getProperty("airport.activity").replace('/', '.'));
        feedback = Class.forName("com.vantorile.meltrovan.Feedback");
        String name = args[0];
        try {
            BridgeTest.class.getDeclaredMethod(name).invoke(null);
        } catch (java.lang.reflect.InvocationTargetException thrown) {
            System.out.println("failed " + name + ": " + thrown.getCause());
            thrown.getCause().printStackTrace(System.out);
            System.exit(1);
        }
        System.out.println("passed " + name);
        System.exit(0);
    }

    // --- Cases ---

    // Loading the library binds every native method of both classes; the entry point names itself in the log and
    // puts a new application in place of the old.
    static void libraryLoads() throws Exception {
        String logged = enterAgain();
        check("main: airport_main\n".equals(logged),
              "the entry point logs one line and makes the application: " + logged);
        for (String method : kActivityNatives) {
            activity.getMethod(method).invoke(null);
        }
        endGame();
        check(Calls.all().isEmpty(), "with no game running nothing reaches Java");
    }

    // The library that the activity really loads binds the same methods; no game runs there.
    static void realLibrary() throws Exception {
        for (String method : kActivityNatives) {
            activity.getMethod(method).invoke(null);
        }
        endGame();
        check(Calls.all().isEmpty(), "with no game running nothing reaches Java");
    }

    // Asked for before the first scene exists, the identifiers reach loadApp once the game runs, in order.
    static void initBeforeFirstScene() throws Exception {
        callNative("initGameViaNative");
        startGame(false);
        await(() -> Calls.count("loadApp") == 1, "loadApp is called");
        List<String> ids = new ArrayList<>(List.of("loadApp"));
        for (int i = 1; i <= 6; ++i) {
            ids.add(System.getProperty("airport.id." + i, ""));
        }
        check(Calls.all().equals(List.of(ids)), "loadApp alone, with the six identifiers in order: " + Calls.all());
        stopGame();
    }

    static final List<List<String>> kEveryCall = List.of(
        List.of("hideAd"), List.of("showAd"), List.of("isAvailAd"), List.of("loadAdmob"),
        List.of("setValueForCheckScreen", "closeApp"),
        List.of("showMoreApps", "https://example.org/caf\u00e9/\u2708/\uD83D\uDE00"),
        List.of("showMoreApps", "a\uFFFDb\uFFFD\uFFFD\uFFFDc\u0000d\uFFFD"),
        List.of("loadApp", "first", "second", "third", "fourth", "fifth", "sixth"),
        List.of("SaveImageAndroidJNI"), List.of("ShareImageJNI"), List.of("loadAdcolony_Reward"),
        List.of("isConnected"));

    // From the game thread, every method with its exact signature; strings arrive as the same characters.
    static void callsIntoJava() {
        startGame(false);
        check(callEveryJavaMethod(), "online, isConnected answers true");
        check(Calls.all().equals(kEveryCall), "every call, in order, with its strings: " + Calls.all());
        Calls.clear();
        Calls.connected = false;
        check(!callEveryJavaMethod(), "offline, isConnected answers false");
        check(Calls.all().equals(kEveryCall), "every call again: " + Calls.all());
        stopGame();
    }

    // The game thread never returns to Java, so a string it made and kept would live for ever: none does.
    static void stringsReleased() throws Exception {
        startGame(false);
        Calls.weakly = true;
        for (int i = 0; i < 3; ++i) {
            callEveryJavaMethod();
        }
        for (int i = 0; i < 20 && Calls.alive() > 0; ++i) {
            System.gc();
            Thread.sleep(10);
        }
        check(Calls.count("loadApp") == 3 && Calls.alive() == 0, "strings still alive: " + Calls.alive());
        stopGame();
    }

    // Each native method reaches the game; Feedback's endGame ends it.
    static void callsFromJava() throws Exception {
        startGame(false);
        offerVideo(22);
        callNative("myCppFunction");
        check(state("V4VC_PlayVideo22") == 1 && state("V4VC_VideoAdd") == 1, "the video's item is unlocked");
        check(state("V4VC_PlayVideo21") == 0, "no other item is unlocked");
        callNative("AvailAd");
        check(state("isAvail") == 1, "AvailAd sets isAvail");
        callNative("NotAvailAd");
        check(state("isAvail") == 0, "NotAvailAd clears isAvail");
        callNative("ShowBannerAd");
        check(state("IsBannerShow") == 0, "ShowBannerAd clears IsBannerShow");
        callNative("HideBannerAd");
        check(state("IsBannerShow") == 1, "HideBannerAd sets IsBannerShow");
        callNative("myInternetMessage");
        check(!logged().contains("came with no game running"), "the message reaches the running game");
        endGame();
        await(() -> !gameRunning(), "endGame ends the game");
        stopGame();
        check(Calls.all().isEmpty(), "none of them calls back into Java: " + Calls.all());
    }

    // A class or method that is not there, or a call that does not fit: nothing happens, nothing is left pending.
    static void missingMethods() {
        startGame(false);
        check(askWithout("bridge/Empty") == 0, "a class without the methods: no call, isConnected false");
        check(askWithout("no/such/Activity") == 0, "no class at all: no call, isConnected false");
        check(callWrongly() == 0, "calls that do not fit the signatures do nothing");
        check(Calls.all().isEmpty(), "nothing reached the activity: " + Calls.all());
        long before = frames();
        await(() -> frames() > before + 3, "the game plays on");
        stopGame();
    }

    // A method that throws is cleared; the game plays on, and the next calls go through.
    static void throwingMethods() {
        startGame(false);
        Calls.failing = true;
        check(!callEveryJavaMethod(), "isConnected that throws answers false");
        check(Calls.all().equals(kEveryCall), "every call was still made: " + Calls.all());
        long before = frames();
        await(() -> frames() > before + 3, "the game plays on");
        Calls.failing = false;
        Calls.clear();
        check(callEveryJavaMethod(), "the next calls go through");
        check(logged().contains("the Java method hideAd threw"), "the exception is logged");
        stopGame();
    }

    // Two Java threads call native methods while the game thread runs frames and calls into Java every frame.
    static void busyThreads() throws Exception {
        startGame(true);
        int rounds = 2000;
        Runnable hammer = () -> {
            for (int i = 0; i < rounds; ++i) {
                for (String method : kActivityNatives) {
                    if (!method.equals("myCppFunction")) {
                        callNative(method);
                    }
                }
            }
            callNative("AvailAd");
        };
        Thread other = new Thread(hammer);
        other.start();
        hammer.run();
        other.join();
        await(() -> Calls.count("loadApp") == 2 * rounds, "every initGameViaNative reaches loadApp");
        check(gameThreadAttached(), "the game thread joined the JVM as it called");
        check(state("isAvail") == 1 && state("IsBannerShow") == 1, "the last calls of both threads are seen");
        long frames = stopGame();
        check(!gameThreadAttached(), "the game thread left the JVM as it ended");
        check(frames > 10 && Calls.count("isConnected") == frames,
              "the game called Java in each of its " + frames + " frames");
        check(Calls.count("loadApp") == 2 * rounds, "nothing came twice");
    }

    // --- Helpers ---

    // Feedback's method is one of an object, not of the class.
    static void endGame() throws ReflectiveOperationException {
        feedback.getMethod("endGame").invoke(feedback.getConstructor().newInstance());
    }

    static void callNative(String method) {
        try {
            activity.getMethod(method).invoke(null);
        } catch (ReflectiveOperationException e) {
            throw new AssertionError(method + " cannot be called: " + e);
        }
    }

    static boolean gameThreadAttached() {
        return Thread.getAllStackTraces().keySet().stream().anyMatch(thread -> thread.getName().equals("game"));
    }

    static void check(boolean holds, String what) {
        if (!holds) {
            throw new AssertionError(what);
        }
    }

    static void await(BooleanSupplier condition, String what) {
        long end = System.nanoTime() + 10_000_000_000L;
        while (!condition.getAsBoolean()) {
            if (System.nanoTime() > end) {
                throw new AssertionError("timed out: " + what);
            }
            try {
                Thread.sleep(2);
            } catch (InterruptedException e) {
                throw new AssertionError(e);
            }
        }
    }
}
