#include "gameplay/GameTypes.h"

#include "platform/assets/EngineTypes.h"

namespace Game {

void RegisterGameTypes() {
    platform::RegisterEngineTypes();
}

std::string StatusLine() { return {}; }

}  // namespace Game
