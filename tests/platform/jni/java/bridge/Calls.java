package bridge;

import java.lang.ref.WeakReference;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;

// What the activity was called with, from whichever thread; and how it answers.
public final class Calls {
    public static volatile boolean connected = true;
    // Every method throws once it has noted its call.
    public static volatile boolean failing = false;

    // Strings are held only weakly, so that one that the native side still holds shows as alive after a collection.
    public static volatile boolean weakly = false;

    private static final List<List<String>> noted = new ArrayList<>();
    private static final List<WeakReference<String>> held = new ArrayList<>();

    public static void note(String method, String... args) {
        List<String> call = new ArrayList<>();
        call.add(method);
        synchronized (noted) {
            if (weakly) {
                for (String arg : args) {
                    held.add(new WeakReference<>(arg));
                }
            } else {
                call.addAll(Arrays.asList(args));
            }
            noted.add(call);
        }
        if (failing) {
            throw new IllegalStateException(method + " fails on purpose");
        }
    }

    public static List<List<String>> all() {
        synchronized (noted) {
            return new ArrayList<>(noted);
        }
    }

    public static long count(String method) {
        return all().stream().filter(call -> call.get(0).equals(method)).count();
    }

    // The strings held weakly that are still alive.
    public static long alive() {
        synchronized (noted) {
            return held.stream().filter(string -> string.get() != null).count();
        }
    }

    public static void clear() {
        synchronized (noted) {
            noted.clear();
        }
    }
}
