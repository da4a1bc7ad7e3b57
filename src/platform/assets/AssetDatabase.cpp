/*
 * Turns the texts of a content folder into assets held by path, in passes over one list of source
 * files: JSON is parsed, layer names are set, assets are created, pictures decoded, object trees
 * built, and only then are fields read. The late field pass is what lets a reference name an asset
 * or object from a file that sorts later. Problems are collected as messages instead of stopping
 * the load, so one bad file or field leaves the rest usable. The loader lives for a single load
 * and holds pointers into the source list, which therefore must neither grow nor go away while it
 * runs.
 */
#include "platform/assets/AssetDatabase.h"

#include <algorithm>
#include <deque>
#include <fstream>
#include <sstream>

#include "platform/assets/Documents.h"
#include "platform/assets/Fields.h"
#include "platform/assets/Texture.h"
#include "platform/core/Layers.h"

namespace platform {

// The object tree of one template or scene, searched when a reference names an object. A template
// has at most one root; roots stay empty when its "root" field was refused.
struct AssetDatabase::Document {
    Asset* asset = nullptr;
    bool isTemplate = false;
    std::vector<GameObject*> roots;
};

// A component already on its object whose fields are still to be read. The JSON and document are
// pointers into the source list and the loader's map, while the file name is a copy, because the
// loader's current file has moved on by the time the fields are read.
struct AssetDatabase::PendingFields {
    Component* component = nullptr;
    const Json* json = nullptr;
    std::string where;
    const Document* document = nullptr;
    std::string file;
};

namespace {

struct SourceFile {
    std::string path;     // "configs/GameConfig", or "ui/images/Card.png" for a picture
    std::string display;  // "content/configs/GameConfig.json"
    std::string text;     // JSON, or the bytes of a picture
    Json json;
    // Set once the text is an object with a string "type". Later passes clear it for a file that
    // is not to become an asset.
    bool parsed = false;
    bool picture = false;
};

// Pictures are PNG files; their asset path keeps the extension.
bool IsPicturePath(std::string_view path) {
    // The size test refuses a bare ".png" with no name before it. The comparison is
    // case-sensitive, so "Card.PNG" is not a picture.
    return path.size() > 4 && path.substr(path.size() - 4) == ".png";
}

// How deep objects may nest in a template or a scene. Real hierarchies (a ragdoll's skeleton) stay far
// below; the limit keeps loading fast and its recursion well inside the web build's small stack.
constexpr int kMaxObjectDepth = 100;

// Whole-number JSON that is a layer, 0 to 31.
bool IsLayerNumber(const Json& j) {
    // The order of the tests matters: a string or 3.5 stops at the first one, and the number is
    // converted only after its range has been tested. So 31 passes, while -1 and 32 do not.
    return j.is_number_integer() && detail::Fits<int>(j) && j.get<int>() >= 0 &&
           j.get<int>() < Layers::kCount;
}

}  // namespace

// The worker for one load, and also the context that field readers report errors to and resolve
// references through. Those calls carry no file or document, so each pass must set _file, and the
// field passes _document, before handing out a reader.
class AssetDatabase::Loader final : public ReadContext {
public:
    Loader(AssetDatabase& db, std::string folder) : _db(db), _folder(std::move(folder)) {}

    // Builds "file: where: message", or "file: message" when the place is empty. The file part is
    // whatever _file holds at that moment.
    void Error(const std::string& where, const std::string& message) override {
        _db._errors.push_back(_file + (where.empty() ? "" : ": " + where) + ": " + message);
    }

    GameObject* ResolveObject(std::string_view reference, std::string& error) override {
        // Splits "asset#inside" at the first '#'. "props/Crate#Lid" gives "props/Crate" and "Lid";
        // "props/Crate" has no '#', so it is all asset path with an empty inside; "#Lid" has an
        // empty asset path and means the document being read.
        const std::size_t hash = reference.find('#');
        const std::string_view assetPath = reference.substr(0, hash);
        const std::string_view inside =
            hash == std::string_view::npos ? std::string_view() : reference.substr(hash + 1);
        const Document* document = _document;
        if (!assetPath.empty()) {
            // Only documents built by this same load are searched. An asset that exists but is
            // neither a template nor a scene ends in the same error as a missing one.
            Asset* asset = _db.Find(assetPath);
            auto found = asset ? _documents.find(asset) : _documents.end();
            if (found == _documents.end()) {
                error = "no template or scene at " + detail::Quote(assetPath) + " (expected " + _folder +
                        "/" + std::string(assetPath) + ".json)";
                return nullptr;
            }
            // The map's elements keep their addresses when it grows, so keeping a pointer to one
            // is sound.
            document = &found->second;
        } else if (!document) {
            // _document is null while the fields of plain assets are read, so a reference starting
            // with '#' has nothing to search there.
            error = "a reference inside a document (" + detail::Quote(reference) +
                    ") only works in a template or a scene";
            return nullptr;
        }
        GameObject* object = FindInDocument(*document, inside);
        if (!object) {
            error =
                "no object at " + detail::Quote(reference) +
                (assetPath.empty() ? " in this " + std::string(document->isTemplate ? "template" : "scene")
                                   : "");
        }
        return object;
    }

