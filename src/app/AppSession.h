#pragma once
// What every entry point does first: register the game's types, load the content, open the start scene.

#include <string>
#include <vector>

namespace app {

struct StartResult {
    bool ok = false;
    std::vector<std::string> errors;  // load errors, one per problem
};

// Needs a current platform::Engine. Registers the game's types and the systems every entry point runs,
// and loads every file under `contentDir`.
StartResult LoadContent(const std::string& contentDir);
// The scene content/ProjectSettings.json starts with ("" with an error when it names none).
std::string StartScenePath(const std::string& contentDir, std::vector<std::string>& errors);
// Loads the scene at `path` (after LoadContent); an error names the scenes there are.
StartResult OpenScene(const std::string& contentDir, const std::string& path);

// LoadContent, then OpenScene with the start scene (or `sceneOverride` when not empty).
StartResult StartGame(const std::string& contentDir, const std::string& sceneOverride = {});

}  // namespace app
