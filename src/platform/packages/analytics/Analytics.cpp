#include "platform/packages/analytics/Analytics.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <iterator>
#include <nlohmann/json.hpp>

#include "platform/core/Application.h"
#include "platform/core/Log.h"

namespace platform {
namespace {

// "2026-12-23T05:30:00.123Z" into `text` (room for 96 characters).
void WriteSystemTimestamp(char (&text)[96]) {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    const auto millis = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900,
                  utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, static_cast<int>(millis));
}

std::string SystemTimestamp() {
    char text[96];
    WriteSystemTimestamp(text);
    return text;
}

constexpr std::uintmax_t kDefaultLogLimit = 2 * 1024 * 1024;

struct AnalyticsState {
    std::vector<AnalyticsEvent> buffer;
    std::vector<AnalyticsEvent> spare;  // sent events, kept for their storage
    std::function<std::string()> clock = SystemTimestamp;
    bool systemClock = true;
    std::uintmax_t logLimit = kDefaultLogLimit;
    // The log's paths for the data folder they were made for, and the lines of a send.
    std::string folder, logPath, previousPath;
    std::string lines;
};

AnalyticsState& Tracker() {
    static AnalyticsState state;
    return state;
}

// Empties the buffer into the spare events.
void Recycle(AnalyticsState& state) {
    for (AnalyticsEvent& event : state.buffer)
        state.spare.push_back(std::move(event));
    state.buffer.clear();
}

bool WriteAll(int file, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t wrote = ::write(file, text.data() + done, text.size() - done);
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote <= 0) return false;
        done += static_cast<std::size_t>(wrote);
    }
    return true;
}

// Appends `text` to the file at `path`, making it (and its folder) when missing.
bool Append(const std::string& path, const std::string& text) {
    int file = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (file < 0 && errno == ENOENT) {
        std::error_code ec;
        std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
        file = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    }
    if (file < 0) return false;
    const bool wrote = WriteAll(file, text);
    return ::close(file) == 0 && wrote;
}

}  // namespace

namespace {

// The event's storage fits a report of this name and parameters without growing: the same names in the
// same order, each value of the same kind.
bool HasShape(const AnalyticsEvent& event, std::string_view name, const AnalyticsParameters& parameters) {
    if (event.name != name || event.parameters.size() != parameters.size()) return false;
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        if (event.parameters[i].first != parameters[i].first ||
            event.parameters[i].second.index() != parameters[i].second.index())
            return false;
    }
    return true;
}

// The longest a number or a timestamp is written, for the room a line needs.
constexpr std::size_t kValueRoom = 32;

}  // namespace

void Analytics::ReportEvent(std::string_view name, const AnalyticsParameters& parameters) {
    AnalyticsState& state = Tracker();
    // A sent event of the same shape needs nothing new; the last one of the same name comes next (its
    // parameters' storage is likeliest to fit). An event of a name never sent gets storage of its own:
    // taking another name's would leave that one to grow at its next report.
    auto spare = std::find_if(state.spare.rbegin(), state.spare.rend(),
                              [&](const AnalyticsEvent& sent) { return HasShape(sent, name, parameters); });
    if (spare == state.spare.rend())
        spare = std::find_if(state.spare.rbegin(), state.spare.rend(),
                             [&](const AnalyticsEvent& sent) { return sent.name == name; });
    if (spare == state.spare.rend()) {
        state.buffer.emplace_back();
    } else {
        state.buffer.push_back(std::move(*spare));
        state.spare.erase(std::next(spare).base());
    }
    AnalyticsEvent& event = state.buffer.back();
    event.name.assign(name);
    event.parameters = parameters;  // element by element: the strings keep their storage
    if (state.systemClock) {
        char stamp[96];
        WriteSystemTimestamp(stamp);
        event.timestamp.assign(stamp);
    } else {
        event.timestamp = state.clock();
    }
}

void Analytics::MakeRoomFor(std::string_view name, const AnalyticsParameters& shape) {
    AnalyticsState& state = Tracker();
    const auto fits = [&](const AnalyticsEvent& event) { return HasShape(event, name, shape); };
    if (std::any_of(state.spare.begin(), state.spare.end(), fits) ||
        std::any_of(state.buffer.begin(), state.buffer.end(), fits))
        return;
    AnalyticsEvent& kept = state.spare.emplace_back();
    kept.name.assign(name);
    kept.parameters = shape;
    kept.timestamp.reserve(kValueRoom);
    // The line: its names as they are, every value and the timestamp at their longest.
    std::size_t line = 64 + name.size() + kValueRoom;
    for (const auto& [key, value] : shape)
        line += key.size() + 4 + std::max(kValueRoom, std::holds_alternative<std::string>(value)
                                                          ? 2 * std::get<std::string>(value).size() + 2
                                                          : std::size_t{0});
    state.lines.reserve(state.lines.capacity() + line);
    state.buffer.reserve(state.buffer.size() + state.spare.size());
}

const std::vector<AnalyticsEvent>& Analytics::buffered() {
    return Tracker().buffer;
}

std::string Analytics::LogPath() {
    const std::string& folder = Application::persistentDataPath();
    return folder.empty() ? std::string() : folder + "/analytics.jsonl";
}

std::string Analytics::PreviousLogPath() {
    const std::string& folder = Application::persistentDataPath();
    return folder.empty() ? std::string() : folder + "/analytics.1.jsonl";
}

