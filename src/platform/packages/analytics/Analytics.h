#pragma once
// The analytics package: events with named parameters are buffered and, at each send, appended to
// analytics.jsonl in the persistent data folder, one JSON object a line:
//   {"name":"level_start","parameters":{"level_number":1,...},"timestamp":"2026-12-23T05:30:00.123Z"}
// Parameters keep the order they were added in. A send that would take the file past its limit (2 MB)
// first renames it to analytics.1.jsonl, replacing the one before: the latest events are always kept.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace platform {

using AnalyticsValue = std::variant<std::int32_t, bool, std::string, float>;
using AnalyticsParameters = std::vector<std::pair<std::string, AnalyticsValue>>;

struct AnalyticsEvent {
    std::string name;
    AnalyticsParameters parameters;
    std::string timestamp;  // UTC, ISO 8601 with milliseconds
};

class Analytics {
public:
    // Copies the event into the buffer; the storage of sent events is used again, so that a report made
    // the same way each time (the frame-rate one) costs no allocation.
    static void ReportEvent(std::string_view name, const AnalyticsParameters& parameters);
    // Keeps storage for an event of this name and these parameters (their names and kinds of value), and
    // room in a send for its line, so that the first report of that shape costs no allocation either.
    // Once per shape: asking again for one that has its storage does nothing.
    static void MakeRoomFor(std::string_view name, const AnalyticsParameters& shape);
    // Appends the buffered events to the log file and empties the buffer. Without a data folder the events
    // are dropped; when the file cannot be written they stay buffered for the next send (a warning says why).
    static void SendBuffered();

    static const std::vector<AnalyticsEvent>& buffered();
    static std::string LogPath();
    // The log before the current one.
    static std::string PreviousLogPath();
    // One line of the log file.
    static std::string ToJsonLine(const AnalyticsEvent& event);
    // The same line appended to `out` (without its line end), in out's storage.
    static void AppendJsonLine(const AnalyticsEvent& event, std::string& out);

    // Where timestamps come from (the system clock by default); tests set a fixed one.
    static void SetClock(std::function<std::string()> clock);
    // The size past which the log is rotated.
    static void SetLogLimit(std::uintmax_t bytes);
    // Empties the buffer and restores the system clock and the log limit.
    static void Reset();
};

}  // namespace platform
