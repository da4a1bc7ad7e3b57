#include "platform/packages/analytics/Analytics.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/core/Application.h"
#include "platform/core/Log.h"

namespace platform {
namespace {

std::string SystemTimestamp() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    const auto millis = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[96];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900,
                  utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, static_cast<int>(millis));
    return text;
}

constexpr std::uintmax_t kDefaultLogLimit = 2 * 1024 * 1024;

struct AnalyticsState {
    std::vector<AnalyticsEvent> buffer;
    std::function<std::string()> clock = SystemTimestamp;
    std::uintmax_t logLimit = kDefaultLogLimit;
};

AnalyticsState& Tracker() {
    static AnalyticsState state;
    return state;
}

}  // namespace

void Analytics::ReportEvent(std::string name, AnalyticsParameters parameters) {
    Tracker().buffer.push_back({std::move(name), std::move(parameters), Tracker().clock()});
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

std::string Analytics::ToJsonLine(const AnalyticsEvent& event) {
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

void Analytics::SendBuffered() {
    auto& buffer = Tracker().buffer;
    if (buffer.empty()) return;
    const std::string path = LogPath();
    if (path.empty()) {
        buffer.clear();
        return;
    }
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    std::string lines;
    for (const AnalyticsEvent& event : buffer)
        lines += ToJsonLine(event) + "\n";
    // A full log becomes the previous one (replacing the one before), so the two hold the latest events
    // and never more than twice the limit.
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    if (!ec && size > 0 && size + lines.size() > Tracker().logLimit) {
        std::filesystem::rename(path, PreviousLogPath(), ec);
        if (ec) Log::Warning("Analytics: cannot rotate " + path + ": " + ec.message());
    }
    std::ofstream out(path, std::ios::binary | std::ios::app);
    out << lines;
    out.flush();
    if (!out) {
        Log::Warning("Analytics: cannot append to " + path + "; " + std::to_string(buffer.size()) +
                     " events stay buffered");
        return;
    }
    buffer.clear();
}

void Analytics::SetClock(std::function<std::string()> clock) {
    Tracker().clock = clock ? std::move(clock) : std::function<std::string()>(SystemTimestamp);
}

void Analytics::SetLogLimit(std::uintmax_t bytes) {
    Tracker().logLimit = bytes;
}

void Analytics::Reset() {
    Tracker().buffer.clear();
    Tracker().clock = SystemTimestamp;
    Tracker().logLimit = kDefaultLogLimit;
}

}  // namespace platform
