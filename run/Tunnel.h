#pragma once

#include <box2d/box2d.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"
#include "engine/scene/Node.h"
#include "run/TunnelParams.h"

namespace engine {
class Sprite;
class SpriteBatchNode;
class TextureAtlas;
}  // namespace engine

class Coin;

/// One generated piece of wall, shared as fixture user data by all of its triangles.
struct WallPiece {
    int side;          ///< Tunnel::WallSide
    int liveFixtures;  ///< triangles of the piece still in the world
    int quadCount;     ///< one atlas quad per segment
    int firstQuad;     ///< atlas index of the first quad (the ring wraps at kAtlasCapacity)
};

/// The endless shaft of a run: two random walls, left and right, generated piece by piece
/// below the screen and destroyed above it, the coins and letters along them and the buried
/// decorations in the dirt beside them.
///
/// A node inside the run controller's world node, at its origin. It owns one static Box2D body
/// at (window width / 2, 0) / 32 holding every wall triangle (vertices 0 and 1 are the wall
/// segment, vertex 2 lies 0.1 m beyond it towards the screen edge), a 256-quad texture atlas of
/// dirt beside the walls (drawn in one call), and batch nodes for coins (z 1) and decorations
/// (z 2). Wall points and parameters are metres in the wall body's frame; quads, coins and
/// decorations are points in the tunnel's frame. The world belongs to the run controller, which
/// calls clear() before deleting it. Frame-loop thread only, outside the physics step.
class Tunnel : public engine::Node {
public:
    enum WallSide { Left = 0, Right = 1 };

    /// One entry of the decoration catalogue.
    struct DecorationInfo {
        std::string name;   ///< sprite frame name
        engine::Size size;  ///< the frame's rectangle, points
    };

    /// Per-side generation state.
    struct SideTrack {
        float lastDx = 0.0f;     ///< x step of the last generated segment, metres
        float lastDy = 0.0f;     ///< y step of the last generated segment, metres
        b2Vec2 end{0.0f, 0.0f};  ///< the wall's last point, metres
    };

    static constexpr int kAtlasCapacity = 256;
    /// quadParentY value of a free quad.
    static constexpr float kFreeQuad = 3.4028235e38f;
    static constexpr int kBatchCapacity = 29;
    static constexpr int kCoinBatchZ = 1;
    static constexpr int kDecorationBatchZ = 2;

    /// The two walls' start points (metres), the segment counts of the first pieces and of
    /// every later one (points per piece), and the first pieces' step.
    static constexpr float kStartX = 4.6875f;
    static constexpr int kFirstPiecePoints = 5;
    static constexpr int kPiecePoints = 10;
    static constexpr float kFirstPieceStep = 1.0f;
    /// minGap while the tunnel is open (metres): every new point is pushed to its bound.
    static constexpr float kOpenMinGap = 20000.0f;
    /// openFactor change per second (a full opening or closing takes 4/3 s) and the window of
    /// isMoving().
    static constexpr float kOpenSpeed = 0.75f;
    static constexpr float kMovingLow = 0.1f;
    static constexpr float kMovingHigh = 0.9f;
    /// The wall reaches at least this far below the bottom of the view (metres).
    static constexpr float kGrowthMargin = 20.0f;
    /// Vertex 2 of a wall triangle lies this far beyond the segment (metres).
    static constexpr float kTriangleDepth = 0.1f;
    /// Width of the dirt strip left at each screen edge when the tunnel is open (points).
    static constexpr float kOpenStripWidth = 20.0f;
    /// Wall triangle fixtures.
    static constexpr float kWallFriction = 3.1f;
    static constexpr std::uint16_t kWallCategory = 0x0081;
    /// Coin bodies.
    static constexpr float kCoinFriction = 0.2f;
    static constexpr std::uint16_t kCoinCategory = 0x1001;
    static constexpr std::uint16_t kAllCategories = 0xFFFF;

    /// A new autoreleased tunnel in `world` (not owned), with the first pieces of both walls.
    static Tunnel* create(b2World* world);
    using engine::Node::init;
    /// Builds the batches, the atlas, the wall body, the decoration catalogue and the first
    /// two pieces of each wall (four segments of 1 m drop from x = -/+4.6875 m).
    bool init(b2World* world);
    ~Tunnel() override;

