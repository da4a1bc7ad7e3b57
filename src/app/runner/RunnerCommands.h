#pragma once
// The headless runner's commands. Each command is one function with a table of the options it takes;
// main.cpp lists the commands.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace runner {

// One option of a command, as `--name VALUE` (or `--name=VALUE`), or a bare `--name` for a flag; a
// positional one is a plain word in its place (`fps-report FILE`).
struct Option {
    enum class Kind { Flag, Text, Number, WholeNumber, Positional };

    std::string name;  // without "--"
    Kind kind = Kind::Text;
    std::string placeholder;  // "S", "FILE.png", "DIR": how --help shows the value
    bool required = false;
    double min = 0.0;  // numbers: the accepted range
    double max = 0.0;

    static Option Flag(std::string name);
    static Option Text(std::string name, std::string placeholder, bool required = false);
    static Option Number(std::string name, std::string placeholder, double min, double max);
    static Option WholeNumber(std::string name, std::string placeholder, double min, double max);
    // Required; words that do not start with "--" fill the positional options in their order.
    static Option Positional(std::string name, std::string placeholder);

    // "a number from 0 to 86400", "a whole number from 16 to 8192".
    std::string Expected() const;
};

// Options as given on the command line, checked against a command's table: unknown options, missing or
// empty values, numbers that are not plain decimals or lie outside their range, repeated and missing
// required options are errors that name the option (and its range).
class Arguments {
public:
    static std::optional<Arguments> Parse(const std::vector<std::string>& words,
                                          const std::vector<Option>& options, std::string& error);

    bool Has(const std::string& name) const { return _values.count(name) > 0; }
    std::string Text(const std::string& name, const std::string& fallback = {}) const;
    // A number option's value (already checked by Parse), or `fallback` when it was not given.
    double Number(const std::string& name, double fallback) const;

private:
    std::map<std::string, std::string> _values;
};

struct Command {
    std::string name;
    std::string summary;          // one line for --help
    std::vector<Option> options;  // besides CommonOptions()
    std::function<int(const Arguments&)> run;
    // True when this run is a tool's run (a simulation, a picture) that must not touch the player's
    // saved data: it gets a fresh folder unless --data-dir or $RUNNER_DATA_DIR names one.
    std::function<bool(const Arguments&)> usesFreshData;
    // True for a run that writes nothing in its fresh folder (a check): the folder goes unmentioned.
    bool writesNoData = false;

    // "sim [--seconds S] [--seed N] ...", from the table.
    std::string Usage() const;
};

// Options every command accepts: where the content and the saved data live.
const std::vector<Option>& CommonOptions();

// The content folder: --content, else $RUNNER_CONTENT_DIR, else the source tree's content/.
std::string ContentDirectory(const Arguments& args);
// The player's saved-data folder: --data-dir, else $RUNNER_DATA_DIR, else $XDG_DATA_HOME/runner, else
// ~/.local/share/runner.
std::string DataDirectory(const Arguments& args);
// True when --data-dir or $RUNNER_DATA_DIR names the folder.
bool DataDirectoryGiven(const Arguments& args);

Command SimCommand();
Command ResetProgressCommand();
Command PlayCommand();        // desktop window (native builds)
Command ScreenshotCommand();  // offscreen frame to PNG (native builds)
Command FpsReportCommand();   // frame-rate figures per level from an analytics log
Command ReplayCommand();      // a recorded run played again
Command CheckConfigCommand();  // the game configuration check of the content
Command BalanceCommand();      // seeded bot runs and a report of them for designers

}  // namespace runner