namespace {

// A JSON string as the library writes it, when it is plain printable ASCII with nothing to escape;
// false when the library must write it.
bool AppendPlainString(std::string_view text, std::string& out) {
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte >= 0x7f || c == '"' || c == '\\') return false;
    }
    out += '"';
    out += text;
    out += '"';
    return true;
}

void AppendString(std::string_view text, std::string& out) {
    if (AppendPlainString(text, out)) return;
    // Escapes, other scripts and bytes that are not UTF-8 (replaced, never thrown on): the library's
    // own way.
    out += nlohmann::ordered_json(std::string(text)).dump(-1, ' ', false,
                                                          nlohmann::ordered_json::error_handler_t::replace);
}

// A number the way the library writes a float it holds (as a double): the shortest digits that read
// back, and null for what is not finite.
void AppendFloat(float value, std::string& out) {
    if (!std::isfinite(value)) {
        out += "null";
        return;
    }
    char text[64];
    const char* end = nlohmann::detail::to_chars(text, text + sizeof text, static_cast<double>(value));
    out.append(text, static_cast<std::size_t>(end - text));
}

void AppendValue(const AnalyticsValue& value, std::string& out) {
    if (const auto* number = std::get_if<std::int32_t>(&value)) {
        char text[16];
        std::snprintf(text, sizeof text, "%d", static_cast<int>(*number));
        out += text;
    } else if (const auto* flag = std::get_if<bool>(&value)) {
        out += *flag ? "true" : "false";
    } else if (const auto* text = std::get_if<std::string>(&value)) {
        AppendString(*text, out);
    } else {
        AppendFloat(std::get<float>(value), out);
    }
}

// A parameter named twice keeps its first place and its last value in the library's object.
bool HasRepeatedNames(const AnalyticsParameters& parameters) {
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        for (std::size_t j = i + 1; j < parameters.size(); ++j) {
            if (parameters[i].first == parameters[j].first) return true;
        }
    }
    return false;
}

std::string LibraryJsonLine(const AnalyticsEvent& event) {
    nlohmann::ordered_json parameters = nlohmann::ordered_json::object();
    for (const auto& [key, value] : event.parameters) {
        std::visit([&, &k = key](const auto& v) { parameters[k] = v; }, value);
    }
    nlohmann::ordered_json line;
    line["name"] = event.name;
    line["parameters"] = std::move(parameters);
    line["timestamp"] = event.timestamp;
    return line.dump(-1, ' ', false,
                     nlohmann::ordered_json::error_handler_t::replace);  // never throws on odd bytes
}

}  // namespace

std::string Analytics::ToJsonLine(const AnalyticsEvent& event) {
    std::string line;
    AppendJsonLine(event, line);
    return line;
}

// Written by hand, byte for byte what the JSON library writes, so that a line costs no allocation.
void Analytics::AppendJsonLine(const AnalyticsEvent& event, std::string& out) {
    if (HasRepeatedNames(event.parameters)) {
        out += LibraryJsonLine(event);
        return;
    }
    out += "{\"name\":";
    AppendString(event.name, out);
    out += ",\"parameters\":{";
    for (std::size_t i = 0; i < event.parameters.size(); ++i) {
        if (i > 0) out += ',';
        AppendString(event.parameters[i].first, out);
        out += ':';
        AppendValue(event.parameters[i].second, out);
    }
    out += "},\"timestamp\":";
    AppendString(event.timestamp, out);
    out += '}';
}

void Analytics::SendBuffered() {
    AnalyticsState& state = Tracker();
    auto& buffer = state.buffer;
    if (buffer.empty()) return;
    const std::string& folder = Application::persistentDataPath();
    if (folder.empty()) {
        Recycle(state);
        return;
    }
    if (folder != state.folder) {
        state.folder = folder;
        state.logPath = folder + "/analytics.jsonl";
        state.previousPath = folder + "/analytics.1.jsonl";
    }
    const std::string& path = state.logPath;
    std::string& lines = state.lines;
    lines.clear();
    for (const AnalyticsEvent& event : buffer) {
        AppendJsonLine(event, lines);
        lines += '\n';
    }
    // A full log becomes the previous one (replacing the one before), so the two hold the latest events
    // and never more than twice the limit.
    struct stat file {};
    if (::stat(path.c_str(), &file) == 0 && file.st_size > 0 &&
        static_cast<std::uintmax_t>(file.st_size) + lines.size() > state.logLimit) {
        std::error_code ec;
        std::filesystem::rename(path, state.previousPath, ec);
        if (ec) Log::Warning("Analytics: cannot rotate " + path + ": " + ec.message());
    }
    if (!Append(path, lines)) {
        Log::Warning("Analytics: cannot append to " + path + "; " + std::to_string(buffer.size()) +
                     " events stay buffered");
        return;
    }
    Recycle(state);
}

void Analytics::SetClock(std::function<std::string()> clock) {
    Tracker().systemClock = !clock;
    Tracker().clock = clock ? std::move(clock) : std::function<std::string()>(SystemTimestamp);
}

void Analytics::SetLogLimit(std::uintmax_t bytes) {
    Tracker().logLimit = bytes;
}

void Analytics::Reset() {
    Tracker().buffer.clear();
    Tracker().clock = SystemTimestamp;
    Tracker().systemClock = true;
    Tracker().logLimit = kDefaultLogLimit;
}

}  // namespace platform
