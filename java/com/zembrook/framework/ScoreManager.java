package com.zembrook.framework;

/**
 * The score service on the desktop: a local one (LocalScoreService) that keeps the player's
 * sign-in, the leaderboards' best scores with their dates and the achievements' progress in a
 * small file in the game's data folder. The game calls the static methods below through its Java
 * bridge, on its game thread; the two native methods are the service's callbacks into the game.
 * Callbacks are posted to the game thread (DesktopSide) and run at the start of its next frame.
 */
public final class ScoreManager {
    private ScoreManager() {}

    /** Starts the service: the stored best score and then "achievements loaded" are reported back. */
    public static void initialize() {
        LocalScoreService.reportLoaded();
    }

    /** Signs the player in (remembered); the stored best and the achievements are reported again. */
    public static void loginScoreServer() {
        LocalScoreService.signIn();
    }

    /** Whether the player is signed in. */
    public static boolean loggedInScoreServer() {
        return LocalScoreService.isSignedIn();
    }

    /** The overview: on the desktop, the leaderboard. */
    public static void showDashboard() {
        LocalScoreService.showLeaderboard();
    }

    /** Shows the achievements' progress over the game's current screen. */
    public static void showAchievements() {
        LocalScoreService.showAchievements();
    }

    /** Shows the leaderboard (best scores with dates) over the game's current screen. */
    public static void showLeaderboards() {
        LocalScoreService.showLeaderboard();
    }

    /**
     * Records a score on the leaderboard {@code id}. Throws when it cannot be kept (the file
     * cannot be written, the identifier is not valid), so that the game keeps it as pending.
     */
    public static void submitScore(String id, int score) {
        LocalScoreService.submitScore(id, score);
    }

    /** The best score on the leaderboard {@code id}; 0 when there is none. */
    public static int getScore(String id) {
        return LocalScoreService.getScore(id);
    }

    /**
     * Records the progress (percent, 0 to 100; progress never goes back) of the achievement
     * {@code id}. {@code flag} is not used. Throws when it cannot be kept.
     */
    public static void setAchievementProgression(String id, float progress, boolean flag) {
        LocalScoreService.setProgression(id, progress);
    }

    /** The progress (percent) of the achievement {@code id}; 0 when there is none. */
    public static float getAchievementProgression(String id) {
        return LocalScoreService.getProgression(id);
    }

    /** Achievements are taken while the player is signed in. */
    public static boolean canSubmitAchievement() {
        return LocalScoreService.isSignedIn();
    }

    /** The service has loaded the achievements. Any thread. */
    static native void onAchievementsLoaded();

    /** The service's best score of the player. Game thread only. */
    static native void onScoreLoaded(int score);
}
