#pragma once
// The scene's singletons: the first instance to register is the one `Instance()` returns; a later one
// logs the class's own error text and stays unregistered. The registration ends with the instance.

#include <string>

#include "platform/core/Log.h"
#include "platform/scene/ObjRef.h"

namespace platform {

template <class T>
class Singleton {
public:
    static T* Instance() { return Slot().get(); }
    static bool HasInstance() { return Instance() != nullptr; }

    // Call from the instance's Awake. Returns false (after logging `errorText`) when another instance
    // is registered already.
    static bool Register(T& instance, const std::string& errorText) {
        if (T* current = Instance(); current && current != &instance) {
            Log::Error(errorText, &instance);
            return false;
        }
        Slot() = ObjRef<T>(&instance);
        return true;
    }
    static void Unregister(T& instance) {
        if (Instance() == &instance) Slot() = nullptr;
    }

private:
    static ObjRef<T>& Slot() {
        static ObjRef<T> slot;
        return slot;
    }
};

}  // namespace platform
