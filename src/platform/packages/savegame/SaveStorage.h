#pragma once
// Where the save-game package keeps its texts, by path: files on a native system, the browser's key-value
// storage on the web (the web backend provides a KeyValueStore).

#include <memory>
#include <string>

namespace platform {

class SaveStorage {
public:
    virtual ~SaveStorage() = default;
    virtual bool Exists(const std::string& path) = 0;
    virtual bool Read(const std::string& path, std::string& text, std::string& error) = 0;
    // Replaces the whole text at once: whatever happens meanwhile, the path holds the old text or the new.
    virtual bool Write(const std::string& path, const std::string& text, std::string& error) = 0;
    // Keeps the text under a new path that held nothing, and frees `path`. Returns the new path, or "" with
    // `error` set.
    virtual std::string MoveAside(const std::string& path, const std::string& suffix, std::string& error) = 0;
};

// Files: written beside the target, flushed to the disk, then renamed over it. The folder is created
// when missing.
class FileSaveStorage final : public SaveStorage {
public:
    bool Exists(const std::string& path) override;
    bool Read(const std::string& path, std::string& text, std::string& error) override;
    bool Write(const std::string& path, const std::string& text, std::string& error) override;
    std::string MoveAside(const std::string& path, const std::string& suffix, std::string& error) override;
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

// Save texts as entries of a key-value store, keyed by their path string.
class KeyValueSaveStorage final : public SaveStorage {
public:
    explicit KeyValueSaveStorage(std::unique_ptr<KeyValueStore> store) : _store(std::move(store)) {}
    bool Exists(const std::string& path) override { return _store->Has(path); }
    bool Read(const std::string& path, std::string& text, std::string& error) override;
    bool Write(const std::string& path, const std::string& text, std::string& error) override;
    std::string MoveAside(const std::string& path, const std::string& suffix, std::string& error) override;

private:
    std::unique_ptr<KeyValueStore> _store;
};

}  // namespace platform
