#pragma once

#include <jni.h>

/// The native methods the Java side calls, under the names the VM looks for, and the library's
/// load entry. Those that only queue a notification may be called from any Java thread; the score
/// and points callbacks act at once (they write the save store and show a message), so the Java
/// side calls them on the frame-loop thread.
extern "C" {

/// Called by the VM when it loads the library (on the desktop, by the host once it created its
/// VM): hands `vm` to the engine's JNI facility for every later call. Returns JNI version 1.4.
JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void* reserved);

/// GameActivity.setSystemValues: stores the device's pixel density, its model name (its UTF-8
/// bytes, cut to at most 511 at a character boundary, then a zero) and the keys-swapped flag in
/// DEVICE_DENSITY, DEVICE_MODEL and XO_KEYS_SWAPPED. A null model stores an empty text.
JNIEXPORT void JNICALL Java_com_zembrook_framework_GameActivity_setSystemValues(JNIEnv* env, jclass type,
                                                                                jfloat density, jstring model,
                                                                                jint keysSwapped);
/// GameActivity.onFocusChanged: a lost focus queues "OnLostFocus" (no payload); a gained one does
/// nothing. Any thread.
JNIEXPORT void JNICALL Java_com_zembrook_framework_GameActivity_onFocusChanged(JNIEnv* env, jclass type,
                                                                               jboolean hasFocus);
/// ScoreManager.onAchievementsLoaded: queues "OnAchievementsLoaded" (no payload). Any thread.
JNIEXPORT void JNICALL Java_com_zembrook_framework_ScoreManager_onAchievementsLoaded(JNIEnv* env, jclass type);
/// ScoreManager.onScoreLoaded: the service's score for the player becomes the best score here when
/// it is higher (Config::updateHiscore). Frame-loop thread.
JNIEXPORT void JNICALL Java_com_zembrook_framework_ScoreManager_onScoreLoaded(JNIEnv* env, jclass type, jint score);
/// TapjoyManager.getUpdatedTapjoyPoints: the offer wall's newly earned points become coins and a
/// message tells the player (Config::gotFreeCoins). Frame-loop thread.
JNIEXPORT void JNICALL Java_com_zembrook_framework_TapjoyManager_getUpdatedTapjoyPoints(JNIEnv* env, jclass type,
                                                                                        jint points);

}  // extern "C"

namespace JavaNatives {

inline constexpr const char* kLostFocusNotification = "OnLostFocus";
inline constexpr const char* kAchievementsLoadedNotification = "OnAchievementsLoaded";

/// Registers the five native methods with their classes, for a VM that did not load this library
/// by name (the desktop host's, the tests'). A class that is missing is skipped with no Java
/// exception left pending; true when all three classes took their methods.
bool registerNatives(JNIEnv* env);

/// What the focus callback does, for a host that learns of focus changes by itself: queues
/// "OnLostFocus" when `hasFocus` is false. Any thread, while the notification centre exists.
void onFocusChanged(bool hasFocus);

}  // namespace JavaNatives
