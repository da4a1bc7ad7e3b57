#include "gameplay/GameTypes.h"

namespace Game {

void RegisterGameTypes() {}

}  // namespace Game
