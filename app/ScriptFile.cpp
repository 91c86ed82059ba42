#include "ScriptFile.h"

#include <SDL2/SDL_keyboard.h>

#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace app {
namespace {

std::string_view Trim(std::string_view s) {
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    const auto last = s.find_last_not_of(" \t\r");
    return s.substr(first, last - first + 1);
}

std::vector<std::string_view> Words(std::string_view s) {
    std::vector<std::string_view> words;
    size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
        size_t start = i;
        while (i < s.size() && s[i] != ' ' && s[i] != '\t') ++i;
        if (i > start) words.push_back(s.substr(start, i - start));
    }
    return words;
}

bool ParseInt(std::string_view text, int& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

bool ParseFloat(std::string_view text, float& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size() && std::isfinite(out);
}

/// Parses one non-empty line (comment removed) into `step`; returns the reason when it cannot.
std::string ParseLine(std::string_view line, ScriptStep& step) {
    using Kind = ScriptStep::Kind;
    const auto words = Words(line);
    const std::string_view verb = words[0];
    // Names and texts may hold spaces: they are the rest of the line after the verb.
    const std::string_view rest = Trim(line.substr(line.find(verb) + verb.size()));
    const size_t args = words.size() - 1;

    if (verb == "wait") {
        step.kind = Kind::Wait;
        if (args != 1 || !ParseInt(words[1], step.frames) || step.frames < 0)
            return "wait needs one frame count (0 or more)";
        return {};
    }
    if (verb == "wait-for") {
        step.kind = Kind::WaitFor;
        step.frames = kDefaultWaitForFrames;
        if (args == 0) return "wait-for needs a UI object name";
        int limit = 0;
        if (args >= 2 && ParseInt(words.back(), limit)) {
            if (limit <= 0) return "wait-for's frame limit must be at least 1";
            step.frames = limit;
            step.target = std::string(Trim(rest.substr(0, rest.size() - words.back().size())));
        } else {
            step.target = std::string(rest);
        }
        return {};
    }
    if (verb == "click" || verb == "click?" || verb == "click-text" || verb == "tap-world" || verb == "screenshot") {
        step.kind = verb == "click"        ? Kind::Click
                    : verb == "click?"     ? Kind::ClickIfShown
                    : verb == "click-text" ? Kind::ClickText
                    : verb == "tap-world"  ? Kind::TapWorld
                                           : Kind::Screenshot;
        if (rest.empty()) return std::string(verb) + (step.kind == Kind::Screenshot ? " needs a file name"
                                                      : step.kind == Kind::ClickText  ? " needs the label text"
                                                                                      : " needs an object name");
        step.target = std::string(rest);
        return {};
    }
    if (verb == "tap") {
        step.kind = Kind::Tap;
        if (args != 2 || !ParseFloat(words[1], step.x) || !ParseFloat(words[2], step.y))
            return "tap needs X Y in reference pixels (1920 x 1080, origin top-left)";
        return {};
    }
    if (verb == "stick") {
        step.kind = Kind::Stick;
        if (args != 3 || !ParseFloat(words[1], step.x) || !ParseFloat(words[2], step.y) ||
            !ParseInt(words[3], step.frames))
            return "stick needs X Y (-1..1) and a frame count";
        if (std::fabs(step.x) > 1 || std::fabs(step.y) > 1) return "stick's X and Y must lie in -1..1";
        if (step.frames <= 0) return "stick's frame count must be at least 1";
        return {};
    }
    if (verb == "look") {
        step.kind = Kind::Look;
        if (args != 2 || !ParseFloat(words[1], step.x) || !ParseInt(words[2], step.frames))
            return "look needs DX (reference pixels) and a frame count";
        if (std::fabs(step.x) > 900) return "look's DX must lie in -900..900 (the touch pad's half of the screen)";
        if (step.frames <= 0) return "look's frame count must be at least 1";
        return {};
    }
    if (verb == "key") {
        step.kind = Kind::Key;
        if (args != 2) return "key needs a key name and down, up or press";
        step.target = std::string(words[1]);
        step.key = SDL_GetScancodeFromName(step.target.c_str());
        if (step.key == SDL_SCANCODE_UNKNOWN) return "unknown key \"" + step.target + "\" (SDL names: Space, W, Escape)";
        if (words[2] == "down")
            step.keyAction = ScriptStep::KeyAction::Down;
        else if (words[2] == "up")
            step.keyAction = ScriptStep::KeyAction::Up;
        else if (words[2] == "press")
            step.keyAction = ScriptStep::KeyAction::Press;
        else
            return "key's action must be down, up or press";
        return {};
    }
    if (verb == "quit") {
        step.kind = Kind::Quit;
        if (args != 0) return "quit takes nothing";
        return {};
    }
    return "unknown step \"" + std::string(verb) + "\"";
}

}  // namespace

std::optional<std::vector<ScriptStep>> ParseScript(std::string_view text, std::string& error) {
    std::vector<ScriptStep> steps;
    int lineNumber = 0;
    size_t pos = 0;
    while (pos <= text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        ++lineNumber;
        if (auto hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
        line = Trim(line);
        if (line.empty()) continue;
        ScriptStep step;
        step.line = lineNumber;
        std::string why = ParseLine(line, step);
        if (!why.empty()) {
            error = "script:" + std::to_string(lineNumber) + ": " + why;
            return std::nullopt;
        }
        steps.push_back(std::move(step));
    }
    return steps;
}

std::optional<std::vector<ScriptStep>> LoadScript(const std::string& path, std::string& error) {
    std::error_code ec;
    // A folder opens as an empty stream on Linux and would read as a script of no steps.
    if (std::filesystem::is_directory(path, ec)) {
        error = "script: " + path + " is a folder, not a script file";
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "script: cannot read " + path;
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return ParseScript(text.str(), error);
}

}  // namespace app