    // Looks in the whole database, including assets from earlier loads. The message names the file
    // that would satisfy the reference, with ".json" added unless the path is a picture's.
    Asset* ResolveAsset(std::string_view path, std::string& error) override {
        Asset* asset = _db.Find(path);
        if (!asset)
            error = "no asset at " + detail::Quote(path) + " (expected " + _folder + "/" + std::string(path) +
                    (IsPicturePath(path) ? ")" : ".json)");
        return asset;
    }

    // The order of the passes is a rule. Layer names must be set before objects look them up,
    // assets must exist before their trees are built, and all trees must stand before any field is
    // read, since a field may refer to any of them.
    void Load(std::vector<SourceFile>& files) {
        Parse(files);
        ApplyLayers(files);
        CreateAssets(files);
        DecodePictures(files);
        BuildDocuments(files);
        ReadAssetFields(files);
        ReadComponentFields();
    }

private:
    // Paths start at different places in the two kinds of document. In a template they are
    // relative to the root and leave out its name, and an empty path is the root itself; in a
    // scene they begin with the name of a top object.
    static GameObject* FindInDocument(const Document& document, std::string_view path) {
        if (document.isTemplate) {
            GameObject* root = document.roots.empty() ? nullptr : document.roots.front();
            if (!root || path.empty()) return root;
            Transform* found = root->transform().Find(path);
            return found ? &found->gameObject() : nullptr;
        }
        const std::size_t slash = path.find('/');
        const std::string_view first = path.substr(0, slash);
        // "Arena/Gate" picks the root "Arena" and looks for "Gate" below it; "Arena" alone is the
        // root. The first root with the name decides: if the rest is not found under it, a later
        // root of the same name is not tried.
        for (GameObject* root : document.roots) {
            if (root->name() != first) continue;
            if (slash == std::string_view::npos) return root;
            Transform* found = root->transform().Find(path.substr(slash + 1));
            return found ? &found->gameObject() : nullptr;
        }
        return nullptr;
    }

    // Each failure is reported and skips only its own file, which keeps parsed false and so drops
    // out of the passes below.
    void Parse(std::vector<SourceFile>& files) {
        for (SourceFile& file : files) {
            if (file.picture) continue;
            _file = file.display;
            // A JSON text holds no NUL byte; one would silently end what the parser reads.
            if (const std::size_t nul = file.text.find('\0'); nul != std::string::npos) {
                Error("", "not valid JSON: a NUL byte at offset " + std::to_string(nul));
                continue;
            }
            try {
                file.json = Json::parse(file.text);
            } catch (const Json::exception& e) {  // syntax, and numbers past a double (out_of_range)
                std::string what = e.what();
                if (const std::size_t cut = what.find("] "); cut != std::string::npos)
                    what = what.substr(cut + 2);
                Error("", "not valid JSON: " + what);
                continue;
            }
            if (!file.json.is_object()) {
                Error("", "expected an object with a \"type\", found " + detail::Describe(file.json));
                continue;
            }
            // The later passes take "type" as a string without looking again, so this test must
            // stay ahead of them.
            auto type = file.json.find("type");
            if (type == file.json.end() || !type->is_string()) {
                Error("", "field \"type\": expected the name of an asset type, found " +
                              (type == file.json.end() ? std::string("nothing") : detail::Describe(*type)));
                continue;
            }
            file.parsed = true;
        }
    }

