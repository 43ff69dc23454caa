#pragma once

#include <type_traits>
#include <utility>

#include "engine/base/Ref.h"

/// The one idiom of the game's services: a class `T` derives from `Singleton<T>`, keeps its
/// constructor and destructor private and names `Singleton<T>` its friend. Then
/// `T::getInstance()` creates the one instance on first use and keeps it in the static
/// `mInstance`; `T::release()` clears `mInstance` first and then destroys the instance, so a
/// later `getInstance()` creates a fresh one. Frame-loop thread only.
///
/// A service that is also an engine object (derives from `engine::Ref`, because it observes
/// notifications or is a scheduler target) is not deleted: `release()` drops the one reference
/// the slot holds, and the object dies when the last holder (the scheduler, an action) lets go.
/// In such a class the name `release` is found in both bases, so the class says which one it
/// means: `using Singleton<T>::release;` makes `T::release()` the singleton's. From then on the
/// engine's own reference drop is reached only through the base, `engine::Ref::release`, which is
/// what the engine's holders (`engine::RefPtr`, the autorelease pool, the scheduler) call;
/// nothing in the game drops a reference to a service by hand.
template <class T>
class Singleton {
public:
    /// The instance, created on first use.
    static T* getInstance() {
        if (!mInstance) mInstance = new T();
        return mInstance;
    }

    /// Destroys the instance (an engine object: drops the slot's reference) and clears
    /// `mInstance`; nothing happens when there is none.
    static void release() {
        T* instance = std::exchange(mInstance, nullptr);
        if (!instance) return;
        if constexpr (std::is_base_of_v<engine::Ref, T>)
            static_cast<engine::Ref*>(instance)->release();
        else
            delete instance;
    }

    Singleton(const Singleton&) = delete;
    Singleton& operator=(const Singleton&) = delete;

protected:
    Singleton() = default;
    ~Singleton() = default;

    /// The live instance, or null.
    static inline T* mInstance = nullptr;
};
