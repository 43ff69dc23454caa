package com.zembrook.framework;

/**
 * The activity's services on the desktop: web pages go to the desktop's opener, and the
 * connectivity check looks at the network interfaces. The game calls the static methods below
 * through its Java bridge; the two native methods are the activity's callbacks into the game.
 */
public final class GameActivity {
    private GameActivity() {}

    /** Opens an http or https address in the desktop's browser; anything else is refused and logged. */
    public static void openUrl(String url) {
        DesktopBrowser.open(url);
    }

    /** The desktop has no browser inside the game: the same as openUrl. */
    public static void openUrlInside(String url) {
        DesktopBrowser.open(url);
    }

    /** True when a network interface other than loopback is up; nothing is sent on the network. */
    public static boolean checkInternetConnection() {
        return DesktopNetwork.hasConnection();
    }

    /** The device's pixel density, model name and keys-swapped flag, handed over once at start. */
    static native void setSystemValues(float density, String model, int keysSwapped);

    /** A change of the window's focus; a lost focus pauses a running game. Any thread. */
    static native void onFocusChanged(boolean hasFocus);
}
