#pragma once
// Loading scenes: a scene asset is copied into the live scene; a reload (at the end of the frame)
// destroys every live object first and copies the asset again.

#include <string>
#include <string_view>

namespace platform {

class SceneManager {
public:
    // Replaces the live scene now (start-up). False, with an error logged, when there is no such scene.
    static bool LoadSceneNow(std::string_view pathOrName);
    // Replaces the live scene at the end of this frame.
    static bool LoadScene(std::string_view pathOrName);
    // The name of the active scene ("" before any was loaded).
    static const std::string& ActiveSceneName();
};

}  // namespace platform
