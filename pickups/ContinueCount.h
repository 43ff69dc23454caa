#pragma once

/// The continues the player owns, kept in the save store: the one place that knows their save
/// key, the count a new player starts with and the notification of a change. The run spends
/// them, the store sells them; the configuration's getContinueCount/setContinueCount forward
/// here. Frame-loop thread only.
namespace ContinueCount {

/// Save key of the count.
inline constexpr const char* kKey = "ContinueCount";
/// Continues a new player owns.
inline constexpr int kDefault = 2;
/// Posted (no payload) by every set.
inline constexpr const char* kChangedNotification = "OnContinueCountChanged";

/// The continues owned ("ContinueCount", default 2; within 0 and SaveManager::kMaxCount).
int get();
/// Stores `count` (kept within 0 and SaveManager::kMaxCount) as the continues owned, writes the save store and posts
/// "OnContinueCountChanged" (no payload).
void set(int count);

}  // namespace ContinueCount
