// The headless runner: plays, checks and manages the game without a window.

#include <stdlib.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "app/runner/RunnerCommands.h"
#include "platform/core/Application.h"

namespace {

// The order here is the order the help lists them in. The lookup in main takes the first name that
// matches, so of two commands with one name the later could never run.
std::vector<runner::Command> Commands() {
    return {
        runner::SimCommand(),        runner::ResetProgressCommand(), runner::PlayCommand(),
        runner::ScreenshotCommand(), runner::FpsReportCommand(),     runner::ReplayCommand(),
        runner::CheckConfigCommand(), runner::BalanceCommand(),
    };
}

// One command: its usage, what it does and the range of each number it takes.
void PrintCommand(const runner::Command& command) {
    std::printf("  runner %s\n      %s\n", command.Usage().c_str(), command.summary.c_str());
    for (const runner::Option& option : command.options) {
        // Options of the other kinds have no range to show and get no line here.
        if (option.kind == runner::Option::Kind::Number || option.kind == runner::Option::Kind::WholeNumber)
            std::printf("      --%s %s: %s\n", option.name.c_str(), option.placeholder.c_str(),
                        option.Expected().c_str());
    }
}

void PrintHelp(const std::vector<runner::Command>& commands) {
    std::puts("usage: runner COMMAND [OPTIONS]   (runner COMMAND --help shows one)\n\ncommands:");
    for (const auto& c : commands)
        PrintCommand(c);
    std::puts(
        "\noptions of every command:\n"
        "  --content DIR   the content folder (default: the game's content/)\n"
        "  --data-dir DIR  the saved-data folder (default: $RUNNER_DATA_DIR, else $XDG_DATA_HOME/runner, "
        "else\n"
        "                  ~/.local/share/runner); sim, screenshot and play --frames use a fresh folder,\n"
        "                  removed at exit, unless one is named");
}

// A fresh saved-data folder for a tool's run, removed when the run ends.
class FreshDataFolder {
public:
    // Call it once per object: a second success would overwrite _path, and the first folder would
    // stay on disk.
    bool Create(std::string& error) {
        std::error_code ec;
        std::string pattern = (std::filesystem::temp_directory_path(ec) / "runner-data-XXXXXX").string();
        // mkdtemp creates the folder and writes its real name over the X's in pattern. ec is
        // tested first because a failed lookup gives an empty path, and the folder would then be
        // made in the working directory.
        if (ec || !mkdtemp(pattern.data())) {
            error = "cannot make a fresh saved-data folder in the temporary folder; name one with --data-dir";
            return false;
        }
        _path = pattern;
        return true;
    }
    // An empty _path means Create never succeeded, so there is nothing to remove. The error_code
    // overload reports a failed removal in ec, where an exception leaving a destructor would end
    // the program.
    ~FreshDataFolder() {
        std::error_code ec;
        if (!_path.empty()) std::filesystem::remove_all(_path, ec);
    }
    const std::string& path() const { return _path; }

private:
    std::string _path;
};

}  // namespace

// Returns 2 for a usage mistake, 1 when the fresh folder cannot be made, 0 after help that was
// asked for, and otherwise whatever the command's run returns.
int main(int argc, char** argv) {
    const std::vector<runner::Command> commands = Commands();
    std::vector<std::string> words(argv + 1, argv + argc);
    // The empty test comes first because the others read words[0]. A bare call prints the same
    // help but returns 2, so a script that forgot the command sees a failure.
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
    // Looked for before parsing, so help appears even when the other options are wrong.
    if (std::find(words.begin() + 1, words.end(), "--help") != words.end()) {
        PrintCommand(*command);
        return 0;
    }
    // A copy, since the command list is const; the common options are added for parsing only.
    std::vector<runner::Option> options = command->options;
    const auto& common = runner::CommonOptions();
    options.insert(options.end(), common.begin(), common.end());
    std::string error;
    const auto args = runner::Arguments::Parse({words.begin() + 1, words.end()}, options, error);
    if (!args) {
        std::fprintf(stderr, "runner %s: %s\nusage: runner %s\n", command->name.c_str(), error.c_str(),
                     command->Usage().c_str());
        return 2;
    }

    // Declared outside the branches so that it lives until run has returned; its destructor then
    // removes the folder. A command that ended the process with exit() would leave the folder
    // behind.
    FreshDataFolder fresh;
    std::string dataDirectory = runner::DataDirectory(*args);
    // usesFreshData may be unset, which counts as no; it is tested before it is called.
    const bool toolRun = command->usesFreshData && command->usesFreshData(*args);
    // A folder the user named wins over a fresh one and is not removed. The notices go to stderr,
    // apart from what a command prints to stdout.
    if (toolRun && runner::DataDirectoryGiven(*args)) {
        if (!command->writesNoData)
            std::fprintf(stderr, "runner %s: saved data goes to %s\n", command->name.c_str(),
                         dataDirectory.c_str());
    } else if (toolRun) {
        if (!fresh.Create(error)) {
            std::fprintf(stderr, "runner %s: %s\n", command->name.c_str(), error.c_str());
            return 1;
        }
        dataDirectory = fresh.path();
        if (!command->writesNoData)
            std::fprintf(stderr,
                         "runner %s: saved data goes to a fresh folder, %s, removed at exit (--data-dir DIR "
                         "keeps it)\n",
                         command->name.c_str(), dataDirectory.c_str());
    }
    // Has to come before run, so that the command finds its saved data in the folder chosen above.
    platform::Application::SetPersistentDataPath(dataDirectory);
    return command->run(*args);
}
