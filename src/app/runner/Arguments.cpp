/*
 * Parses command-line words against a list of option descriptions and answers questions about the
 * result. The Option builders describe what a command takes, and Arguments::Parse checks the words
 * against that and stores the accepted values as text. The typed getters convert only when asked,
 * relying on the checks made in Parse. The same descriptions also supply the usage line and the
 * wording of the errors.
 */
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <regex>

#include "app/runner/RunnerCommands.h"

namespace runner {
namespace {

// Plain decimals only: no hexadecimal, no "nan" or "inf", nothing after the digits.
bool ParseDecimal(const std::string& text, bool whole, double& value) {
    // Takes forms such as "5.", ".5" and "-1e3". The whole-number pattern below allows neither a
    // minus sign nor an exponent, so "-1" and "1e3" fail there.
    static const std::regex number(R"([-+]?([0-9]+\.?[0-9]*|\.[0-9]+)([eE][-+]?[0-9]+)?)");
    static const std::regex wholeNumber(R"(\+?[0-9]+)");
    if (!std::regex_match(text, whole ? wholeNumber : number)) return false;
    value = std::strtod(text.c_str(), nullptr);
    // A well-formed number can still be too large: "1e999" becomes infinity and is refused here.
    return std::isfinite(value);
}

std::string Shown(double value) {
    char text[32];
    // Drops trailing zeros, so a limit of 60 reads "60" and not "60.000000".
    std::snprintf(text, sizeof text, "%.15g", value);
    return text;
}

// Both limits are themselves allowed.
bool InRange(const Option& option, double value) {
    return value >= option.min && value <= option.max;
}

std::string ValueDescription(const Option& option) {
    switch (option.kind) {
        case Option::Kind::Number:
        case Option::Kind::WholeNumber:
            return option.Expected();
        default:
            return option.placeholder.empty() ? "a value" : option.placeholder;
    }
}

}  // namespace

Option Option::Flag(std::string name) {
    Option o;
    o.name = std::move(name);
    o.kind = Kind::Flag;
    return o;
}

Option Option::Text(std::string name, std::string placeholder, bool required) {
    Option o;
    o.name = std::move(name);
    o.kind = Kind::Text;
    o.placeholder = std::move(placeholder);
    o.required = required;
    return o;
}

Option Option::Number(std::string name, std::string placeholder, double min, double max) {
    Option o;
    o.name = std::move(name);
    o.kind = Kind::Number;
    o.placeholder = std::move(placeholder);
    o.min = min;
    o.max = max;
    return o;
}

Option Option::Positional(std::string name, std::string placeholder) {
    // Starts as a required text option and then changes kind; the name is the key its value is
    // stored under, while the placeholder is what users see.
    Option o = Text(std::move(name), std::move(placeholder), true);
    o.kind = Kind::Positional;
    return o;
}

Option Option::WholeNumber(std::string name, std::string placeholder, double min, double max) {
    Option o = Number(std::move(name), std::move(placeholder), min, max);
    o.kind = Kind::WholeNumber;
    return o;
}

std::string Option::Expected() const {
    const std::string what = kind == Kind::WholeNumber ? "a whole number" : "a number";
    return what + " from " + Shown(min) + " to " + Shown(max);
}

// Works in two passes: the first goes through the words and stores their values, the second looks
// for what is still missing. The first problem ends the parse with nullopt and a message in
// `error`.
std::optional<Arguments> Arguments::Parse(const std::vector<std::string>& words,
                                          const std::vector<Option>& options, std::string& error) {
    Arguments args;
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string& word = words[i];
        // A word counts as an option only if something follows its two dashes. All others, "-5"
        // included, are tried as positionals.
        if (word.rfind("--", 0) != 0 || word.size() == 2) {
            // Picks the first positional without a value, so positionals fill in the order of the
            // option list, even with options between them.
            const auto slot = std::find_if(options.begin(), options.end(), [&](const Option& o) {
                return o.kind == Option::Kind::Positional && !args.Has(o.name);
            });
            if (slot == options.end() || word.empty() || word == "--") {
                error = "unexpected argument \"" + word + "\" (options start with --)";
                return std::nullopt;
            }
            args._values[slot->name] = word;
            continue;
        }
        std::string name = word.substr(2);
        std::optional<std::string> value;
        // Splits at the first equals sign only: "--content=a=b" gives the name "content" and the
        // value "a=b". The value must be cut out before the name is shortened.
        if (const std::size_t eq = name.find('='); eq != std::string::npos) {
            value = name.substr(eq + 1);
            name = name.substr(0, eq);
        }
        const auto option =
            std::find_if(options.begin(), options.end(), [&](const Option& o) { return o.name == name; });
        if (option == options.end() || option->kind == Option::Kind::Positional) {
            error = "unknown option --" + name;
            return std::nullopt;
        }
        if (args.Has(name)) {
            error = "option --" + name + " is given twice";
            return std::nullopt;
        }
        if (option->kind == Option::Kind::Flag) {
            if (value) {
                error = "option --" + name + " takes no value";
                return std::nullopt;
            }
            // The empty text is just a marker; that the entry exists is what says the flag was
            // given.
            args._values[name] = "";
            continue;
        }
        if (!value) {
            // The next word is the value, unless it is the next option.
            if (i + 1 >= words.size() || words[i + 1].rfind("--", 0) == 0) {
                error = "option --" + name + " needs a value (" + ValueDescription(*option) + ")";
                return std::nullopt;
            }
            // Moves the loop's index too, so the value is not read again as a word of its own. A
            // single dash is accepted here, which lets a negative number follow its option.
            value = words[++i];
        }
        // Reached by "--content=" as well as by an empty next word.
        if (value->empty()) {
            error = "option --" + name + " needs a value (" + ValueDescription(*option) + "), found nothing";
            return std::nullopt;
        }
        if (option->kind == Option::Kind::Number || option->kind == Option::Kind::WholeNumber) {
            double number = 0.0;
            // The order matters: `number` holds a parsed value for the range test only once
            // ParseDecimal has succeeded.
            if (!ParseDecimal(*value, option->kind == Option::Kind::WholeNumber, number) ||
                !InRange(*option, number)) {
                error =
                    "option --" + name + ": expected " + option->Expected() + ", found \"" + *value + "\"";
                return std::nullopt;
            }
        }
        args._values[name] = *value;
    }
    for (const Option& option : options) {
        // Tested ahead of the general rule because positionals are marked required too, and that
        // message would show them with dashes they do not take.
        if (option.kind == Option::Kind::Positional && !args.Has(option.name)) {
            error = option.placeholder + " is missing";
            return std::nullopt;
        }
        if (option.required && !args.Has(option.name)) {
            error = "option --" + option.name + " " + option.placeholder + " is required";
            return std::nullopt;
        }
    }
    return args;
}

