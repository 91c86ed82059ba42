#include "IncubationMachineEggData.h"

namespace game {

IncubationMachineEggData::IncubationMachineEggData(int incubationMachineIdx, int eggConfigIdx,
                                                   const engine::DateTime& startTime)
    : incubationMachineIdx(incubationMachineIdx), eggConfigIdx(eggConfigIdx), startTime(startTime.ToString("o")),
      petConfigIdx(eggConfigIdx) {}

}  // namespace game
