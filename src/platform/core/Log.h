#pragma once
// Logging at three levels to pluggable sinks. A message may name the object it concerns.

#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Object;

enum class LogLevel { Info, Warning, Error };

struct LogEntry {
    LogLevel level;
    std::string text;
    std::string context;                    // "Name (Type)" of the object concerned, or empty
    const Object* contextObject = nullptr;  // for identity checks while the object lives
};

class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void Write(const LogEntry& entry) = 0;
};

class Log {
public:
    static void Info(std::string_view text, const Object* context = nullptr);
    static void Warning(std::string_view text, const Object* context = nullptr);
    static void Error(std::string_view text, const Object* context = nullptr);
    static void Write(LogLevel level, std::string_view text, const Object* context);

    static void AddSink(LogSink* sink);
    static void RemoveSink(LogSink* sink);
    // The sink that prints to standard error; on by default, switched off by tests and tools.
    static void SetConsoleEnabled(bool enabled);

    static int ErrorCount();
    static int WarningCount();
    static void ResetCounts();
};

const char* ToString(LogLevel level);

// Keeps every entry written while it exists; what tests assert logged texts with.
class CaptureLogSink : public LogSink {
public:
    CaptureLogSink();
    ~CaptureLogSink() override;
    CaptureLogSink(const CaptureLogSink&) = delete;
    CaptureLogSink& operator=(const CaptureLogSink&) = delete;

    void Write(const LogEntry& entry) override { entries.push_back(entry); }
    std::vector<std::string> Texts(LogLevel level) const;
    bool Contains(LogLevel level, std::string_view text) const;
    int Count(LogLevel level) const;
    void Clear() { entries.clear(); }

    std::vector<LogEntry> entries;
};

}  // namespace platform
