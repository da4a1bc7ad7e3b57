#pragma once
// One level of a perk as offered at a level-up: name, texts, icon, level, and where a perk made from
// it is created.

#include <string>

namespace platform {
class GameObject;
}

namespace Core::Perk {

class IPerkData {
public:
    virtual ~IPerkData() = default;
    // Empty when the perk has no name.
    virtual const std::string& Name() const = 0;
    // The words a player reads on the level-up card; the name when the perk has no title of its own.
    virtual const std::string& Title() const { return Name(); }
    virtual const std::string& Description() const = 0;
    virtual const std::string& Icon() const = 0;  // picture name
    virtual int Level() const = 0;
    virtual int MaxLevel() const = 0;
    // The object under which the next perk made from this level is created; none for the owner itself.
    virtual platform::GameObject* Parent() const = 0;
    // The textual form for logs.
    virtual std::string ToString() const = 0;
};

}  // namespace Core::Perk
