#include "engine/render/GraphicsQuality.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/platform/CpuCount.h"
#include "engine/platform/UserSettings.h"

namespace engine {

bool MachineProfile::IsSoftwareRenderer(std::string_view glRenderer) {
    for (std::string_view name : {"llvmpipe", "softpipe", "SwiftShader", "Software Rasterizer", "GDI Generic"})
        if (glRenderer.find(name) != std::string_view::npos) return true;
    return false;
}

MachineProfile MachineProfile::Detect(std::string_view glRenderer) {
    return {IsSoftwareRenderer(glRenderer), UsableCpuCount()};
}

std::string_view GraphicsQuality::AutoPreset(const MachineProfile& machine) {
    if (!machine.softwareRenderer || machine.cpus >= 12) return "high";
    return machine.cpus >= 6 ? "medium" : "low";
}

bool GraphicsQuality::FromPreset(std::string_view name, GraphicsQuality& out) {
    if (name == "high") {
        out = GraphicsQuality{};
    } else if (name == "medium") {
        out = GraphicsQuality{};
        out.shadowMapSize = 1024;
        out.shadowFilter = ShadowFilter::Hard;
        out.minScreenSize = 0.004f;
        out.lodBias = 0.8f;
        out.renderScale = 0.75f;
    } else if (name == "low") {
        out = GraphicsQuality{};
        out.shadows = false;
        out.shadowFilter = ShadowFilter::Hard;
        out.minScreenSize = 0.006f;
        out.lodBias = 0.6f;
        out.renderScale = 0.5f;
    } else {
        return false;
    }
    return true;
}

GraphicsQuality GraphicsQuality::FromSettings(const UserSettings& settings, const MachineProfile& machine,
                                              std::string* presetOut) {
    GraphicsQuality q;
    std::string preset = settings.GetString("graphicsQuality", "auto");
    if (preset == "auto") preset = AutoPreset(machine);
    if (!FromPreset(preset, q)) {
        Debug::LogWarning(
            "settings: \"graphicsQuality\" is \"{0}\"; expected \"auto\", \"high\", \"medium\" or \"low\"; using {1}",
            preset, AutoPreset(machine));
        preset = AutoPreset(machine);
        FromPreset(preset, q);
    }
    if (presetOut) *presetOut = preset;
    q.shadows = settings.GetBool("shadows", q.shadows);
    if (settings.Has("renderScale")) {
        const double scale = settings.GetNumber("renderScale", -1.0);
        if (scale >= 0.5 && scale <= 1.0)
            q.renderScale = static_cast<float>(scale);
        else if (scale != -1.0)  // -1: not a number, which the settings file has logged already
            Debug::LogWarning("settings: \"renderScale\" is {0}; expected 0.5 to 1; keeping {1}", scale, q.renderScale);
    }
    q.staticBatching = settings.GetBool("staticBatching", q.staticBatching);
    if (settings.Has("shadowMapSize")) {
        const int size = settings.GetInt("shadowMapSize", -1);
        if (size >= 256 && size <= 4096) {
            int pow2 = 256;
            while (pow2 < size) pow2 <<= 1;
            q.shadowMapSize = pow2;
        } else if (size != -1) {
            Debug::LogWarning("settings: \"shadowMapSize\" is {0}; expected 256 to 4096; keeping {1}", size,
                              q.shadowMapSize > 0 ? std::to_string(q.shadowMapSize) : std::string("the scene's size"));
        }
    }
    if (settings.Has("shadowFilter")) {
        const std::string filter = settings.GetString("shadowFilter", "");
        if (filter == "soft")
            q.shadowFilter = ShadowFilter::Soft;
        else if (filter == "hard")
            q.shadowFilter = ShadowFilter::Hard;
        else if (!filter.empty())
            Debug::LogWarning("settings: \"shadowFilter\" is \"{0}\"; expected \"soft\" or \"hard\"", filter);
    }
    return q;
}

std::string GraphicsQuality::Describe() const {
    std::string extra = staticBatching ? "" : ", static batching off";
    if (renderScale < 0.999f) extra += ", 3D at " + std::to_string(static_cast<int>(renderScale * 100.0f + 0.5f)) + " %";
    if (!shadows) return "shadows off" + extra;
    return "shadows " + (shadowMapSize > 0 ? std::to_string(shadowMapSize) : std::string("at the scene's size")) +
           (shadowFilter == ShadowFilter::Soft ? " soft" : " hard") + extra;
}

}  // namespace engine
