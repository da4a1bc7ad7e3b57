#pragma once
// Places (and for bullets aims) each new charge at the moment of the shot; built by a weapon
// description for one weapon object. The callback lives inside the initializer (a weapon's is a few
// references and numbers), so setting a weapon up again at a level-up costs no allocation.

#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

namespace Game::Weapon {

class ChargeController;

class ChargeInitializer {
public:
    // The most a callback may hold.
    static constexpr std::size_t kRoom = 64;

    ChargeInitializer() = default;
    template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, ChargeInitializer>>>
    explicit ChargeInitializer(F init) {
        static_assert(sizeof(F) <= kRoom && alignof(F) <= alignof(std::max_align_t),
                      "a charge initializer's callback must fit in its room");
        static_assert(std::is_invocable_v<const F&, ChargeController&>);
        ::new (static_cast<void*>(_storage)) F(std::move(init));
        _ops = &kOps<F>;
    }
    ChargeInitializer(const ChargeInitializer& other) { CopyFrom(other); }
    ChargeInitializer& operator=(const ChargeInitializer& other) {
        if (this != &other) {
            Clear();
            CopyFrom(other);
        }
        return *this;
    }
    ~ChargeInitializer() { Clear(); }

    void Init(ChargeController& charge) const {
        if (_ops) _ops->call(_storage, charge);
    }
    bool IsSet() const { return _ops != nullptr; }

private:
    struct Ops {
        void (*call)(const void* callback, ChargeController& charge);
        void (*copy)(void* to, const void* from);
        void (*destroy)(void* callback);
    };
    template <class F>
    static constexpr Ops kOps = {
        [](const void* callback, ChargeController& charge) { (*static_cast<const F*>(callback))(charge); },
        [](void* to, const void* from) { ::new (to) F(*static_cast<const F*>(from)); },
        [](void* callback) { static_cast<F*>(callback)->~F(); },
    };

    void CopyFrom(const ChargeInitializer& other) {
        if (!other._ops) return;
        other._ops->copy(_storage, other._storage);
        _ops = other._ops;
    }
    void Clear() {
        if (_ops) _ops->destroy(_storage);
        _ops = nullptr;
    }

    alignas(std::max_align_t) unsigned char _storage[kRoom];
    const Ops* _ops = nullptr;
};

}  // namespace Game::Weapon