    // content/Layers.json: {"type": "Layers", "layers": {"Player": 8, "Enemy": 9}}
    void ApplyLayers(std::vector<SourceFile>& files) {
        for (SourceFile& file : files) {
            if (!file.parsed || file.json["type"] != "Layers") continue;
            _file = file.display;
            // Cleared before the contents are checked, so that a faulty layers file gets its own
            // errors and is not reported again as an unknown asset type.
            file.parsed = false;  // not an asset
            const Json& j = file.json;
            for (auto it = j.begin(); it != j.end(); ++it) {
                if (it.key() != "type" && it.key() != "layers")
                    Error("", "unknown field " + detail::Quote(it.key()));
            }
            auto layers = j.find("layers");
            if (layers == j.end() || !layers->is_object()) {
                Error("", "field \"layers\": expected an object of layer names to numbers, found " +
                              (layers == j.end() ? std::string("nothing") : detail::Describe(*layers)));
                continue;
            }
            // A bad entry is skipped by itself; the good ones around it still take effect.
            for (auto it = layers->begin(); it != layers->end(); ++it) {
                if (it.key().empty()) {
                    Error("", "field \"layers\": a layer name is empty");
                    continue;
                }
                if (!IsLayerNumber(*it)) {
                    Error("", "field \"layers." + it.key() + "\": expected a layer number 0 to 31, found " +
                                  detail::Describe(*it));
                    continue;
                }
                Layers::SetName(it->get<int>(), it.key());
            }
        }
    }

    void CreateAssets(std::vector<SourceFile>& files) {
        for (SourceFile& file : files) {
            if (!file.parsed) continue;
            _file = file.display;
            const std::string type = file.json["type"];
            std::unique_ptr<Asset> asset;
            if (type == "Template") {
                asset = std::make_unique<Template>();
            } else if (type == "Scene") {
                asset = std::make_unique<SceneAsset>();
            } else if (const AssetType* registered = AssetType::Find(type)) {
                asset = registered->create();
                _assetTypes[asset.get()] = registered;
            } else {
                Error("", "field \"type\": unknown asset type " + detail::Quote(type));
                file.parsed = false;
                continue;
            }
            // The first asset at a path keeps it, including one from an earlier load; the newcomer
            // is dropped with an error.
            if (_db._byPath.count(file.path)) {
                Error("", "a second asset at the path " + detail::Quote(file.path));
                file.parsed = false;
                continue;
            }
            asset->_path = file.path;
            // The name is what follows the last slash: in "configs/GameConfig" the slash is at 7,
            // so the name starts at 8, "GameConfig". A path without a slash is its own name.
            asset->_name =
                file.path.substr(file.path.rfind('/') == std::string::npos ? 0 : file.path.rfind('/') + 1);
            asset->_typeName = type;
            // Points into the caller's list, whose elements must not move until the load ends.
            _sources[asset.get()] = &file;
            _db._byPath[file.path] = asset.get();
            _db._assets.push_back(std::move(asset));
        }
    }

    // Every picture becomes a texture, decoded now; a file that does not decode is an error naming it and
    // leaves an empty texture behind, so what refers to it reports nothing more.
    void DecodePictures(std::vector<SourceFile>& files) {
        for (SourceFile& file : files) {
            if (!file.picture) continue;
            _file = file.display;
            if (_db._byPath.count(file.path)) {
                Error("", "a second asset at the path " + detail::Quote(file.path));
                continue;
            }
            auto texture = std::make_unique<Texture>();
            std::string error;
            // The picture's raw bytes travel in the text member. After a failure the texture is
            // still registered under its path below.
            if (!texture->Decode(file.text, error)) Error("", error);
            texture->_path = file.path;
            // Unlike a JSON asset, a picture keeps its extension in its name: "ui/images/Card.png"
            // is named "Card.png".
            texture->_name = file.path.substr(file.path.rfind('/') == std::string::npos ? 0 : file.path.rfind('/') + 1);
            texture->_typeName = "Texture";
            _db._byPath[file.path] = texture.get();
            _db._assets.push_back(std::move(texture));
        }
    }

