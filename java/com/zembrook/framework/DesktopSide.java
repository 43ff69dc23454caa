package com.zembrook.framework;

import java.nio.file.Paths;
import java.util.concurrent.ConcurrentLinkedQueue;

/**
 * What the desktop host adds around the classes the game calls; none of it is part of the
 * contract between the game library and the phone's Java side.
 *
 * <p>Called by the host:
 * <ul>
 *   <li>{@code start(String dataDir, String leaderboardId, int offerPoints)},
 *       "(Ljava/lang/String;Ljava/lang/String;I)V": once, right after the host created the JVM
 *       and registered the native methods; loads the local score file from the data folder and
 *       hands the device values to the game.</li>
 *   <li>{@code runQueuedEvents()}, "()V": once per frame on the game thread, before the frame;
 *       runs what the Java side posted for the game thread, oldest first (the phone posts such
 *       callbacks to its rendering thread's queue).</li>
 * </ul>
 *
 * <p>Native methods the host registers, called on the game thread, that show the desktop's views
 * over the game's current screen: {@code showLeaderboard(int[] scores, String[] dates)} (best
 * first, dates as yyyy-mm-dd), {@code showAchievements(String[] ids, float[] percents)} and
 * {@code showMessage(String titleKey, String textKey)} (keys of the game's localized texts).
 */
public final class DesktopSide {
    static final String OFFERS_TITLE_KEY = "desktop_offers_message_title";
    static final String OFFERS_TEXT_KEY = "desktop_offers_message_text";
    private static final String MODEL = System.getProperty("os.name", "desktop") + " "
            + System.getProperty("os.arch", "");
    private static final float DENSITY = 1.0f;

    private static final ConcurrentLinkedQueue<Runnable> sGameThreadQueue = new ConcurrentLinkedQueue<>();
    private static volatile int sOfferPoints;
    private static volatile boolean sOfferPointsReported;

    private DesktopSide() {}

    /** Starts the desktop's Java side; see the class comment. */
    public static void start(String dataDir, String leaderboardId, int offerPoints) {
        sGameThreadQueue.clear();
        sOfferPoints = Math.max(0, offerPoints);
        sOfferPointsReported = false;
        LocalScoreService.start(dataDir == null ? null : Paths.get(dataDir), leaderboardId);
        try {
            GameActivity.setSystemValues(DENSITY, MODEL, 0);
        } catch (UnsatisfiedLinkError e) {
            log("the game's native methods are not registered: " + e.getMessage());
        }
    }

    /** Runs the events posted for the game thread so far; see the class comment. */
    public static void runQueuedEvents() {
        for (int left = sGameThreadQueue.size(); left > 0; --left) {
            Runnable event = sGameThreadQueue.poll();
            if (event == null) return;
            try {
                event.run();
            } catch (RuntimeException | LinkageError e) {
                log("an event for the game thread failed: " + e);
            }
        }
    }

    /** Posts {@code event} to run on the game thread at the start of its next frame. Any thread. */
    static void postToGameThread(Runnable event) {
        sGameThreadQueue.add(event);
    }

    /** Reports the development offer points once per start, on the game thread. */
    static void reportOfferPointsOnce() {
        if (sOfferPointsReported || sOfferPoints <= 0) return;
        sOfferPointsReported = true;
        final int points = sOfferPoints;
        postToGameThread(() -> TapjoyManager.getUpdatedTapjoyPoints(points));
    }

    /** Shows the message with the localized title and text, on the game thread. */
    static void showMessageOnGameThread(String titleKey, String textKey) {
        postToGameThread(() -> showMessage(titleKey, textKey));
    }

    /** One line on standard error. */
    static void log(String line) {
        System.err.println("[java] " + line);
    }

    static native void showLeaderboard(int[] scores, String[] dates);

    static native void showAchievements(String[] ids, float[] percents);

    static native void showMessage(String titleKey, String textKey);
}
