// One content file, loaded with every asset and component type of the game registered.

#include <cstddef>
#include <cstdint>
#include <string>

#include "gameplay/GameTypes.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/core/Layers.h"
#include "platform/core/Log.h"
#include "platform/scene/Engine.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    platform::Log::SetConsoleEnabled(false);
    platform::Layers::ResetNames();
    platform::Engine engine;
    Game::RegisterGameTypes();
    const std::string text(reinterpret_cast<const char*>(data), size);
    platform::AssetDatabase::Current().LoadTexts({{"configs/Fuzzed", text}});
    return 0;
}
