#include "engine/render/GraphicsQuality.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/platform/UserSettings.h"

namespace engine {

bool GraphicsQuality::FromPreset(std::string_view name, GraphicsQuality& out) {
    if (name == "high") {
        out = GraphicsQuality{};
    } else if (name == "medium") {
        out = GraphicsQuality{true, 1024, ShadowFilter::Hard};
    } else if (name == "low") {
        out = GraphicsQuality{false, 0, ShadowFilter::Hard};
    } else {
        return false;
    }
    return true;
}

GraphicsQuality GraphicsQuality::FromSettings(const UserSettings& settings) {
    GraphicsQuality q;
    const std::string preset = settings.GetString("graphicsQuality", "high");
    if (!FromPreset(preset, q))
        Debug::LogWarning("settings: \"graphicsQuality\" is \"{0}\"; expected \"high\", \"medium\" or \"low\"; using high",
                          preset);
    q.shadows = settings.GetBool("shadows", q.shadows);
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
    const std::string batching = staticBatching ? "" : ", static batching off";
    if (!shadows) return "shadows off" + batching;
    return "shadows " + (shadowMapSize > 0 ? std::to_string(shadowMapSize) : std::string("at the scene's size")) +
           (shadowFilter == ShadowFilter::Soft ? " soft" : " hard") + batching;
}

}  // namespace engine
