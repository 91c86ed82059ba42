#include "EggType.h"

namespace game {

RarityBand EggRarityBand(EggType type) {
    switch (type) {
        case EggType::神话:
            return {0.0f, 0.1f};
        case EggType::传说:
            return {0.1f, 0.2f};
        case EggType::史诗:
            return {0.2f, 0.4f};
        case EggType::稀有:
            return {0.4f, 0.6f};
        default:
            return {0.6f, 1.0f};
    }
}

}  // namespace game
