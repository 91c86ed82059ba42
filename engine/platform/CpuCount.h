#pragma once
// How many CPUs this process may run on: the affinity mask when the system has one (a game pinned
// to two cores, or a phone's big cores), else what the hardware reports.

namespace engine {

/// At least 1.
int UsableCpuCount();

}  // namespace engine
