#pragma once
// A fresh persistent data folder for one test, removed afterwards; the game's saves and analytics go there.

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/core/Application.h"

namespace game_test {

class TempDataDirectory {
public:
    TempDataDirectory() {
        static std::atomic<int> counter{0};
        _path = std::filesystem::temp_directory_path() /
                ("runner-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::remove_all(_path);
        std::filesystem::create_directories(_path);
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

private:
    std::filesystem::path _path;
};

}  // namespace game_test
