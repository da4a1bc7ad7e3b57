/*
 * Settles the data folder by falling through a fixed order: the option, RUNNER_DATA_DIR, the XDG
 * folder, the home folder, then a relative name. An empty variable counts as unset.
 */
#include <cstdlib>
#include <string>

#include "app/runner/RunnerCommands.h"

namespace runner {

// True just for the two sources DataDirectory tries first, so change both together.
bool DataDirectoryGiven(const Arguments& args) {
    if (args.Has("data-dir")) return true;
    const char* env = std::getenv("RUNNER_DATA_DIR");
    return env && *env;
}

std::string DataDirectory(const Arguments& args) {
    if (args.Has("data-dir")) return args.Text("data-dir");
    if (const char* env = std::getenv("RUNNER_DATA_DIR"); env && *env) return env;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/runner";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.local/share/runner";
    return "runner-data";  // no home at all: beside the working folder
}

}  // namespace runner
