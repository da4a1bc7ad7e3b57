#include <algorithm>
#include <cstdlib>

#include "app/runner/RunnerCommands.h"

namespace runner {

std::optional<Arguments> Arguments::Parse(const std::vector<std::string>& words,
                                          const std::vector<std::string>& flags, std::string& error) {
    Arguments args;
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string& word = words[i];
        if (word.rfind("--", 0) != 0 || word.size() == 2) {
            error = "unexpected argument \"" + word + "\"";
            return std::nullopt;
        }
        std::string name = word.substr(2);
        std::string value;
        if (const std::size_t eq = name.find('='); eq != std::string::npos) {
            value = name.substr(eq + 1);
            name = name.substr(0, eq);
        } else if (std::find(flags.begin(), flags.end(), name) == flags.end()) {
            if (i + 1 >= words.size()) {
                error = "option --" + name + " needs a value";
                return std::nullopt;
            }
            value = words[++i];
        }
        args._values[name] = value;
    }
    return args;
}

std::string Arguments::Text(const std::string& name, const std::string& fallback) const {
    auto it = _values.find(name);
    return it == _values.end() ? fallback : it->second;
}

double Arguments::Number(const std::string& name, double fallback, std::string& error) const {
    auto it = _values.find(name);
    if (it == _values.end()) return fallback;
    char* end = nullptr;
    const double value = std::strtod(it->second.c_str(), &end);
    if (it->second.empty() || *end != '\0') {
        error = "option --" + name + " expects a number, got \"" + it->second + "\"";
        return fallback;
    }
    return value;
}

const std::vector<std::string>& CommonOptions() {
    static const std::vector<std::string> options{"content", "data-dir"};
    return options;
}

std::string ContentDirectory(const Arguments& args) {
    if (args.Has("content")) return args.Text("content");
    if (const char* env = std::getenv("RUNNER_CONTENT_DIR"); env && *env) return env;
    return RUNNER_CONTENT_DIR;
}

}  // namespace runner
