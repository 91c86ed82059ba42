#include "TapSdk.h"

#include "TapStandIn.h"

namespace sdk {

namespace {
TapSdk* g_installed = nullptr;
}  // namespace

TapSdk& TapSdk::Current() { return g_installed ? *g_installed : static_cast<TapSdk&>(TapStandIn::Current()); }

void TapSdk::Install(TapSdk* sdk) { g_installed = sdk; }

}  // namespace sdk