    // Creates the objects and components of each template and scene, but leaves component fields
    // for later. Going in path order keeps creation order and messages the same from run to run.
    void BuildDocuments(std::vector<SourceFile>& files) {
        (void)files;
        for (auto& [asset, file] : _sourcesInOrder()) {
            const bool isTemplate = dynamic_cast<Template*>(asset) != nullptr;
            const bool isScene = dynamic_cast<SceneAsset*>(asset) != nullptr;
            if (!isTemplate && !isScene) continue;
            _file = file->display;
            // The entry is made before the contents are checked, so a reference to a document with
            // a bad root or list reports a missing object, not a missing file.
            Document& document = _documents[asset];
            document.asset = asset;
            document.isTemplate = isTemplate;
            const Json& j = file->json;
            for (auto it = j.begin(); it != j.end(); ++it) {
                const bool known = it.key() == "type" || it.key() == (isTemplate ? "root" : "objects");
                if (!known) Error("", "unknown field " + detail::Quote(it.key()));
            }
            if (isTemplate) {
                auto root = j.find("root");
                if (root == j.end() || !root->is_object()) {
                    Error("", "field \"root\": expected the template's root object, found " +
                                  (root == j.end() ? std::string("nothing") : detail::Describe(*root)));
                    continue;
                }
                // Cannot return null here, as the value was just found to be a JSON object.
                GameObject* object = BuildObject(*root, nullptr, {}, 1, document, "root");
                document.roots.push_back(object);
                static_cast<Template*>(asset)->_root = object;
            } else {
                auto objects = j.find("objects");
                if (objects == j.end() || !objects->is_array()) {
                    Error("", "field \"objects\": expected the scene's list of objects, found " +
                                  (objects == j.end() ? std::string("nothing") : detail::Describe(*objects)));
                    continue;
                }
                for (std::size_t i = 0; i < objects->size(); ++i) {
                    GameObject* object = BuildObject((*objects)[i], nullptr, {}, 1, document,
                                                     "objects[" + std::to_string(i) + "]");
                    // An entry that is not an object was already reported; the remaining ones are
                    // still built, and indexes in messages keep counting it.
                    if (!object) continue;
                    document.roots.push_back(object);
                    static_cast<SceneAsset*>(asset)->_roots.emplace_back(object);
                }
            }
        }
    }

    // `parentPath`: the names from the document's top object down to the parent, "A/B"; `depth`: this
    // object's level, 1 at the top.
    GameObject* BuildObject(const Json& j, Transform* parent, const std::string& parentPath, int depth,
                            Document& document, const std::string& where) {
        // Builds one object and, by recursion, everything below it. Null comes back only when the
        // JSON is not an object; other problems are reported and leave the object with defaults or
        // without the faulty part.
        if (!j.is_object()) {
            Error(where, "expected an object, found " + detail::Describe(j));
            return nullptr;
        }
        std::string name = "GameObject";
        bool active = true;
        Vector3 position{0.0f};
        Quaternion rotation = math::kIdentity;
        Vector3 scale{1.0f};
        // Messages about these fields use the caller's position, such as "objects[0]", because the
        // name is not known until they are read. Later ones use the path of names.
        FieldReader header(j, *this, where);
        header("name", name);
        header("active", active);
        header("position", position);
        header("rotation", rotation);
        header("scale", scale);
        // These keys are handled by hand below, so they are named here as known ones.
        header.Finish({"layer", "components", "children"});

        // Loaded objects are created in the engine's prototype scene, under the parent when there
        // is one.
        GameObject& object = _db.PrototypeScene().CreateObject(name, parent);
        const std::string path = parentPath.empty() ? name : parentPath + "/" + name;
        const std::string here = "object " + detail::Quote(path);
        object.SetActive(active);
        object.transform().SetLocalPosition(position);
        object.transform().SetLocalRotation(rotation);
        object.transform().SetLocalScale(scale);
        if (auto layer = j.find("layer"); layer != j.end()) ReadLayer(*layer, object, here);

        if (auto components = j.find("components"); components != j.end()) {
            if (!components->is_array()) {
                Error(here,
                      "field \"components\": expected an array, found " + detail::Describe(*components));
            } else {
                for (std::size_t i = 0; i < components->size(); ++i)
                    AddComponent((*components)[i], object, document, here, i);
            }
        }
        if (auto children = j.find("children"); children != j.end()) {
            if (!children->is_array()) {
                // The top object is level 1, so one at level 100 may exist but may not have
                // children. If it lists some, none of them are built; an empty list is accepted.
                Error(here, "field \"children\": expected an array, found " + detail::Describe(*children));
            } else if (!children->empty() && depth >= kMaxObjectDepth) {
                Error(here, "field \"children\": objects nest more than " + std::to_string(kMaxObjectDepth) +
                                " levels deep");
            } else {
                for (std::size_t i = 0; i < children->size(); ++i) {
                    // The result is not needed: a child is attached through the parent passed in,
                    // and a rejected one has already been reported.
                    BuildObject((*children)[i], &object.transform(), path, depth + 1, document,
                                here + " children[" + std::to_string(i) + "]");
                }
            }
        }
        return &object;
    }

