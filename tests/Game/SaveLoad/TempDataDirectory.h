#pragma once
// Folders of a test's own: a plain one, and one that is the game's persistent data folder while it lives.

#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

#include "platform/core/Application.h"

namespace game_test {

// A new empty folder of one test's own (scripts, pictures, a content folder), removed with everything in
// it afterwards.
class TempFolder {
public:
    explicit TempFolder(const std::string& prefix) : _path(MakeUniqueFolder(prefix)) {}
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(_path, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return _path; }
    std::filesystem::path operator/(const std::string& name) const { return _path / name; }

    // Writes `bytes` to the file at `relative` inside, with the folders on its way; returns the file.
    std::filesystem::path Write(const std::string& relative, const std::string& bytes) const {
        const std::filesystem::path file = _path / relative;
        std::filesystem::create_directories(file.parent_path());
        WriteFile(file, bytes);
        return file;
    }
    std::string Read(const std::string& relative) const { return ReadFile(_path / relative); }

    static std::string ReadFile(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    static void WriteFile(const std::filesystem::path& file, const std::string& text) {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out << text;
    }

    // A new empty folder under the temporary folder whose name no other test process can hold: in the browser
    // build every process has the same pid and they share the machine's /tmp, so pid-based names collided.
    static std::filesystem::path MakeUniqueFolder(const std::string& prefix) {
        std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
        if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a folder " + pattern);
        return pattern;
    }

private:
    std::filesystem::path _path;
};

// A fresh persistent data folder for one test, removed afterwards; the game's saves and analytics go there.
class TempDataDirectory {
public:
    TempDataDirectory() { platform::Application::SetPersistentDataPath(_folder.path().string()); }
    ~TempDataDirectory() { platform::Application::SetPersistentDataPath({}); }
    TempDataDirectory(const TempDataDirectory&) = delete;
    TempDataDirectory& operator=(const TempDataDirectory&) = delete;

    const std::filesystem::path& path() const { return _folder.path(); }
    std::filesystem::path operator/(const std::string& name) const { return _folder / name; }

    static std::string Read(const std::filesystem::path& file) { return TempFolder::ReadFile(file); }
    static void Write(const std::filesystem::path& file, const std::string& text) {
        TempFolder::WriteFile(file, text);
    }
    static std::filesystem::path MakeUniqueFolder(const std::string& prefix) {
        return TempFolder::MakeUniqueFolder(prefix);
    }

private:
    TempFolder _folder{"runner-test"};
};

}  // namespace game_test
