/*
 * Counts each log line, then prints it and hands it to the registered sinks. The three level
 * shortcuts go through Log::Write, which raises the counters, fills an entry and passes it to
 * Deliver; that prints first, then calls the sinks in the order they were added. Everything shares
 * one LogState without a lock, so calls from several threads must not overlap. CaptureLogSink
 * registers itself for its own lifetime and keeps copies of the entries for later queries.
 */
#include "platform/core/Log.h"

#include <algorithm>
#include <cstdio>

#include "platform/core/Object.h"

namespace platform {
namespace {

struct LogState {
    std::vector<LogSink*> sinks;
    // The entry being written and the sinks it goes to, kept with their storage so that a line of
    // play (a hit, a wave) costs no allocation; a line written from inside a sink gets its own.
    LogEntry entry{LogLevel::Info, {}, {}, nullptr};
    std::vector<LogSink*> writing;
    bool busy = false;
    bool console = true;
    int errors = 0;
    int warnings = 0;
};

// Built on first use, so a static initialiser elsewhere can already log.
LogState& Logs() {
    static LogState state;
    return state;
}

}  // namespace

const char* ToString(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "?";
}

void Log::Info(std::string_view text, const Object* context) {
    Write(LogLevel::Info, text, context);
}
void Log::Warning(std::string_view text, const Object* context) {
    Write(LogLevel::Warning, text, context);
}
void Log::Error(std::string_view text, const Object* context) {
    Write(LogLevel::Error, text, context);
}

namespace {

// The sinks are copied after the console print; one added while they are being called first gets a
// later line.
void Deliver(LogState& state, const LogEntry& entry, std::vector<LogSink*>& sinks) {
    if (state.console) {
        if (entry.context.empty()) {
            std::fprintf(stderr, "[%s] %s\n", ToString(entry.level), entry.text.c_str());
        } else {
            std::fprintf(stderr, "[%s] %s  <%s>\n", ToString(entry.level), entry.text.c_str(),
                         entry.context.c_str());
        }
    }
    sinks.assign(state.sinks.begin(), state.sinks.end());  // a sink may remove itself while writing
    for (LogSink* sink : sinks)
        sink->Write(entry);
}

// A null context leaves the context string empty, which is what makes Deliver choose the shorter
// format.
void Fill(LogEntry& entry, LogLevel level, std::string_view text, const Object* context) {
    entry.level = level;
    entry.text.assign(text);
    entry.context.clear();
    if (context) context->AppendString(entry.context);
    entry.contextObject = context;
}

}  // namespace

void Log::Write(LogLevel level, std::string_view text, const Object* context) {
    LogState& state = Logs();
    // Counting comes before the early return, so the totals stay right with no console and no
    // sinks.
    if (level == LogLevel::Error) ++state.errors;
    if (level == LogLevel::Warning) ++state.warnings;
    if (!state.console && state.sinks.empty()) return;
    // A sink is logging from inside its own Write. Refilling the shared entry would change the
    // text under the sinks still waiting for it, and reassigning the shared list would break the
    // loop walking it, so this call uses locals.
    if (state.busy) {
        LogEntry entry{level, {}, {}, nullptr};
        std::vector<LogSink*> sinks;
        Fill(entry, level, text, context);
        Deliver(state, entry, sinks);
        return;
    }
    // Clears the flag on every way out, including an exception from a sink; left set, it would
    // send all later lines down the allocating path.
    struct Busy {
        bool& flag;
        explicit Busy(bool& f) : flag(f) { flag = true; }
        ~Busy() { flag = false; }
    } busy(state.busy);
    Fill(state.entry, level, text, context);
    Deliver(state, state.entry, state.writing);
}

void Log::AddSink(LogSink* sink) {
    Logs().sinks.push_back(sink);
}

// Drops every registration of this pointer; an unknown one changes nothing.
void Log::RemoveSink(LogSink* sink) {
    auto& sinks = Logs().sinks;
    sinks.erase(std::remove(sinks.begin(), sinks.end(), sink), sinks.end());
}

void Log::SetConsoleEnabled(bool enabled) {
    Logs().console = enabled;
}
int Log::ErrorCount() {
    return Logs().errors;
}
int Log::WarningCount() {
    return Logs().warnings;
}
void Log::ResetCounts() {
    Logs().errors = 0;
    Logs().warnings = 0;
}

CaptureLogSink::CaptureLogSink() {
    Log::AddSink(this);
}
CaptureLogSink::~CaptureLogSink() {
    Log::RemoveSink(this);
}

std::vector<std::string> CaptureLogSink::Texts(LogLevel level) const {
    std::vector<std::string> texts;
    for (const LogEntry& e : entries) {
        if (e.level == level) texts.push_back(e.text);
    }
    return texts;
}

// Matches the whole text, not a part of it.
bool CaptureLogSink::Contains(LogLevel level, std::string_view text) const {
    return std::any_of(entries.begin(), entries.end(),
                       [&](const LogEntry& e) { return e.level == level && e.text == text; });
}

int CaptureLogSink::Count(LogLevel level) const {
    return static_cast<int>(
        std::count_if(entries.begin(), entries.end(), [&](const LogEntry& e) { return e.level == level; }));
}

}  // namespace platform