    /// Once per frame from the run controller's camera step, after the physics step. `view` is
    /// (0, screen bottom, window width, 1.5 x window height + 60) in world-node points. Blends
    /// the open factor, updates and culls coins and decorations, destroys the walls above the
    /// view, grows them below it, rebuilds the dirt quads and fades the decorations.
    void updateTunnel(float dt, const engine::Rect& view);
    /// Slides the walls out to the screen edges (earthquake sound); new points go to the bounds.
    void openTunnel();
    /// Restores the base parameters; the open factor climbs back to 1.
    void closeTunnel();
    /// True while the walls are sliding (0.1 < openFactor < 0.9).
    bool isMoving() const { return mOpenFactor > kMovingLow && mOpenFactor < kMovingHigh; }
    /// Letter mode: path coins fill the whole open width.
    void setFillWithCoins(bool fill) { mFillWithCoins = fill; }
    /// Called by the run controller right before it deletes the world: frees the wall pieces and
    /// removes every coin with its body. The tunnel then leaves the world alone (updateTunnel
    /// does nothing any more).
    void clear();
    /// The smallest squared distance (m^2) from segment [a, b] to a wall segment of `side`
    /// (metres, wall-body frame); the largest float when that side has no wall.
    float getClosestDistanceSqr(int side, const b2Vec2& a, const b2Vec2& b) const;

    /// Generates one piece of `n` points continuing the wall of `side` from `start` (x kept in
    /// [minX, maxX]), with its coins, triangles, quads and decorations; returns its last point.
    b2Vec2 createWall(int side, const b2Vec2& start, float minX, float maxX, int n);
    /// Destroys the wall triangles above the view, rebuilds them towards the edges while open,
    /// and grows the wall of `side` when it ends less than 20 m below the view.
    void updateWall(int side, const engine::Rect& view, float minX, float maxX);
    /// Rewrites every atlas quad in use from its stored original into the parent's space (drawn
    /// with this frame's transform of the parent), with the open effect.
    void synchronizeWalls();

    /// Lays a row of coins between wall points a and b (metres, wall-body frame), raised by
    /// 0.6 coin heights x lift; a == b in x lays one coin at a. lift is 1 for slope rows.
    void addCoins(const b2Vec2& a, const b2Vec2& b, float lift);
    /// Lays the path coins of a new wall segment [a, b] of `side`: one coin halfway across the
    /// tunnel (70 %), or in letter mode 2 to 4 coins across the open width.
    void createPathCoins(int side, const b2Vec2& a, const b2Vec2& b);
    /// Removes (body and sprite) every coin that has finished.
    void updateCoins();

    /// Fills the decoration catalogue and creates the decoration batch; called by init.
    void initDecorations();
    /// Appends `name` with the size of its frame's rectangle (a missing frame is skipped).
    void addDecorationInfo(const char* name);
    /// Places at most one decoration in the dirt between the screen edge and the span of wall
    /// with corners c1 and c2 (world-node points) of `side`.
    void addDecoration(const engine::Vec2& corner1, const engine::Vec2& corner2, int side);

    void draw(engine::Renderer& renderer, const engine::AffineTransform& transform, std::uint32_t flags) override;

    // Read-only state, for tests, tools and the host's state dump.
    b2Body* getWallBody() const { return mWallBody; }
    b2World* getWorld() const { return mWorld; }
    /// Wall triangles in the world.
    int getWallFixtureCount() const;
    /// Atlas quads in use (quadParentY is not kFreeQuad).
    int getQuadsInUse() const;
    float getQuadParentY(int index) const { return mQuadParentY[static_cast<std::size_t>(index)]; }
    const engine::V3F_C4B_T2F_Quad& getQuadOriginal(int index) const {
        return mQuadOriginals[static_cast<std::size_t>(index)];
    }
    bool isQuadLeft(int index) const { return mQuadIsLeft[static_cast<std::size_t>(index)] != 0; }
    int getNextQuad() const { return mNextQuad; }
    engine::TextureAtlas* getWallAtlas() const { return mWallAtlas.get(); }
    const SideTrack& getSideTrack(int side) const { return mSideTrack[side]; }
    /// Live wall pieces.
    int getPieceCount() const { return static_cast<int>(mPieces.size()); }
    float getOpenFactor() const { return mOpenFactor; }
    bool isOpening() const { return mOpening; }
    bool isFillingWithCoins() const { return mFillWithCoins; }
    const TunnelParams& getParams() const { return mParams; }
    const TunnelParams& getBaseParams() const { return mBaseParams; }
    /// Replaces the working parameters (development scenes and tests; the game never does).
    void setParams(const TunnelParams& params) { mParams = params; }
    const std::vector<engine::RefPtr<Coin>>& getCoins() const { return mCoins; }
    engine::SpriteBatchNode* getCoinBatch() const { return mCoinBatch; }
    const std::vector<DecorationInfo>& getDecorationInfos() const { return mDecorationInfos; }
    const std::vector<engine::RefPtr<engine::Sprite>>& getDecorations() const { return mDecorations; }
    engine::SpriteBatchNode* getDecorationBatch() const { return mDecorationBatch; }

private:
    friend struct engine::Construction;
    Tunnel();

