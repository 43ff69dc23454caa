#pragma once

#include <vector>

#include "engine/base/RGBAProtocol.h"
#include "engine/scene/Node.h"

namespace engine {

class Sprite;

/// Shows part of a sprite according to a percentage: a bar that grows from a midpoint, or a
/// radial sweep around it.
///
/// The sprite (retained, not a child) is drawn in the timer's own space: the timer's content
/// size is the sprite's, and the sprite's own position, anchor and transform play no part.
/// Midpoint and bar change rate are in units of the sprite's picture ((0, 0) its bottom-left
/// corner, (1, 1) its top-right corner).
/// - Bar: on each axis the shown extent is 1 - rate + rate x percentage / 100 of the picture,
///   placed around the midpoint so that it grows away from it: midpoint (0.5, 0) with rate
///   (0, 1) fills from the bottom up. Reverse direction mirrors the midpoint.
/// - Radial: a clockwise sweep from twelve o'clock around the midpoint (anticlockwise when
///   reversed), drawn as triangles.
/// The colour-and-opacity protocol goes to the sprite. One draw call with the sprite's texture
/// and blend function.
class ProgressTimer : public Node, public RGBAProtocol {
public:
    enum class Type { Radial, Bar };

    /// An autoreleased timer over `sprite`; null without one. Radial, midpoint (0.5, 0.5), bar
    /// change rate (1, 1), 0 percent, anchor (0.5, 0.5).
    static ProgressTimer* create(Sprite* sprite);
    ~ProgressTimer() override;
    [[nodiscard]] bool initWithSprite(Sprite* sprite);

    /// Radial (a sweep around the midpoint) or bar (growing from the midpoint).
    void setType(Type type) { mType = type; }
    Type getType() const { return mType; }
    /// 0 to 100 (clamped).
    void setPercentage(float percentage);
    float getPercentage() const { return mPercentage; }
    /// Clamped into [0, 1] on both axes.
    void setMidpoint(const Vec2& midpoint);
    const Vec2& getMidpoint() const { return mMidpoint; }
    /// Clamped into [0, 1] on both axes; bar type only.
    void setBarChangeRate(const Vec2& rate);
    const Vec2& getBarChangeRate() const { return mBarChangeRate; }
    void setReverseDirection(bool reverse) { mReverseDirection = reverse; }
    bool isReverseDirection() const { return mReverseDirection; }
    /// Replaces the sprite (retained); the content size becomes its size.
    void setSprite(Sprite* sprite);
    Sprite* getSprite() const { return mSprite; }

    // Colour-and-opacity protocol, passed to the sprite.
    void setColor(const Color3B& color) override;
    const Color3B& getColor() const override;
    void setOpacity(std::uint8_t opacity) override;
    std::uint8_t getOpacity() const override;
    void setOpacityModifyRGB(bool modify) override;
    bool isOpacityModifyRGB() const override;

    /// The quads shown for the current state, in the timer's own space (rebuilt on each call,
    /// from the sprite's current quad). A radial triangle is a quad whose bottom-right corner
    /// repeats its top-right corner.
    const std::vector<V3F_C4B_T2F_Quad>& getQuads();

    void draw(Renderer& renderer, const AffineTransform& transform, std::uint32_t flags) override;

    ProgressTimer() = default;

private:
    void buildBar();
    void buildRadial();
    /// The sprite's quad at (u, v) in units of its picture.
    V3F_C4B_T2F vertexAt(float u, float v) const;

    Sprite* mSprite = nullptr;
    Type mType = Type::Radial;
    float mPercentage = 0.0f;
    Vec2 mMidpoint{0.5f, 0.5f};
    Vec2 mBarChangeRate{1.0f, 1.0f};
    bool mReverseDirection = false;
    std::vector<V3F_C4B_T2F_Quad> mQuads;
};

}  // namespace engine
