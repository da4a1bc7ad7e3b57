#pragma once
// One level: its waves in play order, the road tiles it draws from, its road width, colours and light rig.
// The asset's name is the level's name in logs, the save record and analytics.

#include <vector>

#include "Configs/WaveSequence.h"
#include "gameplay/RoadTile.h"
#include "platform/assets/Asset.h"
#include "platform/core/Math.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/ObjRef.h"

namespace Configs {

class LevelConfig : public platform::Asset {
public:
    const std::vector<WaveSequence>& Waves() const { return _waves; }
    const std::vector<platform::ObjRef<RoadTile>>& RoadTiles() const { return _roadTiles; }
    float RoadWidth() const { return _roadWidth; }
    const platform::Color& CameraBackground() const { return _cameraBackground; }
    const platform::Color& FogColor() const { return _fogColor; }
    const platform::Color& SkyColor() const { return _skyColor; }
    const platform::Color& EquatorColor() const { return _equatorColor; }
    // The level's light rig; null when the level keeps the previous rig.
    platform::GameObject* LightsTemplate() const { return _lightsTemplate.get(); }

    template <class V>
    void Fields(V& v) {
        v("_waves", _waves);
        v("_roadTiles", _roadTiles);
        v("_roadWidth", _roadWidth);
        v("_cameraBackground", _cameraBackground);
        v("_fogColor", _fogColor);
        v("_skyColor", _skyColor);
        v("_equatorColor", _equatorColor);
        v("_lightsTemplate", _lightsTemplate);
    }

private:
    static constexpr platform::Color kDefaultColor{0.3f, 0.3f, 0.3f, 0.0f};

    std::vector<WaveSequence> _waves;
    std::vector<platform::ObjRef<RoadTile>> _roadTiles;
    float _roadWidth = 6.0f;
    platform::Color _cameraBackground = kDefaultColor;
    platform::Color _fogColor = kDefaultColor;
    platform::Color _skyColor = kDefaultColor;
    platform::Color _equatorColor = kDefaultColor;
    platform::ObjRef<platform::GameObject> _lightsTemplate;
};

}  // namespace Configs
