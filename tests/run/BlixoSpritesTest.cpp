// The hero's part sprites in a run, with the built sheets.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/base/Ref.h"
#include "engine/sprite/Sprite.h"
#include "engine/sprite/SpriteFrameCache.h"
#include "pickups/CharacterManager.h"
#include "tests/run/RunFixture.h"

namespace {

using BlixoSpritesTest = RunFixture;

// z order of each part's sprite in the hero node (neck, lower leg, upper leg, pelvis, torso, head).
const int kPartZ[Blixo::kPartCount] = {1, 2, 3, 0, 4, 5};

}  // namespace

TEST_F(BlixoSpritesTest, PartSpritesFollowTheirBodiesInPointsAndDegrees) {
    Game& game = startRun();
    game.released();
    runFrames(40);
    Blixo& hero = *game.getHero();
    const b2Vec2 pelvis = hero.getBody(Blixo::Pelvis)->GetPosition();
    for (int part = 0; part < Blixo::kPartCount; ++part) {
        SCOPED_TRACE(part);
        const engine::Sprite* sprite = hero.getPartSprite(part);
        ASSERT_NE(sprite, nullptr);
        const b2Body* body = hero.getBody(part);
        EXPECT_EQ(sprite->getParent(), &hero);
        EXPECT_EQ(sprite->getZOrder(), kPartZ[part]);
        // Node rotations run clockwise in degrees, body angles counter-clockwise in radians.
        EXPECT_NEAR(sprite->getRotation(), -body->GetAngle() * 57.29578f, 1e-3f);
        EXPECT_NEAR(sprite->getPositionX(), (body->GetPosition().x - pelvis.x) * 32.0f, 1e-3f);
        EXPECT_NEAR(sprite->getPositionY(), (body->GetPosition().y - pelvis.y) * 32.0f, 1e-3f);
    }
    // The parts really are turned and spread, so a wrong sign or unit shows.
    EXPECT_GT(std::fabs(hero.getPartSprite(Blixo::Head)->getRotation()), 10.0f);
    EXPECT_GT(std::fabs(hero.getPartSprite(Blixo::Head)->getPositionX()) +
                  std::fabs(hero.getPartSprite(Blixo::Head)->getPositionY()),
              20.0f);
}

TEST_F(BlixoSpritesTest, RebuildingThePartsKeepsWhereTheyAreAndHowTheyStack) {
    Game& game = startRun();
    game.released();
    runFrames(40);
    Blixo& hero = *game.getHero();
    engine::RefPtr<engine::Sprite> old[Blixo::kPartCount];
    engine::Vec2 positions[Blixo::kPartCount];
    float rotations[Blixo::kPartCount];
    for (int part = 0; part < Blixo::kPartCount; ++part) {
        old[part] = hero.getPartSprite(part);
        ASSERT_TRUE(old[part]);
        positions[part] = old[part]->getPosition();
        rotations[part] = old[part]->getRotation();
    }
    const std::size_t children = hero.getChildrenCount();

    // A character part was changed (in the store, between two frames).
    engine::NotificationCenter::sharedNotificationCenter()->postNotification("OnCharacterPartChanged");
    EXPECT_EQ(hero.getChildrenCount(), children);
    for (int part = 0; part < Blixo::kPartCount; ++part) {
        SCOPED_TRACE(part);
        const engine::Sprite* sprite = hero.getPartSprite(part);
        ASSERT_NE(sprite, nullptr);
        EXPECT_NE(sprite, old[part].get());
        EXPECT_EQ(old[part]->getParent(), nullptr);
        EXPECT_EQ(sprite->getParent(), &hero);
        EXPECT_EQ(sprite->getZOrder(), kPartZ[part]);
        EXPECT_EQ(sprite->getPosition(), positions[part]);
        EXPECT_EQ(sprite->getRotation(), rotations[part]);
    }
}

TEST_F(BlixoSpritesTest, TheSelectedOutfitDressesTheHeroAndAChangeRedressesHimOnTheLedge) {
    SaveManager::getInstance()->setValueForKey("selected_part_0", "et_");
    SaveManager::getInstance()->setValueForKey("selected_part_1", "hippie_");
    CharacterManager* parts = CharacterManager::getInstance();
    parts->init();
    Game& game = startRun();
    Blixo& hero = *game.getHero();
    auto wears = [&](int part, const char* frame) {
        const engine::SpriteFrame* expected = engine::SpriteFrameCache::getInstance().spriteFrameByName(frame);
        const engine::Sprite* sprite = hero.getPartSprite(part);
        return expected && sprite && sprite->isFrameDisplayed(expected);
    };
    EXPECT_TRUE(wears(Blixo::Head, "et_head.png"));
    EXPECT_TRUE(wears(Blixo::Neck, "et_neck.png"));
    EXPECT_TRUE(wears(Blixo::Pelvis, "hippie_pelvis.png"));
    EXPECT_TRUE(wears(Blixo::UpperLeg, "hippie_leg_up.png"));
    EXPECT_TRUE(wears(Blixo::LowerLeg, "hippie_leg_down.png"));
    EXPECT_TRUE(wears(Blixo::Torso, "torso.png"));
    hero.setFace(Blixo::KO);
    EXPECT_TRUE(wears(Blixo::Head, "et_head_ko.png")) << "the faces come from the selected head too";

    // The store changes the outfit while the hero still stands on the ledge.
    ASSERT_NE(game.getStartLedge(), nullptr);
    parts->onPartSelected(2);    // the mobster head
    parts->onPartUnselected(1);  // the hippie legs
    EXPECT_TRUE(wears(Blixo::Head, "mobster_head_ko.png"));
    EXPECT_TRUE(wears(Blixo::Neck, "mobster_neck.png"));
    EXPECT_TRUE(wears(Blixo::Pelvis, "pelvis.png"));
    EXPECT_TRUE(wears(Blixo::UpperLeg, "leg_up.png"));
}
