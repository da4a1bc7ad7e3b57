#pragma once
// Something the hero (or an enemy) has gained: a weapon or a hero-parameter bonus, with a level.

#include <string>

namespace platform {
class GameObject;
}

namespace Core::Perk {

class IPerkData;

class IPerk {
public:
    virtual ~IPerk() = default;
    // Empty when the perk has no name.
    virtual const std::string& Name() const = 0;
    virtual int Level() const = 0;
    virtual int MaxLevel() const = 0;
    virtual const std::string& Icon() const = 0;
    // Hangs the perk's objects under `owner`.
    virtual void Setup(platform::GameObject& owner) = 0;
    // The perk's per-frame work (a weapon fires here).
    virtual void Iterate() = 0;
    // Applies a level.
    virtual void Upgrade(IPerkData& perkData) = 0;
    // The textual form for logs.
    virtual std::string ToString() const = 0;
};

}  // namespace Core::Perk
