#pragma once
// The advertising SDK's entry points: initialisation, its flag, permissions, the loader.

#include <functional>
#include <memory>
#include <string>

#include "AdNative.h"
#include "AdTypes.h"

namespace sdk {

class AdSdk {
public:
    /// The name the SDK goes by in the game's log lines.
    static const char* Name();
    /// Exactly one of the actions is called later on the main thread; IsInitialized() is already
    /// true when the success action runs. Initialising again after a success reports success.
    static void Init(const AdConfig& config, std::function<void(std::string message)> onSuccess,
                     std::function<void(AdError)> onFailure);
    static bool IsInitialized();
    /// Asks the device for what the SDK needs; nothing to wait for.
    static void RequestPermissionIfNecessary();
    static std::shared_ptr<AdNative> CreateAdNative();
};

}  // namespace sdk
