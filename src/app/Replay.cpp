/*
 * Turns runs into replay text and back, and computes the two fingerprints that tell whether
 * content and outcome match. Both hashes feed one running 64-bit state, so the order in which
 * values go in is part of the result. Reading a replay checks each part into a local copy before
 * the caller's object is touched. The saved progress is handled as raw text under a single record
 * name.
 */
#include "app/Replay.h"

#include <algorithm>
#include <cstring>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

#include "Game/SaveLoad/GameProgressManager.h"
#include "gameplay/Player.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/packages/savegame/SaveGame.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"

namespace app {
namespace {

using Json = nlohmann::ordered_json;

// FNV-1a, 64 bits.
class Hasher {
public:
    void Bytes(const void* data, std::size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) {
            _hash ^= p[i];
            _hash *= 0x100000001B3ull;
        }
    }
    void Text(std::string_view text) {
        Bytes(text.data(), text.size());
        Bytes("", 1);  // a terminator, so that "ab"+"c" differs from "a"+"bc"
    }
    // Hashes the value's bytes as they lie in memory, so the width of the type counts: the same
    // number as a 32-bit and as a 64-bit integer gives different hashes. Pass only types without
    // padding.
    template <class T>
    void Value(T value) {
        Bytes(&value, sizeof value);
    }
    // Compares floats by bit pattern, with no tolerance: even 0.0 and -0.0, which are equal as
    // numbers, hash differently.
    void Float(float value) {
        std::uint32_t bits = 0;
        std::memcpy(&bits, &value, sizeof bits);
        Value(bits);
    }
    std::string Hex() const {
        // Sixteen digits and the terminating zero; the padding keeps leading zeros, so the length
        // is fixed.
        char text[17];
        std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(_hash));
        return text;
    }

private:
    std::uint64_t _hash = 0xCBF29CE484222325ull;
};

// Walks the tree depth first, parent before children. An inactive object ends the walk of its
// branch, so nothing below it counts. Rotation and scale are not hashed directly; they show only
// where they move a child's world position.
void HashObject(Hasher& hash, const platform::Transform& transform) {
    const platform::GameObject& object = transform.gameObject();
    if (!object.activeInHierarchy()) return;
    hash.Text(object.name());
    const platform::Vector3 p = transform.position();
    hash.Float(p.x);
    hash.Float(p.y);
    hash.Float(p.z);
    for (const platform::Transform* child : transform.children())
        HashObject(hash, *child);
}

// These names are stored in replay text and matched again by KindOf, so renaming one makes replays
// that hold the old name unreadable.
const char* KindName(platform::InputEvent::Kind kind) {
    using K = platform::InputEvent::Kind;
    switch (kind) {
        case K::TouchDown: return "touch-down";
        case K::TouchMove: return "touch-move";
        case K::TouchUp: return "touch-up";
        case K::TouchCancel: return "touch-cancel";
        case K::MouseMove: return "mouse-move";
        case K::MouseButton: return "mouse-button";
        case K::Key: return "key";
        case K::ReleaseAll: return "release-all";
        case K::ScreenSize: return "screen-size";
    }
    return "?";
}

// Finds the kind by trying each value from 0 up to ScreenSize, which relies on the kinds being
// numbered without gaps and ScreenSize being the last. When no name fits, `kind` is left as it
// was.
bool KindOf(const std::string& name, platform::InputEvent::Kind& kind) {
    for (int k = 0; k <= static_cast<int>(platform::InputEvent::Kind::ScreenSize); ++k) {
        if (name == KindName(static_cast<platform::InputEvent::Kind>(k))) {
            kind = static_cast<platform::InputEvent::Kind>(k);
            return true;
        }
    }
    return false;
}

}  // namespace

