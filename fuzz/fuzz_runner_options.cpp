// The runner's option parser: the input is the command line's words, separated by NUL bytes, checked
// against a table with every kind of option. What it accepts must read back within its table.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/runner/RunnerCommands.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::vector<runner::Option> options = {
        runner::Option::Positional("file", "FILE"),
        runner::Option::Number("seconds", "S", 0, 86400),
        runner::Option::WholeNumber("seed", "N", 0, 4294967295.0),
        runner::Option::Number("frame-time", "T", 0.0001, 1),
        runner::Option::WholeNumber("width", "W", 16, 8192),
        runner::Option::Text("scene", "PATH"),
        runner::Option::Text("out", "FILE.png", true),
        runner::Option::Flag("quiet"),
    };
    std::vector<std::string> words(1);
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0) {
            words.emplace_back();
        } else {
            words.back() += static_cast<char>(data[i]);
        }
    }
    std::string error;
    const auto parsed = runner::Arguments::Parse(words, options, error);
    if (!parsed) {
        if (error.empty()) std::abort();  // a refusal always says why
        return 0;
    }
    for (const runner::Option& option : options) {
        if (option.kind == runner::Option::Kind::Number || option.kind == runner::Option::Kind::WholeNumber) {
            const double value = parsed->Number(option.name, option.min);
            if (!(value >= option.min && value <= option.max)) std::abort();
        } else {
            (void)parsed->Text(option.name);
        }
        if (option.required && !parsed->Has(option.name)) std::abort();
    }
    return 0;
}
