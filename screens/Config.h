#pragma once

#include "engine/base/Ref.h"
#include "engine/base/Types.h"

/// The game's process-wide configuration: which asset definition to load, the design size.
/// Created on first use; lives until the process ends.
class Config : public engine::Ref {
public:
    /// Frames at least this many pixels wide or high use the "-hd" assets.
    static constexpr float kHighDefinitionThreshold = 600.0f;
    /// Width of the design area in points; screens size their panels from 640 x 960.
    static constexpr float kDesignWidth = 640.0f;
    static constexpr float kDesignHeight = 960.0f;

    static Config* getInstance();
    /// Deletes the configuration.
    static void release();

    /// True when the GL view's frame is at least 600 pixels wide or high.
    bool useHD() const;
    /// 640 x 960.
    engine::Size getDesignSize() const { return engine::Size(kDesignWidth, kDesignHeight); }
    /// The name to load for the current definition: with high definition "-hd" goes before the
    /// last dot ("gui.plist" -> "gui-hd.plist"), otherwise the name unchanged. The text belongs
    /// to an autoreleased engine string, valid until the end of the frame.
    const char* convertFilename(const char* name) const;

    ~Config() override;

private:
    Config() = default;
    static Config* mInstance;
};
