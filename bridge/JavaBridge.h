#pragma once

#include <jni.h>

/// The Java classes the calls use, and the device values' sizes and defaults.
namespace JavaBridge {

inline constexpr const char* kGameActivityClass = "com/zembrook/framework/GameActivity";
inline constexpr const char* kScoreManagerClass = "com/zembrook/framework/ScoreManager";
inline constexpr const char* kTapjoyManagerClass = "com/zembrook/framework/TapjoyManager";

/// DEVICE_DENSITY before the Java side sets it.
inline constexpr float kDefaultDeviceDensity = 1.0f;
/// Size of DEVICE_MODEL in bytes, the terminating zero included.
inline constexpr int kDeviceModelSize = 512;

}  // namespace JavaBridge

/// The calls from the game into the Java side of the application, and the device values the
/// Java side hands over. Each call looks up one static method of a class under
/// "com/zembrook/framework/" through the engine's JNI facility, calls it with the converted
/// arguments and deletes every local reference it made. Without a Java side (no VM, class or
/// method) a call does nothing and answers its default (false, 0); a Java exception thrown by the
/// method is cleared, logged, and also gives the default. Frame-loop thread only.
///
/// The functions that hand a value over (submitScore, setProgression) answer whether the Java
/// method took it, so that the score facade keeps what could not be handed over as pending.
extern "C" {

/// Pixel density of the device (1.0 until the Java side sets it). No game logic reads it.
JNIEXPORT extern float DEVICE_DENSITY;
/// The device's model name as UTF-8, at most 511 bytes and a zero (empty until set).
JNIEXPORT extern char DEVICE_MODEL[JavaBridge::kDeviceModelSize];
/// Non-zero when the device swaps the X and O keys (0 until set).
JNIEXPORT extern int XO_KEYS_SWAPPED;

/// GameActivity.openUrl: opens `url` in the system browser. Null does nothing.
JNIEXPORT void openUrl(const char* url);
/// GameActivity.openUrlInside: opens `url` inside the application. Null does nothing.
JNIEXPORT void openUrlInside(const char* url);
/// GameActivity.checkInternetConnection: whether a network connection exists (false without the
/// Java side).
JNIEXPORT bool checkInternetConnection();

/// ScoreManager.initialize: starts the score service.
JNIEXPORT void ScoreManager_init();
/// ScoreManager.loginScoreServer: asks the player to sign in.
JNIEXPORT void ScoreManager_loginScoreServer();
/// ScoreManager.loggedInScoreServer: whether the player is signed in (false without the Java side).
JNIEXPORT bool ScoreManager_loggedInScoreServer();
/// ScoreManager.showDashboard, showAchievements, showLeaderboards: the service's own views.
JNIEXPORT void ScoreManager_showDashboard();
JNIEXPORT void ScoreManager_showAchievements();
JNIEXPORT void ScoreManager_showLeaderboards();
/// ScoreManager.submitScore: hands `score` for the leaderboard `id` to the service. True when the
/// Java method took it (false for a null id, without the Java side, or when it threw).
JNIEXPORT bool ScoreManager_submitScore(const char* id, int score);
/// ScoreManager.getScore: the player's score on the leaderboard `id` as the service knows it (0
/// for a null id or without the Java side).
JNIEXPORT int ScoreManager_getScore(const char* id);
/// ScoreManager.setAchievementProgression: hands `progress` (percent) of the achievement `id` to
/// the service; the game passes `flag` false. True when the Java method took it.
JNIEXPORT bool ScoreManager_setProgression(const char* id, float progress, bool flag);
/// ScoreManager.getAchievementProgression: the progression (percent) the service knows for the
/// achievement `id` (0 for a null id or without the Java side).
JNIEXPORT float ScoreManager_getProgression(const char* id);
/// ScoreManager.canSubmitAchievement: whether the service takes achievement progressions now
/// (false without the Java side).
JNIEXPORT bool ScoreManager_canSubmitAchievement();

/// TapjoyManager.initTapjoy: connects the offer wall with the application's identifier and
/// secret key. A null text does nothing.
JNIEXPORT void TapjoyManager_init(const char* applicationId, const char* secretKey);
/// TapjoyManager.showTapjoyOffers: opens the offer wall.
JNIEXPORT void TapjoyManager_showOffers();

}  // extern "C"
