// The save reader: whatever text lies where the progress is saved. The first byte picks the layer the rest
// goes in at: the file as written (encrypted), the Base64 text under the cipher, or the JSON record itself.
// A record that loads must save and load back unchanged.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>

#include "Game/SaveLoad/GameProgressSerializer.h"
#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/packages/savegame/Base64.h"
#include "platform/packages/savegame/SaveGame.h"
#include "platform/packages/savegame/SaveStorage.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"

namespace {

class MemoryStore final : public platform::KeyValueStore {
public:
    std::map<std::string, std::string> entries;
    bool Has(const std::string& key) override { return entries.count(key) > 0; }
    std::string Get(const std::string& key) override { return entries[key]; }
    bool Set(const std::string& key, const std::string& value) override {
        entries[key] = value;
        return true;
    }
    void Remove(const std::string& key) override { entries.erase(key); }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    platform::Log::SetConsoleEnabled(false);
    platform::Application::SetPersistentDataPath("/fuzz");
    auto owned = std::make_unique<MemoryStore>();
    MemoryStore& store = *owned;
    platform::SaveGame::SetStorage(std::make_unique<platform::KeyValueSaveStorage>(std::move(owned)));

    const int layer = data[0] % 3;
    std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    if (layer == 2) text = platform::Base64::Encode(text);
    const std::string path = platform::SaveGame::PathOf("RunnerProgress");
    store.entries[path] = text;

    platform::Engine engine;
    auto& serializer =
        engine.scene().CreateObject("Progress").AddComponent<Game::SaveLoad::GameProgressSerializer>();
    platform::SaveGame::SetEncrypt(layer == 0);
    const Game::SaveLoad::GameProgress loaded = serializer.Load();
    if (store.entries.count(path)) {  // read as a record, not kept aside
        serializer.Save(loaded);
        if (serializer.Load() != loaded) std::abort();
    }
    platform::SaveGame::SetStorage(nullptr);
    return 0;
}
