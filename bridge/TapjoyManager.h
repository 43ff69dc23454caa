#pragma once

/// The game's side of the offer wall, which pays out free coins: it connects the wall at start-up
/// and opens it on request; the points the wall reports come back through the Java side's points
/// callback. No state of its own. Created on first use, lives for the process; frame-loop thread
/// only.
class TapjoyManager {
public:
    /// The manager, created on first use.
    static TapjoyManager* getInstance();
    /// Destroys the manager (if it exists) and clears the instance.
    static void release();

    /// Connects the offer wall with the application's identifier (UUID text) and secret key
    /// (TapjoyManager_init). Called once by the configuration at start-up, with the build's values;
    /// neither is kept nor logged.
    void init(const char* applicationId, const char* secretKey);
    /// Opens the offer wall (TapjoyManager_showOffers). Called by the configuration's free-coins
    /// operation when a connection exists.
    void showOffers();

private:
    TapjoyManager() = default;
    ~TapjoyManager() = default;
    TapjoyManager(const TapjoyManager&) = delete;
    TapjoyManager& operator=(const TapjoyManager&) = delete;

    static TapjoyManager* mInstance;
};
