#include "Debug.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <memory>

namespace engine {
namespace {

struct LogState {
    std::vector<LogSink*> sinks;
    bool console = true;
    std::unique_ptr<std::ofstream> file;
};

// Never destroyed, so that objects released during static destruction can still log.
LogState& State() {
    static LogState* state = new LogState;
    return *state;
}

const char* LevelName(LogLevel level) {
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

}  // namespace

void CaptureSink::Write(LogLevel level, std::string_view text) { lines.push_back({level, std::string(text)}); }

bool CaptureSink::Contains(std::string_view text) const {
    return std::any_of(lines.begin(), lines.end(), [&](const Line& l) { return l.text == text; });
}

bool CaptureSink::Contains(LogLevel level, std::string_view text) const {
    return std::any_of(lines.begin(), lines.end(), [&](const Line& l) { return l.level == level && l.text == text; });
}

int CaptureSink::Count(std::string_view text) const {
    return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const Line& l) { return l.text == text; }));
}

void Debug::Emit(LogLevel level, std::string_view text) {
    LogState& s = State();
    if (s.console) {
        std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(text.size()), text.data());
    }
    if (s.file) {
        *s.file << '[' << LevelName(level) << "] " << text << '\n';
        s.file->flush();
    }
    // A sink may remove itself while writing; iterate over a stable count.
    for (size_t i = 0; i < s.sinks.size(); ++i) s.sinks[i]->Write(level, text);
}

void Debug::AddSink(LogSink* sink) { State().sinks.push_back(sink); }

void Debug::RemoveSink(LogSink* sink) {
    auto& v = State().sinks;
    v.erase(std::remove(v.begin(), v.end(), sink), v.end());
}

void Debug::SetConsoleEnabled(bool enabled) { State().console = enabled; }

bool Debug::SetLogFile(const std::string& path) {
    LogState& s = State();
    s.file.reset();
    if (path.empty()) return true;
    auto f = std::make_unique<std::ofstream>(path, std::ios::app);
    if (!*f) return false;
    s.file = std::move(f);
    return true;
}

}  // namespace engine