    static int otherSide(int side) { return side == Left ? Right : Left; }
    /// Builds the atlas quad of segment [a, b] (world-node points) and stores it at nextQuad.
    void addWallQuad(int side, const engine::Vec2& a, const engine::Vec2& b);
    /// Creates the triangle fixture of segment [a, b] (metres) for `piece`.
    void addWallTriangle(WallPiece* piece, const b2Vec2& a, const b2Vec2& b);
    /// Drops one triangle of `piece`; the last one frees its quads and the piece.
    void releasePieceFixture(WallPiece* piece);
    /// Empties the piece's quads in the atlas and marks them free.
    void freePieceQuads(const WallPiece& piece);
    void deletePiece(WallPiece* piece);
    /// Replaces `fixture` by its triangle blended towards the screen edge by openFactor.
    void rebuildOpenFixture(b2Fixture* fixture);
    /// Creates the coin or letter of one position (world metres).
    void createCoinAt(const b2Vec2& position, float lift);
    /// Coin upkeep before the walls: update, and mark those above the view.
    void updateAndCullCoins(float dt, float viewTop, const engine::AffineTransform& worldToTunnel);
    /// Removes the decorations above the view.
    void cullDecorations(float viewTop, const engine::AffineTransform& worldToTunnel);
    /// Fades the decoration batch and its children with openFactor.
    void fadeDecorations();
    /// True when `node`'s bottom-left corner lies above `viewTop` in the tunnel's frame
    /// (`worldToTunnel`: the tunnel's world-to-node transform now).
    static bool isAboveView(const engine::Node* node, float viewTop, const engine::AffineTransform& worldToTunnel);
    float parentY() const;
    float windowWidth() const { return mWindowWidth; }

    b2World* mWorld = nullptr;
    b2Body* mWallBody = nullptr;
    engine::SpriteBatchNode* mCoinBatch = nullptr;
    engine::SpriteBatchNode* mDecorationBatch = nullptr;
    engine::RefPtr<engine::TextureAtlas> mWallAtlas;
    std::array<float, kAtlasCapacity> mQuadParentY;
    std::array<engine::V3F_C4B_T2F_Quad, kAtlasCapacity> mQuadOriginals;
    std::array<std::uint8_t, kAtlasCapacity> mQuadIsLeft;
    /// Per quad: 1 when the atlas holds it as synchronizeWalls last wrote it (with
    /// mSyncedTransform and mSyncedOpenFactor); such a quad is not written again while they stay.
    std::array<std::uint8_t, kAtlasCapacity> mQuadSynced;
    /// updateWall's sorting of the fixtures, kept to spare the allocations.
    std::vector<b2Fixture*> mDestroyList;
    std::vector<b2Fixture*> mRebuildList;
    /// The opacity fadeDecorations last gave the decorations; -1 once a decoration was added.
    int mFadedOpacity = -1;
    bool mSynchronized = false;
    engine::AffineTransform mSyncedTransform;
    float mSyncedOpenFactor = 1.0f;
    int mNextQuad = 0;
    SideTrack mSideTrack[2];
    std::vector<engine::RefPtr<Coin>> mCoins;
    TunnelParams mParams;
    TunnelParams mBaseParams;
    std::vector<DecorationInfo> mDecorationInfos;
    std::vector<engine::RefPtr<engine::Sprite>> mDecorations;
    std::vector<std::unique_ptr<WallPiece>> mPieces;
    bool mOpening = false;
    float mOpenFactor = 1.0f;
    bool mFillWithCoins = false;
    float mWindowWidth = 0.0f;
};

/// The squared distance (m^2) between segments [p0, p1] and [q0, q1]: closest points of the
/// carrier lines, each parameter clamped to [0, 1] with the other recomputed, a parameter
/// numerator below 1e-6 taken as zero. Segments whose cross term is below 1e-6 (parallel, or
/// one of them a point) are measured from their end points.
float dist3D_Segment_to_Segment(const b2Vec2& p0, const b2Vec2& p1, const b2Vec2& q0, const b2Vec2& q1);
/// The signed shoelace area of the polygon `v` of `count` corners; positive counter-clockwise.
float getPolygonArea(const b2Vec2* v, int count);
