/*
 * Checks the letter pickups from creation to the end of their catch effect: which characters give
 * a letter, the frame and halo it shows, its indifference to the magnet, what a catch posts and
 * which sound entry it plays. Letters are built on bodies of a Box2D world that the fixture owns,
 * then placed in the running scene so that runFrames drives their actions. A counted reference in
 * the fixture lets a test go on inspecting a letter after its catch.
 */
#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/sprite/SpriteFrameCache.h"
#include "pickups/BlixoLetter.h"
#include "tests/pickups/PickupsFixture.h"

class BlixoLetterTest : public GameSceneFixture {
protected:
    void SetUp() override {
        GameSceneFixture::SetUp();
        mWorld = std::make_unique<b2World>(b2Vec2(0.0f, -10.0f));
    }
    // The order matters: the world owns the memory of the bodies, so it goes last, after the
    // fixture's references and the scene have let go of the letters.
    void TearDown() override {
        mLetters.clear();
        GameSceneFixture::TearDown();
        mWorld.reset();
    }
    // Returns null, with nothing added to the scene, when create refuses the character, so callers
    // assert on the result before using it.
    BlixoLetter* addLetter(char letter) {
        b2BodyDef def;
        BlixoLetter* result = BlixoLetter::create(letter, mWorld->CreateBody(&def));
        if (result != nullptr) {
            result->setPosition(50.0f, 50.0f);
            mWorldNode->addChild(result);
            mLetters.emplace_back(result);
        }
        return result;
    }

    std::unique_ptr<b2World> mWorld;
    std::vector<engine::RefPtr<BlixoLetter>> mLetters;
};

TEST_F(BlixoLetterTest, EveryLetterShowsItsSmallFrameWithATurningHalo) {
    for (char c : std::string("blixo")) {
        SCOPED_TRACE(c);
        BlixoLetter* letter = addLetter(c);
        ASSERT_NE(letter, nullptr);
        EXPECT_EQ(letter->getLetter(), c);
        EXPECT_EQ(letter->getCoinType(), Coin::Letter);
        EXPECT_EQ(letter->getValue(), 0);
        const std::string frameName = std::string("ui_") + c + "_small.png";
        EXPECT_TRUE(letter->isFrameDisplayed(engine::SpriteFrameCache::getInstance().spriteFrameByName(frameName)));
        ASSERT_EQ(letter->getChildrenCount(), 1u);
        auto* halo = dynamic_cast<engine::Sprite*>(letter->getChildren()[0]);
        ASSERT_NE(halo, nullptr);
        EXPECT_EQ(halo->getZOrder(), -1);
        EXPECT_TRUE(halo->isFrameDisplayed(engine::SpriteFrameCache::getInstance().spriteFrameByName("ui_halo.png")));
        EXPECT_FLOAT_EQ(halo->getPositionX(), letter->getContentSize().width * 0.5f);
        EXPECT_FLOAT_EQ(halo->getPositionY(), letter->getContentSize().height * 0.5f);
    }
    // The halo is read at two moments, 90 degrees after 60 frames and 180 after 120, so a turn
    // that stops or changes speed after the first second fails too.
    engine::Node* halo = mLetters[0]->getChildren()[0];
    runFrames(60);  // one second of turning
    EXPECT_NEAR(halo->getRotation(), 90.0f, 0.5f);
    runFrames(60);
    EXPECT_NEAR(halo->getRotation(), 180.0f, 0.5f);
}

TEST_F(BlixoLetterTest, UnknownLettersHaveNoFrame) {
    b2BodyDef def;
    for (char c : {'q', 'B', '\0'}) {
        // A refused create leaves the body with the caller, which is why the test destroys it
        // here. The capital 'B' shows that the match is case-sensitive.
        b2Body* body = mWorld->CreateBody(&def);
        EXPECT_EQ(BlixoLetter::create(c, body), nullptr) << static_cast<int>(c);
        mWorld->DestroyBody(body);
    }
}

TEST_F(BlixoLetterTest, NeitherSpinsNorFliesToTheMagnet) {
    BlixoLetter* letter = addLetter('x');
    engine::Node* hero = engine::Node::create();
    // The hero stands only 10 points away and the update lasts a full second, so a letter that
    // flew or spun as coins do would visibly change its position or frame entry.
    hero->setPosition(60.0f, 50.0f);
    mWorldNode->addChild(hero);
    letter->onAttracted(hero);
    EXPECT_FALSE(letter->isAttracted());
    letter->update(1.0f);
    EXPECT_EQ(letter->getFrameIndex(), 0);
    EXPECT_EQ(letter->getPosition(), engine::Vec2(50.0f, 50.0f));
    EXPECT_FALSE(letter->wasCaught());
    letter->onCaught();
    EXPECT_TRUE(letter->wasCaught()) << "a touch catches it";
}

TEST_F(BlixoLetterTest, CatchPostsTheLetterAndCreditsNothing) {
    testsupport::NotificationRecorder letters, coins;
    letters.watch("OnCatchBlixoLetter");
    coins.watch("OnCatchCoin");
    BlixoLetter* letter = addLetter('i');
    letter->onCaught();
    EXPECT_EQ(letters.count(), 1);
    EXPECT_EQ(letters.lastPayload(), letter);
    EXPECT_EQ(coins.count(), 0);
    EXPECT_EQ(CoinManager::getInstance()->getIngameCoinAmount(), 0);
    EXPECT_FALSE(BlixoLettersManager::getInstance()->hasLetter('i')) << "the run controller records it";
    EXPECT_FALSE(letter->hasFinished());
    // 16 frames are about 0.267 s, enough for the catch effect to reach scale 5 and opacity 0;
    // only then does the letter count as finished.
    runFrames(16);
    EXPECT_TRUE(letter->hasFinished());
    EXPECT_FLOAT_EQ(letter->getScale(), 5.0f);
    EXPECT_EQ(letter->getOpacity(), 0);
}

TEST_F(BlixoLetterTest, SoundEntryIsLettersOwnedCappedBelowTheLastEntry) {
    struct Case {
        const char* owned;
        int entries;
        const char* played;  // null: nothing
    };
    // The entry is the number of owned letters, capped at entries - 2. With "bli" and 4 entries, 3
    // is cut to 2; with "blixo" and 7 entries, 5 just fits. A single entry is played for a count
    // of 0, while a count of 1 plays nothing, as does an empty set.
    const Case cases[] = {
        {"", 6, "blixo_0.wav"}, {"bl", 6, "blixo_2.wav"}, {"bli", 4, "blixo_2.wav"}, {"blix", 4, "blixo_2.wav"},
        {"", 1, "blixo_0.wav"}, {"b", 1, nullptr},        {"bl", 0, nullptr},        {"blixo", 7, "blixo_5.wav"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("owned '") + c.owned + "', " + std::to_string(c.entries) + " entries");
        useCatalogue(c.entries);
        // The manager is shared by all the cases, so the letters of the previous one must go
        // before the count is built up again.
        BlixoLettersManager::getInstance()->reset();
        for (const char* l = c.owned; *l != '\0'; ++l) BlixoLettersManager::getInstance()->caughtLetter(*l);
        // The caught letter is 'o' in every case, even where 'o' is already owned: the count
        // selects the sound, not the character.
        addLetter('o')->onCaught();
        const std::vector<std::string> expected =
            c.played ? std::vector<std::string>{c.played} : std::vector<std::string>{};
        EXPECT_EQ(playedEffects(), expected);
    }
}
