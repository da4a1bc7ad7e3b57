// A whole content folder: the input is its files, each introduced by a line "@@ path" (the path without
// ".json"; a picture's keeps ".png"), as scripts/fuzz writes the real content/ for a seed. A folder that
// loads has its start scene opened and played for a few frames.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/AppSession.h"
#include "app/demo/DemoTypes.h"
#include "gameplay/GameTypes.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/assets/Documents.h"
#include "platform/assets/SceneManager.h"
#include "platform/core/Layers.h"
#include "platform/core/Log.h"
#include "platform/physics/Physics.h"
#include "platform/scene/Engine.h"

namespace {

// Text before the first "@@ " line belongs to no file and is ignored.
std::vector<std::pair<std::string, std::string>> Files(std::string_view input) {
    std::vector<std::pair<std::string, std::string>> files;
    std::size_t marker = input.substr(0, 3) == "@@ " ? 0 : input.find("\n@@ ");
    while (marker != std::string_view::npos) {
        const std::size_t nameStart = marker + (input[marker] == '\n' ? 4 : 3);
        const std::size_t nameEnd = input.find('\n', nameStart);
        if (nameEnd == std::string_view::npos) {
            files.emplace_back(std::string(input.substr(nameStart)), std::string());
            break;
        }
        const std::size_t next = input.find("\n@@ ", nameEnd);
        const std::size_t textEnd = next == std::string_view::npos ? input.size() : next;
        files.emplace_back(std::string(input.substr(nameStart, nameEnd - nameStart)),
                           std::string(input.substr(nameEnd + 1, textEnd - nameEnd - 1)));
        marker = next;
    }
    return files;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    platform::Log::SetConsoleEnabled(false);
    platform::Layers::ResetNames();
    platform::Engine engine;
    Game::RegisterGameTypes();
    app::RegisterDemoTypes();
    platform::Physics::World();
    platform::AssetDatabase& db = platform::AssetDatabase::Current();
    if (!db.LoadTexts(Files(std::string_view(reinterpret_cast<const char*>(data), size)))) return 0;
    auto* settings = db.Find<platform::ProjectSettings>("ProjectSettings");
    if (!settings || !settings->startScene) return 0;
    if (!platform::SceneManager::LoadSceneNow(settings->startScene->path())) return 0;
    for (int frame = 0; frame < 3; ++frame)
        engine.Frame(1.0f / 30.0f);
    return 0;
}
