#pragma once
// Runs the built runner (or a shell line that calls it) as a new user would, in a folder of its own with a
// home of its own, and collects what it printed. Native only.

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace runner::testing {

namespace fs = std::filesystem;

struct Output {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// A scratch folder that is also $HOME, so the player's real saved data is never touched.
class Sandbox {
public:
    Sandbox() {
        std::string pattern = (fs::temp_directory_path() / "runner-test-XXXXXX").string();
        _path = mkdtemp(pattern.data()) ? fs::path(pattern) : fs::path();
        fs::create_directories(_path / "home");
    }
    ~Sandbox() {
        std::error_code ec;
        fs::remove_all(_path, ec);
    }
    const fs::path& path() const { return _path; }
    fs::path home() const { return _path / "home"; }
    fs::path savedData() const { return home() / ".local/share/runner"; }

    // The folder of the runner built beside these tests (<build>/tests -> <build>/src/app).
    static fs::path RunnerFolder() {
        return fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "src" / "app";
    }

    // Runs `line` with bash in the sandbox, with the runner on PATH and a home of its own; `prefix` (such
    // as "timeout 5") goes before the shell.
    Output Run(const std::string& line, const std::string& prefix = {}) const {
        const fs::path script = _path / "line.sh", out = _path / "out.txt", err = _path / "err.txt";
        std::ofstream(script) << line << "\n";
        const std::string command =
            "cd '" + _path.string() + "' && env -u RUNNER_DATA_DIR -u XDG_DATA_HOME " +
            "-u RUNNER_CONTENT_DIR HOME='" + home().string() + "' PATH='" + RunnerFolder().string() + ":" +
            std::getenv("PATH") + "' ASAN_OPTIONS=detect_leaks=0 " + prefix +
            " bash line.sh > out.txt 2> err.txt";
        const int status = std::system(command.c_str());
        Output result;
        result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        result.out = Read(out);
        result.err = Read(err);
        return result;
    }

    static std::string Read(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

private:
    fs::path _path;
};

}  // namespace runner::testing
