/*
 * Writes a level's counts into the panel's texts and rebuilds its row of perk icons; widgets that
 * are not set are skipped.
 */
#include "Game/GameStats/GameStatsDisplayer.h"

#include <cstdint>
#include <string>
#include <vector>

#include "Core/Perk/IPerk.h"
#include "Game/UI/IconSet.h"
#include "Game/UiStarLevelIndicator.h"
#include "platform/assets/Instantiate.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"

namespace Game::GameStats {
namespace {

// count × 100 ÷ shots, truncated; computed wide so that huge counts cannot overflow.
std::string Percent(int count, int shots) {
    // Needs a shot count other than 0, which Display provides. 2 of 3 shots give 200 / 3, shown as
    // 66%.
    return std::to_string(static_cast<std::int64_t>(count) * 100 / shots) + "%";
}

}  // namespace

void GameStatsDisplayer::Display(const GameStatsData& data) {
    if (_kills) _kills->text = std::to_string(data.killCount);
    // A level without shots divides by 1, so no hits show as 0%.
    const int shots = data.totalShotCount == 0 ? 1 : data.totalShotCount;
    if (_accuracyPercent) _accuracyPercent->text = Percent(data.hitShotsCount, shots);
    if (_headshotPercent) _headshotPercent->text = Percent(data.headshotCount, shots);
    FillPerkIcons(data.playerPerks.get());
}

void GameStatsDisplayer::FillPerkIcons(const Core::Perk::PerkList* perks) {
    if (!_iconListParent) return;
    const std::vector<platform::Transform*> children = _iconListParent->children();
    // Old icons go first, even when there are no perks to show, so a repeated Display does not add
    // a second row.
    for (platform::Transform* child : children)
        platform::Destroy(child->gameObject());
    const platform::Image* iconTemplate = _iconTemplate.get();
    if (!perks || !iconTemplate) return;
    for (const auto& perk : *perks) {
        if (!perk) continue;
        platform::Image& icon = platform::Instantiate(*iconTemplate, _iconListParent.get());
        icon.sprite = UI::IconSet::SpriteFor(perk->Icon());
        // Stars are optional on the template; the maximum is set up before the level is shown.
        if (auto* stars = icon.GetComponent<UiStarLevelIndicator>()) {
            stars->Setup(perk->MaxLevel());
            stars->SetLevel(perk->Level());
        }
    }
}

}  // namespace Game::GameStats
