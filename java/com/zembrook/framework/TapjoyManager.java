package com.zembrook.framework;

/**
 * The offer wall on the desktop, where there is none: opening it tells the player so. With the
 * host's development option --offer-points N, the wall reports N newly earned points once after
 * it was connected, as the phone's wall does for points earned since the last session, so that
 * the free-coins path can be played.
 */
public final class TapjoyManager {
    private TapjoyManager() {}

    /** Connects the wall. The identifier and the secret key are neither kept nor logged. */
    public static void initTapjoy(String applicationId, String secretKey) {
        DesktopSide.reportOfferPointsOnce();
    }

    /** Tells the player that there is no offer wall on the desktop. */
    public static void showTapjoyOffers() {
        DesktopSide.showMessageOnGameThread(DesktopSide.OFFERS_TITLE_KEY, DesktopSide.OFFERS_TEXT_KEY);
    }

    /** Newly earned points, to be credited as coins. Game thread only. */
    static native void getUpdatedTapjoyPoints(int points);
}
