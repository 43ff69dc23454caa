/*
 * Implements reference counting with deferred release. Autoreleasing leaves the count unchanged
 * and hands one reference to the process-wide pool, which releases it when cleared.
 */
#include "engine/base/Ref.h"

#include <algorithm>
#include <cassert>

namespace engine {

Ref::Ref() = default;

Ref::~Ref() = default;

void Ref::retain() {
    assert(mReferenceCount > 0 && "retain of a dead object");
    ++mReferenceCount;
}

void Ref::release() {
    assert(mReferenceCount > 0 && "release of a dead object");
    if (--mReferenceCount == 0) delete this;
}

Ref* Ref::autorelease() {
    AutoreleasePool::getInstance().addObject(this);
    return this;
}

AutoreleasePool& AutoreleasePool::getInstance() {
    static AutoreleasePool pool;
    return pool;
}

void AutoreleasePool::addObject(Ref* object) {
    // Nothing is retained here, so an object added twice is released twice and needs two
    // references to give.
    mObjects.push_back(object);
}

void AutoreleasePool::clear() {
    // Objects may autorelease others while they die; keep draining until nothing is left.
    while (!mObjects.empty()) {
        std::vector<Ref*> batch;
        // Emptying the list first keeps the loop valid when a destructor autoreleases more
        // objects; those wait for the next round.
        batch.swap(mObjects);
        for (Ref* object : batch) object->release();
    }
}

bool AutoreleasePool::contains(const Ref* object) const {
    return std::find(mObjects.begin(), mObjects.end(), object) != mObjects.end();
}

}  // namespace engine
