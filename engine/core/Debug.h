#pragma once
// The engine log: three levels, positional "{0}" formatting, replaceable sinks.

#include <fmt/format.h>

#include <functional>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

/// A destination for log lines. Sinks are called on the main thread, in the order added.
class LogSink {
public:
    virtual ~LogSink() = default;
    /// Receives one finished line (no trailing newline).
    virtual void Write(LogLevel level, std::string_view text) = 0;
};

/// Keeps every line in memory; tests read `lines` to check the system's own texts.
class CaptureSink : public LogSink {
public:
    struct Line {
        LogLevel level;
        std::string text;
    };
    void Write(LogLevel level, std::string_view text) override;
    /// True when some captured line equals `text` exactly (and has `level`, when given).
    bool Contains(std::string_view text) const;
    bool Contains(LogLevel level, std::string_view text) const;
    /// Number of captured lines equal to `text`.
    int Count(std::string_view text) const;
    void Clear() { lines.clear(); }
    std::vector<Line> lines;
};

/// Static front of the log, in the spirit of the engine the game was written against.
class Debug {
public:
    /// Information line. `format` uses positional placeholders: "当前{0} 切换到 {1}".
    /// Lines are formatted into a buffer on the stack: a line of up to kInlineLine bytes costs
    /// no heap allocation, so steady frames may log.
    template <typename... Args>
    static void Log(std::string_view format, const Args&... args) {
        EmitFormatted(LogLevel::Info, format, args...);
    }
    template <typename... Args>
    static void LogWarning(std::string_view format, const Args&... args) {
        EmitFormatted(LogLevel::Warning, format, args...);
    }
    template <typename... Args>
    static void LogError(std::string_view format, const Args&... args) {
        EmitFormatted(LogLevel::Error, format, args...);
    }
    static constexpr size_t kInlineLine = 512;

    /// Formats with fmt's runtime parser; a malformed format is logged verbatim rather than thrown.
    template <typename... Args>
    static std::string Format(std::string_view format, const Args&... args) {
        if constexpr (sizeof...(Args) == 0) {
            return std::string(format);
        } else {
            try {
                return fmt::format(fmt::runtime(format), args...);
            } catch (const fmt::format_error&) {
                return std::string(format);
            }
        }
    }

    /// Sends an already formatted line to every sink.
    static void Emit(LogLevel level, std::string_view text);

private:
    template <typename... Args>
    static void EmitFormatted(LogLevel level, std::string_view format, const Args&... args) {
        if constexpr (sizeof...(Args) == 0) {
            Emit(level, format);
        } else {
            fmt::basic_memory_buffer<char, kInlineLine> line;
            try {
                fmt::format_to(std::back_inserter(line), fmt::runtime(format), args...);
            } catch (const fmt::format_error&) {
                Emit(level, format);  // a malformed format is logged verbatim rather than thrown
                return;
            }
            Emit(level, std::string_view(line.data(), line.size()));
        }
    }

public:
    /// Adds a sink; the log does not own it. The caller removes it before destroying it.
    static void AddSink(LogSink* sink);
    static void RemoveSink(LogSink* sink);
    /// The console sink (stderr) is on by default; headless benchmarks and tests may turn it off.
    static void SetConsoleEnabled(bool enabled);
    /// Appends every line to `path` as well; an empty path closes the file sink.
    static bool SetLogFile(const std::string& path);
};

/// Adds a capture sink for its lifetime; the usual fixture in tests.
class ScopedLogCapture : public CaptureSink {
public:
    ScopedLogCapture() { Debug::AddSink(this); }
    ~ScopedLogCapture() override { Debug::RemoveSink(this); }
    ScopedLogCapture(const ScopedLogCapture&) = delete;
    ScopedLogCapture& operator=(const ScopedLogCapture&) = delete;
};

}  // namespace engine
