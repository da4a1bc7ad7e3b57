/*
 * Runs one owner's perks each frame and applies a chosen upgrade to them. The name decides the
 * path: a match is upgraded in place, otherwise the factory makes a perk, which is set up under
 * its parent before it joins the list. Events are raised before and after either path, the closing
 * one only once the change is made.
 */
#include "Core/Perk/PerksHolder.h"

#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"

namespace Core::Perk {

IPerk* PerksHolder::FindPerkByName(const std::string& perkName) const {
    if (!_perks) {
        platform::Log::Error("_perks is null!", this);
        return nullptr;
    }
    for (const auto& perk : *_perks) {
        if (!perk) continue;
        if (perk->Name().empty()) {
            platform::Log::Error("perk name is null! " + perk->ToString(), this);
            continue;
        }
        if (perk->Name() == perkName) return perk.get();
    }
    return nullptr;
}

// Unlike FindPerkByName, this logs nothing for a missing list or an unnamed perk.
bool PerksHolder::Contains(const std::string& perkName) const {
    if (!_perks) return false;
    for (const auto& perk : *_perks) {
        if (perk && !perk->Name().empty() && perk->Name() == perkName) return true;
    }
    return false;
}

int PerksHolder::GetLevelByName(const std::string& perkName) const {
    const IPerk* perk = FindPerkByName(perkName);
    return perk ? perk->Level() : 0;
}

bool PerksHolder::IsPerkOnMaxLevel(const std::string& perkName) const {
    const IPerk* perk = FindPerkByName(perkName);
    return perk && perk->Level() >= perk->MaxLevel();
}

void PerksHolder::HandleUpgrade(const PerkUpgrade& perkUpgrade) {
    if (!perkUpgrade.data) {
        platform::Log::Error("Perk upgrade \"" + perkUpgrade.name + "\" has no level data", this);
        return;
    }
    IPerkData& data = *perkUpgrade.data;
    if (IPerk* perk = FindPerkByName(perkUpgrade.name)) {
        BeforeUpgrade.Raise(data);
        perkUpgrade.Upgrade(*perk);
        Upgraded.Raise(data);
        return;
    }
    // Raised before the parent is read, so a listener can still set it on the data.
    BeforeCreate.Raise(data);
    platform::GameObject* parent = data.Parent();
    if (!parent) parent = &gameObject();
    std::shared_ptr<IPerk> created = perkUpgrade.Create();
    if (!created) {
        platform::Log::Error("Perk upgrade \"" + perkUpgrade.name + "\" has no factory to create it", this);
        return;
    }
    created->Setup(*parent);
    if (!_perks) _perks = std::make_shared<PerkList>();
    _perks->push_back(created);
    Created.Raise(*created);
}

void PerksHolder::ResetPerks() {
    // Emptied in place, so whoever kept the list from GetPerks sees it empty too.
    if (_perks) _perks->clear();
}

void PerksHolder::IterateAllPerks() {
    if (!_perks) return;
    // By index: a perk's work may add perks (never remove them) while we go.
    for (std::size_t i = 0; i < _perks->size(); ++i) {
        // The copied pointer keeps the perk alive through Iterate even if an added perk makes the
        // vector reallocate.
        if (std::shared_ptr<IPerk> perk = (*_perks)[i]) perk->Iterate();
    }
}

}  // namespace Core::Perk
