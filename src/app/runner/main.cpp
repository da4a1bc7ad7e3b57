// The headless runner: plays, checks and manages the game without a window.

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "app/runner/RunnerCommands.h"
#include "platform/core/Application.h"

namespace {

std::vector<runner::Command> Commands() {
    return {
        runner::SimCommand(),
        runner::ResetProgressCommand(),
        runner::PlayCommand(),
        runner::ScreenshotCommand(),
    };
}

void PrintHelp(const std::vector<runner::Command>& commands) {
    std::puts("usage: runner COMMAND [OPTIONS]\n\ncommands:");
    for (const auto& c : commands)
        std::printf("  runner %s\n      %s\n", c.usage.c_str(), c.summary.c_str());
    std::puts(
        "\noptions of every command:\n  --content DIR   the content folder (default: the game's content/)\n  "
        "--data-dir DIR  the saved-data folder (default: $RUNNER_DATA_DIR, else $XDG_DATA_HOME/runner, else "
        "~/.local/share/runner)");
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<runner::Command> commands = Commands();
    std::vector<std::string> words(argv + 1, argv + argc);
    if (words.empty() || words[0] == "--help" || words[0] == "-h" || words[0] == "help") {
        PrintHelp(commands);
        return words.empty() ? 2 : 0;
    }
    const auto command =
        std::find_if(commands.begin(), commands.end(), [&](const auto& c) { return c.name == words[0]; });
    if (command == commands.end()) {
        std::fprintf(stderr, "runner: unknown command \"%s\" (runner --help lists them)\n", words[0].c_str());
        return 2;
    }
    std::string error;
    auto args = runner::Arguments::Parse({words.begin() + 1, words.end()}, command->flags, error);
    if (args) {
        if (args->Has("data-dir") && args->Text("data-dir").empty()) error = "--data-dir needs a folder";
        for (const auto& [name, value] : args->values()) {
            const auto& common = runner::CommonOptions();
            const bool known = std::count(command->options.begin(), command->options.end(), name) ||
                               std::count(command->flags.begin(), command->flags.end(), name) ||
                               std::count(common.begin(), common.end(), name);
            if (!known) {
                error = "unknown option --" + name;
                break;
            }
            if ((name == "content" || name == "scene") && value.empty())
                error = "--" + name + " needs a value";
        }
    }
    if (!args || !error.empty()) {
        std::fprintf(stderr, "runner %s: %s\nusage: runner %s\n", command->name.c_str(), error.c_str(),
                     command->usage.c_str());
        return 2;
    }
    platform::Application::SetPersistentDataPath(runner::DataDirectory(*args));
    return command->run(*args);
}