    // Accepts a number or a name set by the layers pass. If neither fits, the object keeps the
    // layer it had and an error is logged.
    void ReadLayer(const Json& j, GameObject& object, const std::string& where) {
        if (IsLayerNumber(j)) {
            object.SetLayer(j.get<int>());
            return;
        }
        if (j.is_string()) {
            const int layer = Layers::NameToLayer(j.get<std::string>());
            if (layer >= 0) {
                object.SetLayer(layer);
                return;
            }
        }
        Error(where, "field \"layer\": expected a layer number 0 to 31 or a name from " + _folder +
                         "/Layers.json, found " + detail::Describe(j));
    }

    // Adds the component at once but only queues its fields, because they may refer to objects
    // that are not built yet.
    void AddComponent(const Json& j, GameObject& object, const Document& document, const std::string& where,
                      std::size_t index) {
        const std::string place = where + " components[" + std::to_string(index) + "]";
        if (!j.is_object()) {
            Error(place, "expected an object with a \"type\", found " + detail::Describe(j));
            return;
        }
        auto type = j.find("type");
        if (type == j.end() || !type->is_string()) {
            Error(place, "field \"type\": expected a component type name, found " +
                             (type == j.end() ? std::string("nothing") : detail::Describe(*type)));
            return;
        }
        const ComponentType* registered = ComponentType::Find(type->get<std::string>());
        // A type that is registered without a create function cannot be made from JSON and is
        // reported like an unknown one.
        if (!registered || !registered->create) {
            Error(place, "field \"type\": unknown component type " + detail::Quote(type->get<std::string>()));
            return;
        }
        Component& component = object.AddComponent(*registered);
        // Without the key, the component keeps its own default.
        if (auto enabled = j.find("enabled"); enabled != j.end()) {
            if (enabled->is_boolean()) {
                component.SetEnabledSelf(enabled->get<bool>());
            } else {
                Error(place,
                      "field \"enabled\": expected true or false, found " + detail::Describe(*enabled));
            }
        }
        // Keeps the address of this JSON, so the parsed sources must stay in place until the last
        // pass. The place is rewritten from a list index to the component's type name for the
        // messages about its fields.
        _pending.push_back({&component, &j, where + " " + registered->name, &document, _file});
    }

    void ReadAssetFields(std::vector<SourceFile>& files) {
        (void)files;
        for (auto& [asset, file] : _sourcesInOrder()) {
            auto type = _assetTypes.find(asset);
            if (type == _assetTypes.end()) continue;
            _file = file->display;
            // Plain assets have no object tree, so references within a document are refused while
            // they are read.
            _document = nullptr;
            FieldReader reader(file->json, *this, "");
            type->second->read(*asset, reader);
            reader.Finish({"type"});
        }
    }

    void ReadComponentFields() {
        // Runs in the order the components were queued: by document path, then each object's
        // components before those of its children. _file and _document are restored for each one,
        // so '#' references search the document the component came from.
        for (const PendingFields& pending : _pending) {
            _file = pending.file;
            _document = pending.document;
            FieldReader reader(*pending.json, *this, pending.where);
            const ComponentType* type = pending.component->componentType();
            if (type && type->read) type->read(*pending.component, reader);
            // Both keys were used when the component was added, so the reader is told of them
            // here.
            reader.Finish({"type", "enabled"});
        }
        _document = nullptr;
    }

    // The map is keyed by address, so its own order could change between runs. Sorting by path
    // gives a fixed one, with no ties because two assets of one load cannot share a path.
    std::vector<std::pair<Asset*, const SourceFile*>> _sourcesInOrder() const {
        std::vector<std::pair<Asset*, const SourceFile*>> ordered(_sources.begin(), _sources.end());
        std::sort(ordered.begin(), ordered.end(),
                  [](const auto& a, const auto& b) { return a.second->path < b.second->path; });
        return ordered;
    }

