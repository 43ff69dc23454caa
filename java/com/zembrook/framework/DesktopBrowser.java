package com.zembrook.framework;

import java.io.IOException;
import java.net.URI;
import java.net.URISyntaxException;
import java.util.Locale;

/**
 * Opens web addresses with the desktop's opener. Only an absolute http or https address with a
 * host, of printable ASCII without spaces, is handed over, as one argument of the opener's
 * command (no shell); anything else is refused and logged (without the address).
 */
final class DesktopBrowser {
    private static final String DEFAULT_OPENER = "xdg-open";
    private static final int MAX_ADDRESS_LENGTH = 2048;
    private static final char FIRST_PRINTABLE = '!';
    private static final char LAST_PRINTABLE = '~';

    private static volatile String sOpener = DEFAULT_OPENER;

    private DesktopBrowser() {}

    /** True when {@code url} is an address the opener may get. */
    static boolean isWebAddress(String url) {
        if (url == null || url.isEmpty() || url.length() > MAX_ADDRESS_LENGTH) return false;
        for (int i = 0; i < url.length(); ++i) {
            char c = url.charAt(i);
            if (c < FIRST_PRINTABLE || c > LAST_PRINTABLE) return false;
        }
        try {
            URI uri = new URI(url);
            String scheme = uri.getScheme();
            if (scheme == null || uri.isOpaque()) return false;
            scheme = scheme.toLowerCase(Locale.ROOT);
            if (!scheme.equals("http") && !scheme.equals("https")) return false;
            return uri.getHost() != null && !uri.getHost().isEmpty();
        } catch (URISyntaxException e) {
            return false;
        }
    }

    /** Hands {@code url} to the opener when it is a web address; true when the opener started. */
    static boolean open(String url) {
        if (!isWebAddress(url)) {
            DesktopSide.log("refused to open an address that is not an http or https web address");
            return false;
        }
        ProcessBuilder builder = new ProcessBuilder(sOpener, url);
        builder.redirectInput(ProcessBuilder.Redirect.PIPE);
        builder.redirectOutput(ProcessBuilder.Redirect.DISCARD);
        builder.redirectError(ProcessBuilder.Redirect.DISCARD);
        try {
            builder.start().getOutputStream().close();
            return true;
        } catch (IOException | SecurityException e) {
            DesktopSide.log("cannot start " + sOpener + " to open a web page: " + e.getMessage());
            return false;
        }
    }

    /** For tests: the program that gets the address instead of the desktop's opener. */
    public static void useOpenerForTesting(String program) {
        sOpener = program == null ? DEFAULT_OPENER : program;
    }
}
