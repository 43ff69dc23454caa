#include <gtest/gtest.h>

#include "foundation/Singleton.h"

namespace {

int gPlainAlive = 0;
int gCountedAlive = 0;

/// A plain service: deleted by release().
class PlainService : public Singleton<PlainService> {
public:
    int value = 0;

private:
    friend class Singleton<PlainService>;
    PlainService() { ++gPlainAlive; }
    ~PlainService() { --gPlainAlive; }
};

/// A service that is an engine object: release() drops the slot's reference.
class CountedService : public engine::Ref, public Singleton<CountedService> {
public:
    using Singleton<CountedService>::release;

private:
    friend class Singleton<CountedService>;
    CountedService() { ++gCountedAlive; }
    ~CountedService() override { --gCountedAlive; }
};

TEST(SingletonTest, GetInstanceCreatesOnceAndReleaseDestroysAndClears) {
    PlainService::release();
    EXPECT_EQ(gPlainAlive, 0);
    PlainService* first = PlainService::getInstance();
    first->value = 7;
    EXPECT_EQ(PlainService::getInstance(), first);
    EXPECT_EQ(gPlainAlive, 1);

    PlainService::release();
    EXPECT_EQ(gPlainAlive, 0);
    PlainService::release();
    EXPECT_EQ(gPlainAlive, 0);
    EXPECT_EQ(PlainService::getInstance()->value, 0) << "a fresh instance after release";
    PlainService::release();
}

TEST(SingletonTest, AnEngineObjectServiceIsReleasedNotDeletedWhileSomebodyHoldsIt) {
    CountedService* service = CountedService::getInstance();
    EXPECT_EQ(service->getReferenceCount(), 1u);
    {
        // A holder that counts through the engine (as the scheduler and actions do) takes and
        // drops a reference without touching the slot, although the class's own `release` is
        // the singleton's.
        engine::RefPtr<CountedService> holder(service);
        EXPECT_EQ(service->getReferenceCount(), 2u);
        CountedService::release();
        EXPECT_EQ(gCountedAlive, 1) << "the holder keeps it alive";
        EXPECT_NE(CountedService::getInstance(), service) << "the slot is free at once";
        EXPECT_EQ(gCountedAlive, 2);
    }
    EXPECT_EQ(gCountedAlive, 1) << "the holder's drop destroyed the old instance only";
    CountedService::release();
    EXPECT_EQ(gCountedAlive, 0);
}

}  // namespace