    AssetDatabase& _db;
    std::string _folder;  // how file names begin in messages: "content"
    // The file now being worked on, as messages show it.
    std::string _file;
    // The document that '#' references search; null when there is none.
    const Document* _document = nullptr;
    std::unordered_map<Asset*, const SourceFile*> _sources;
    std::unordered_map<Asset*, const AssetType*> _assetTypes;
    // Must keep its elements at fixed addresses as it grows, because queued components point at
    // them.
    std::unordered_map<const Asset*, Document> _documents;
    std::vector<PendingFields> _pending;
};

// The database belongs to the current engine as a system and is created the first time it is asked
// for.
AssetDatabase& AssetDatabase::Current() {
    Engine& engine = Engine::Current();
    if (auto* db = engine.FindSystem<AssetDatabase>()) return *db;
    return engine.AddSystem<AssetDatabase>();
}

Scene& AssetDatabase::PrototypeScene() {
    return Engine::Current().prototypes();
}

bool AssetDatabase::LoadDirectory(const std::filesystem::path& contentDir) {
    namespace fs = std::filesystem;
    // With an error code passed in, a folder that cannot be examined is reported like a missing
    // one instead of throwing.
    std::error_code ec;
    if (!fs::is_directory(contentDir, ec)) {
        _errors.push_back(contentDir.generic_string() + ": the content folder does not exist");
        return false;
    }
    std::vector<fs::path> found;
    for (auto it = fs::recursive_directory_iterator(contentDir, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        // Extensions are compared exactly, in lower case; other files are ignored.
        if (it->is_regular_file() && (it->path().extension() == ".json" || it->path().extension() == ".png"))
            found.push_back(it->path());
    }
    // A directory lists its files in no fixed order. Sorting decides which file comes first, and
    // so the order of messages, the same way each time.
    std::sort(found.begin(), found.end());
    std::vector<std::pair<std::string, std::string>> texts;
    // A path ending in a slash has an empty last part, so the name is taken one level up: both
    // "game/content" and "game/content/" give "content".
    const std::string folder = contentDir.filename().empty()
                                   ? contentDir.parent_path().filename().generic_string()
                                   : contentDir.filename().generic_string();
    for (const fs::path& file : found) {
        // Binary mode keeps picture bytes unchanged on platforms that translate line ends.
        std::ifstream in(file, std::ios::binary);
        std::stringstream buffer;
        buffer << in.rdbuf();
        std::string relative = fs::relative(file, contentDir).generic_string();
        // Drops the five characters of ".json": "configs/GameConfig.json" becomes
        // "configs/GameConfig". Pictures keep theirs.
        if (file.extension() == ".json") relative = relative.substr(0, relative.size() - 5);
        texts.emplace_back(relative, buffer.str());
    }
    return LoadTexts(texts, folder);
}

bool AssetDatabase::LoadTexts(const std::vector<std::pair<std::string, std::string>>& files,
                              const std::string& folder) {
    // The result speaks for this call alone: errors from earlier loads do not make it false. A
    // false result does not undo anything, and the assets that did load stay in the database.
    const std::size_t errorsBefore = _errors.size();
    std::vector<SourceFile> sources;
    sources.reserve(files.size());
    for (const auto& [path, text] : files) {
        SourceFile& source = sources.emplace_back();
        source.path = path;
        source.picture = IsPicturePath(path);
        source.display = folder + "/" + path + (source.picture ? "" : ".json");
        source.text = text;
    }
    // Made only after the list is complete, because it keeps pointers to the elements. Declared
    // after the list, it is also destroyed before it.
    Loader loader(*this, folder);
    loader.Load(sources);
    // The JSON of components is read by now; the sources may go.
    return _errors.size() == errorsBefore;
}

// Needs the exact path, without ".json" for JSON assets and with ".png" for pictures. Null when
// nothing is there.
Asset* AssetDatabase::Find(std::string_view path) const {
    auto it = _byPath.find(std::string(path));
    return it == _byPath.end() ? nullptr : it->second;
}

// A full path is tried before a bare name, so "scenes/Arena" and "Arena" can both find the same
// scene. If several scenes share the name, the first one listed is returned.
SceneAsset* AssetDatabase::FindScene(std::string_view pathOrName) const {
    if (auto* scene = Find<SceneAsset>(pathOrName)) return scene;
    for (SceneAsset* scene : FindAll<SceneAsset>()) {
        if (scene->name() == pathOrName) return scene;
    }
    return nullptr;
}

}  // namespace platform
