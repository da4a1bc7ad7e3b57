#pragma once
// The headless runner's commands. Each command is one function; main.cpp lists them.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace runner {

// Options as given on the command line: `--name value` pairs and bare `--flag`s.
class Arguments {
public:
    // Parses argv after the command name. Unknown options are errors the command reports.
    static std::optional<Arguments> Parse(const std::vector<std::string>& words,
                                          const std::vector<std::string>& flags, std::string& error);
    bool Has(const std::string& name) const { return _values.count(name) > 0; }
    std::string Text(const std::string& name, const std::string& fallback = {}) const;
    // Numbers; an unparsable value is reported through `error` and gives the fallback.
    double Number(const std::string& name, double fallback, std::string& error) const;
    const std::map<std::string, std::string>& values() const { return _values; }

private:
    std::map<std::string, std::string> _values;
};

struct Command {
    std::string name;
    std::string usage;                 // "sim --seconds N [--seed S] [--frame-time T]"
    std::string summary;               // one line for --help
    std::vector<std::string> options;  // accepted option names, without "--"
    std::vector<std::string> flags;    // options that take no value
    std::function<int(const Arguments&)> run;
};

// Options every command accepts: where the content and the saved data live.
const std::vector<std::string>& CommonOptions();

// The content folder: --content, else $RUNNER_CONTENT_DIR, else the source tree's content/.
std::string ContentDirectory(const Arguments& args);
// The saved-data folder: --data-dir, else $RUNNER_DATA_DIR, else $XDG_DATA_HOME/runner, else
// ~/.local/share/runner.
std::string DataDirectory(const Arguments& args);

Command SimCommand();
Command ResetProgressCommand();
Command PlayCommand();        // desktop window (native builds)
Command ScreenshotCommand();  // offscreen frame to PNG (native builds)

}  // namespace runner
