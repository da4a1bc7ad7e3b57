#pragma once
// One level of a perk as a content asset. Name, title, level, maximum level and parent are filled at
// run time (by the perk set and by whoever creates a perk from it) and shared by every user of the asset.
// The name is the perk's id (what the hero's perks are found by); the title is what a player reads.

#include <string>

#include "Core/Perk/IPerkData.h"
#include "platform/assets/Asset.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/ObjRef.h"

namespace Core::Perk {

class PerkConfig : public platform::Asset, public IPerkData {
public:
    const std::string& Name() const override { return _name; }
    const std::string& Title() const override { return _title.empty() ? _name : _title; }
    const std::string& Description() const override { return _description; }
    const std::string& Icon() const override { return _icon; }
    int Level() const override { return _level; }
    int MaxLevel() const override { return _maxLevel; }
    platform::GameObject* Parent() const override { return _parent.get(); }
    std::string ToString() const override { return platform::Object::ToString(); }

    void SetName(std::string name) { _name = std::move(name); }
    void SetTitle(std::string title) { _title = std::move(title); }
    void SetLevel(int level) { _level = level; }
    void SetMaxLevel(int maxLevel) { _maxLevel = maxLevel; }
    virtual void SetParent(platform::GameObject* parent) { _parent = parent; }

    template <class V>
    void Fields(V& v) {
        v("_description", _description);
        v("_icon", _icon);
        // Normally given by the perk set; authored only for a level that belongs to no set.
        v("_name", _name);
        v("_title", _title);
    }

protected:
    PerkConfig() = default;

private:
    std::string _description;
    std::string _icon;
    std::string _name;
    std::string _title;
    int _level = 0;
    int _maxLevel = 0;
    platform::ObjRef<platform::GameObject> _parent;
};

}  // namespace Core::Perk
