package launcher;

import java.lang.reflect.InvocationTargetException;
import java.net.URL;
import java.net.URLClassLoader;
import java.nio.file.Path;

// Starts the test as a device starts an app: its classes come through a class loader of their own, which the system's
// class loader cannot see into, so that a thread the game attached itself could not find the activity by its name.
public final class Launcher {
    public static void main(String[] args) throws Exception {
        URL app = Path.of(System.getProperty("airport.app")).toUri().toURL();
        ClassLoader loader = new URLClassLoader(new URL[] {app}, ClassLoader.getPlatformClassLoader());
        try {
            loader.loadClass("bridge.BridgeTest").getMethod("main", String[].class).invoke(null, (Object) args);
        } catch (InvocationTargetException thrown) {
            throw new RuntimeException(thrown.getCause());
        }
    }
}
