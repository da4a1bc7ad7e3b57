#pragma once
// A fresh persistent data folder for one test, removed afterwards; the game's saves and analytics go there.

#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

#include "platform/core/Application.h"

namespace game_test {

class TempDataDirectory {
public:
    TempDataDirectory() {
        _path = MakeUniqueFolder("runner-test");
        platform::Application::SetPersistentDataPath(_path.string());
    }
    ~TempDataDirectory() {
        platform::Application::SetPersistentDataPath({});
        std::error_code ec;
        std::filesystem::remove_all(_path, ec);
    }
    TempDataDirectory(const TempDataDirectory&) = delete;
    TempDataDirectory& operator=(const TempDataDirectory&) = delete;

    const std::filesystem::path& path() const { return _path; }
    std::filesystem::path operator/(const std::string& name) const { return _path / name; }

    static std::string Read(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    static void Write(const std::filesystem::path& file, const std::string& text) {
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

}  // namespace game_test