std::string ContentHash(const std::string& contentDir) {
    namespace fs = std::filesystem;
    std::vector<fs::path> files;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(contentDir, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        if (it->is_regular_file(ec)) files.push_back(it->path());
    }
    // Directory iteration gives no fixed order; without sorting, the same folder could hash
    // differently from one machine to another.
    std::sort(files.begin(), files.end());
    Hasher hash;
    for (const fs::path& file : files) {
        // The path relative to the folder, with forward slashes, keeps the hash independent of
        // where the folder lies and of the platform's separator.
        hash.Text(fs::relative(file, contentDir, ec).generic_string());
        std::ifstream in(file, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        hash.Text(bytes);
    }
    return hash.Hex();
}

// Adding, dropping or reordering a value here changes every fingerprint, so the finalState of
// replays already recorded would no longer match. A missing player or progress manager simply adds
// nothing.
std::string StateHash(platform::Engine& engine) {
    Hasher hash;
    hash.Value(platform::Time::frameCount());
    hash.Float(platform::Time::time());
    for (const platform::Transform* root : engine.scene().roots())
        HashObject(hash, *root);
    if (const Player* player = engine.scene().FindObjectOfType<Player>()) {
        hash.Float(player->Hp01());
        hash.Float(player->Xp());
        hash.Value(player->Level());
    }
    if (const auto* progress = engine.scene().FindObjectOfType<Game::SaveLoad::GameProgressManager>()) {
        hash.Value(progress->CumulativeLevel());
        hash.Value(progress->LastWaveId());
    }
    // Reveals runs that drew random numbers differently even when nothing placed in the scene
    // shows it yet.
    hash.Value(platform::Random::Fingerprint());
    return hash.Hex();
}

std::string ToJson(const Replay& replay) {
    Json frames = Json::array();
    // Each pass takes the longest run of exactly equal times and steps past it: 0.5, 0.5, 0.25
    // becomes [[0.5,2],[0.25,1]]. A run is at least 1 long, so the loop always moves on.
    for (std::size_t i = 0; i < replay.frameTimes.size();) {
        std::size_t run = 1;
        while (i + run < replay.frameTimes.size() && replay.frameTimes[i + run] == replay.frameTimes[i])
            ++run;
        frames.push_back(Json::array({replay.frameTimes[i], run}));
        i += run;
    }
    Json input = Json::array();
    // The six places have no names in the text; FromJson reads them by index, so both sides must
    // keep the same order.
    for (const platform::InputEvent& e : replay.input.events)
        input.push_back(Json::array({e.frame, KindName(e.kind), e.a, e.b, e.position.x, e.position.y}));
    Json j = {{"type", "Replay"},           {"version", Replay::kVersion}, {"content", replay.contentHash},
              {"scene", replay.scene},      {"seed", replay.seed},         {"screen", {replay.screenWidth, replay.screenHeight}},
              {"bot", replay.bot},          {"startSave", replay.startSave}, {"frames", frames},
              {"input", input},             {"finalState", replay.finalState}};
    return j.dump() + "\n";
}

bool FromJson(const std::string& text, Replay& replay, std::string& error) {
    // With exceptions switched off, malformed text comes back as a discarded value, tested next.
    const Json j = Json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        error = "not a replay: the text is not a JSON object";
        return false;
    }
    if (j.value("type", "") != "Replay") {
        error = "not a replay: \"type\" is not \"Replay\"";
        return false;
    }
    if (!j.contains("version") || j["version"] != Replay::kVersion) {
        error = "a replay of another version (this game reads version " + std::to_string(Replay::kVersion) + ")";
        return false;
    }
    // In here at() and get() throw on a missing field or a wrong type, and the handler below turns
    // that into the error text. Everything goes into `r` first, so a failed read leaves the
    // caller's replay unchanged.
    try {
        Replay r;
        r.contentHash = j.at("content").get<std::string>();
        r.scene = j.at("scene").get<std::string>();
        r.seed = j.at("seed").get<std::uint32_t>();
        r.screenWidth = j.at("screen").at(0).get<int>();
        r.screenHeight = j.at("screen").at(1).get<int>();
        r.bot = j.at("bot").get<bool>();
        r.startSave = j.at("startSave").get<std::string>();
        r.finalState = j.at("finalState").get<std::string>();
        constexpr std::size_t kMaxFrames = 100'000'000;  // about 19 days at 60 frames a second
        for (const Json& run : j.at("frames")) {
            const float dt = run.at(0).get<float>();
            const std::size_t count = run.at(1).get<std::size_t>();
            // The negated range test also refuses NaN. The count is compared with the room left
            // instead of being added to the size, which could overflow: with 99,999,990 frames
            // stored, a run of 10 still fits and one of 11 is refused.
            if (!(dt >= 0.0f && dt <= 10.0f) || count == 0 || count > kMaxFrames - r.frameTimes.size()) {
                error = "field \"frames\": a frame time outside 0 to 10 s, or too many frames";
                return false;
            }
            r.frameTimes.insert(r.frameTimes.end(), count, dt);
        }
        int lastFrame = 0;
        for (const Json& e : j.at("input")) {
            platform::InputEvent event;
            event.frame = e.at(0).get<int>();
            if (!KindOf(e.at(1).get<std::string>(), event.kind)) {
                error = "field \"input\": unknown event \"" + e.at(1).get<std::string>() + "\"";
                return false;
            }
            event.a = e.at(2).get<int>();
            event.b = e.at(3).get<int>();
            event.position = {e.at(4).get<float>(), e.at(5).get<float>()};
            // Several events may share a frame, but none may go back. As lastFrame starts at 0, a
            // negative first frame is refused as well.
            if (event.frame < lastFrame) {
                error = "field \"input\": events out of frame order";
                return false;
            }
            lastFrame = event.frame;
            r.input.events.push_back(event);
        }
        replay = std::move(r);
    } catch (const Json::exception& e) {
        error = std::string("a field is missing or of the wrong type: ") + e.what();
        return false;
    }
    return true;
}

std::string ReadSavedProgress() {
    auto& storage = platform::SaveGame::Storage();
    const std::string path = platform::SaveGame::PathOf("RunnerProgress");
    std::string text, error;
    // A missing record and one that cannot be read both give the empty text; the storage's error
    // is dropped.
    if (!storage.Exists(path) || !storage.Read(path, platform::SaveGame::kMaxRecordBytes, text, error)) return {};
    return text;
}

// Uses the same record name as ReadSavedProgress, so text read there can be put back here
// unchanged.
bool WriteSavedProgress(const std::string& text, std::string& error) {
    return platform::SaveGame::Storage().Write(platform::SaveGame::PathOf("RunnerProgress"), text, error);
}

}  // namespace app
