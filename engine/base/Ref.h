#pragma once

#include <cstddef>
#include <utility>
#include <vector>

namespace engine {

/// Base of every engine object: intrusive reference counting with an autorelease pool.
/// A new object starts with one reference owned by its creator. Factories (`create`, `scene`,
/// `node`, ...) hand that reference to the pool with `autorelease()`, so the object dies at the
/// end of the frame unless somebody retained it (a parent, an action, a cache, a queue).
class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    /// Takes one more reference.
    void retain();
    /// Drops one reference; the object is deleted when the last one goes.
    void release();
    /// Hands one reference to the current autorelease pool, which drops it when drained.
    Ref* autorelease();
    /// The number of references held, the pool's included.
    unsigned getReferenceCount() const { return mReferenceCount; }

protected:
    Ref();

private:
    unsigned mReferenceCount = 1;
};

/// The pool of objects whose reference is dropped at the end of the frame (the director drains
/// it after drawing). Tests may drain it by hand.
class AutoreleasePool {
public:
    /// The process-wide pool.
    static AutoreleasePool& getInstance();

    /// Takes over one reference of `object`, released at the next clear().
    void addObject(Ref* object);
    /// Releases every pooled reference, in the order they were added. Objects autoreleased while
    /// draining are released in the same call.
    void clear();
    /// True while `object` has a pending pooled reference.
    bool contains(const Ref* object) const;
    /// Pending pooled references.
    std::size_t size() const { return mObjects.size(); }

private:
    std::vector<Ref*> mObjects;
};

/// A retaining pointer for engine objects held outside the scene graph.
template <class T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(T* object) : mObject(object) {  // NOLINT(google-explicit-constructor)
        if (mObject) asRef()->retain();
    }
    RefPtr(const RefPtr& other) : RefPtr(other.mObject) {}
    RefPtr(RefPtr&& other) noexcept : mObject(std::exchange(other.mObject, nullptr)) {}
    ~RefPtr() {
        if (mObject) asRef()->release();
    }
    RefPtr& operator=(RefPtr other) noexcept {
        std::swap(mObject, other.mObject);
        return *this;
    }

    /// The object held, or null.
    T* get() const { return mObject; }
    T* operator->() const { return mObject; }
    T& operator*() const { return *mObject; }
    explicit operator bool() const { return mObject != nullptr; }
    bool operator==(const T* other) const { return mObject == other; }
    bool operator!=(const T* other) const { return mObject != other; }
    /// Releases the object and holds nothing.
    void reset() { *this = RefPtr(); }

private:
    /// The counting goes through the base, so that a class whose own `release` means something
    /// else (a static one, say) is still counted as an engine object.
    Ref* asRef() const { return static_cast<Ref*>(mObject); }

    T* mObject = nullptr;
};

/// Builds a `T` and sets it up with `initialise(object)`: autoreleased when that returns true,
/// deleted (and null returned) when it returns false. The engine's factories (`create`) are
/// written with it.
template <class T, class Initialise>
T* createAutoreleasedWith(Initialise&& initialise) {
    T* object = new T();
    if (initialise(*object)) {
        object->autorelease();
        return object;
    }
    delete object;
    return nullptr;
}

/// The same with `init(args...)` as the set-up.
template <class T, class... Args>
T* createAutoreleased(Args&&... args) {
    return createAutoreleasedWith<T>([&](T& object) { return object.init(std::forward<Args>(args)...); });
}

}  // namespace engine
