#pragma once
// What every entry point does first: register the game's types, load the content, open the start scene.

#include <string>
#include <vector>

namespace app {

struct StartResult {
    bool ok = false;
    std::vector<std::string> errors;  // load errors, one per problem
};

// Needs a current platform::Engine. Loads every file under `contentDir` and loads the scene named by
// content/ProjectSettings.json (or `sceneOverride` when not empty).
StartResult StartGame(const std::string& contentDir, const std::string& sceneOverride = {});

}  // namespace app