std::string Arguments::Text(const std::string& name, const std::string& fallback) const {
    auto it = _values.find(name);
    return it == _values.end() ? fallback : it->second;
}

// Converts without checking, as Parse let only valid numbers through for the number kinds. The
// fallback is returned as given, with no range test.
double Arguments::Number(const std::string& name, double fallback) const {
    auto it = _values.find(name);
    return it == _values.end() ? fallback : std::strtod(it->second.c_str(), nullptr);
}

std::string Command::Usage() const {
    std::string usage = name;
    for (const Option& option : options) {
        if (option.kind == Option::Kind::Positional) {
            usage += " " + option.placeholder;
            continue;
        }
        std::string shown = "--" + option.name;
        if (option.kind != Option::Kind::Flag) shown += " " + option.placeholder;
        // Square brackets mark what may be left out, flags and optional values alike.
        usage += option.required ? " " + shown : " [" + shown + "]";
    }
    return usage;
}

const std::vector<Option>& CommonOptions() {
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid.
    static const std::vector<Option> options{Option::Text("content", "DIR"), Option::Text("data-dir", "DIR")};
    return options;
}

// The option wins over the environment variable, and that over the built-in folder. A variable
// that is set but empty counts as not set.
std::string ContentDirectory(const Arguments& args) {
    if (args.Has("content")) return args.Text("content");
    if (const char* env = std::getenv("RUNNER_CONTENT_DIR"); env && *env) return env;
    return RUNNER_CONTENT_DIR;
}

}  // namespace runner
