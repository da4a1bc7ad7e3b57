#pragma once
// Where the save-game package keeps its texts, by path: files on a native system, the browser's key-value
// storage on the web (the web backend provides a KeyValueStore).

#include <cstddef>
#include <map>
#include <memory>
#include <string>

namespace platform {

class SaveStorage {
public:
    virtual ~SaveStorage() = default;
    // Something is stored under the path (on a file system: a file, or anything else that is in the way).
    virtual bool Exists(const std::string& path) = 0;
    // Fails, without reading it, for a text longer than `maxBytes`, and for anything that is not a text.
    virtual bool Read(const std::string& path, std::size_t maxBytes, std::string& text,
                      std::string& error) = 0;
    // Replaces the whole text at once: whatever happens meanwhile, the path holds the old text or the new.
    virtual bool Write(const std::string& path, const std::string& text, std::string& error) = 0;
    // Makes this process the only writer of `path` for as long as it runs. False, with `error` saying why,
    // when another process holds it. Claiming again what this process holds succeeds.
    virtual bool Claim(const std::string& path, std::string& error) = 0;
    // Keeps the text under a new path that held nothing, and frees `path`. Returns the new path, or "" with
    // `error` set.
    virtual std::string MoveAside(const std::string& path, const std::string& suffix, std::string& error) = 0;
};

// Files: written beside the target under a name no other writer uses, flushed to the disk, then renamed
// over it. The folder is created when missing. A claim is an exclusive lock on the file's folder, which
// the system lets go when the process ends, however it ends; claiming also clears the half-written texts
// that killed writers left beside the file.
class FileSaveStorage final : public SaveStorage {
public:
    ~FileSaveStorage() override;
    bool Exists(const std::string& path) override;
    bool Read(const std::string& path, std::size_t maxBytes, std::string& text, std::string& error) override;
    bool Write(const std::string& path, const std::string& text, std::string& error) override;
    bool Claim(const std::string& path, std::string& error) override;
    std::string MoveAside(const std::string& path, const std::string& suffix, std::string& error) override;

private:
    std::map<std::string, int> _claimedFolders;  // folder → descriptor holding its lock
};

// A string-to-string store such as the browser's local storage.
class KeyValueStore {
public:
    virtual ~KeyValueStore() = default;
    virtual bool Has(const std::string& key) = 0;
    virtual std::string Get(const std::string& key) = 0;
    virtual bool Set(const std::string& key, const std::string& value) = 0;
    virtual void Remove(const std::string& key) = 0;
};

// Save texts as entries of a key-value store, keyed by their path string. The store belongs to one game
// (a browser page), so claims always succeed.
class KeyValueSaveStorage final : public SaveStorage {
public:
    explicit KeyValueSaveStorage(std::unique_ptr<KeyValueStore> store) : _store(std::move(store)) {}
    bool Exists(const std::string& path) override { return _store->Has(path); }
    bool Read(const std::string& path, std::size_t maxBytes, std::string& text, std::string& error) override;
    bool Write(const std::string& path, const std::string& text, std::string& error) override;
    bool Claim(const std::string&, std::string&) override { return true; }
    std::string MoveAside(const std::string& path, const std::string& suffix, std::string& error) override;

private:
    std::unique_ptr<KeyValueStore> _store;
};

}  // namespace platform
