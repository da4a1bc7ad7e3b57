#pragma once
// The content of the game: every JSON file under content/, loaded at start-up and checked whole, and every
// PNG picture, decoded into a Texture found by its path with the extension ("ui/images/Card.png").
// Assets are found by path ("configs/GameConfig") or by type; templates and scenes are object trees kept
// in the engine's prototype scene. A bad file is a load error naming the file, the place and the field,
// what was expected and what was found; unknown keys, wrong types and missing references all count.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/assets/Asset.h"
#include "platform/scene/Engine.h"

namespace platform {

class SceneAsset;
class Template;

class AssetDatabase final : public EngineSystem {
public:
    // The database of the current engine (created on first use).
    static AssetDatabase& Current();

    // Loads every *.json and *.png under `contentDir`. Returns false when any file had an error; errors() lists them.
    bool LoadDirectory(const std::filesystem::path& contentDir);
    // Loads documents given as (path, JSON text) pairs, as if they were files; what tests use. A path that
    // ends in ".png" holds the bytes of a picture instead.
    bool LoadTexts(const std::vector<std::pair<std::string, std::string>>& files,
                   const std::string& folder = "content");

    const std::vector<std::string>& errors() const { return _errors; }

    Asset* Find(std::string_view path) const;
    template <class T>
    T* Find(std::string_view path) const {
        return dynamic_cast<T*>(Find(path));
    }
    // Calls visit(T&) on every asset of type T, in load order, making no list.
    template <class T, class Visit>
    void ForEach(Visit&& visit) const {
        for (const auto& asset : _assets) {
            if (auto* t = dynamic_cast<T*>(asset.get())) visit(*t);
        }
    }
    template <class T>
    std::vector<T*> FindAll() const {
        std::vector<T*> found;
        for (const auto& asset : _assets) {
            if (auto* t = dynamic_cast<T*>(asset.get())) found.push_back(t);
        }
        return found;
    }
    // A scene by path or by name.
    SceneAsset* FindScene(std::string_view pathOrName) const;

private:
    static Scene& PrototypeScene();
    struct Document;
    struct PendingFields;
    class Loader;

    std::vector<std::unique_ptr<Asset>> _assets;
    std::unordered_map<std::string, Asset*> _byPath;
    std::vector<std::string> _errors;
};

}  // namespace platform
