#pragma once
// Deterministic replays: what a run needs to be played again exactly (the content it ran on, the
// scene, the random seed, the saved progress it started from, every frame's real length and the raw
// input fed before each frame) and a fingerprint of where it ended. The headless runner and the web
// page write them; `runner replay` plays one back and compares the fingerprints.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/input/InputRecording.h"

namespace platform {
class Engine;
}

namespace app {

struct Replay {
    static constexpr int kVersion = 1;

    std::string contentHash;  // ContentHash of the content folder
    std::string scene;        // the scene played ("" = the start scene)
    std::uint32_t seed = 0;
    int screenWidth = 1080, screenHeight = 1920;
    bool bot = false;       // the runner's bot played along (it is deterministic, so it plays again)
    std::string startSave;  // the saved progress's text when the run began ("" = none)
    std::vector<float> frameTimes;
    platform::InputRecording input;
    std::string finalState;  // StateHash after the last frame
};

// A hash of every file under the folder (paths and bytes, in path order), as 16 hex digits.
std::string ContentHash(const std::string& contentDir);
// A hash of the live game: frame count and game time, every active object's name and world placement
// (hero, enemies, charges, orbs, road), the hero's health, experience and level, the saved progress's
// level and wave, and the random generator's state; 16 hex digits.
std::string StateHash(platform::Engine& engine);

// The replay as JSON text (frame times run-length coded), and back. Reading fails with `error`
// naming what is wrong: not JSON, another version, a field missing or of the wrong type.
std::string ToJson(const Replay& replay);
bool FromJson(const std::string& text, Replay& replay, std::string& error);

// The saved progress record's stored text, and putting one back (for the start of a replay).
std::string ReadSavedProgress();
bool WriteSavedProgress(const std::string& text, std::string& error);

}  // namespace app
