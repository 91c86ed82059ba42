#include "EggType.h"

namespace game {

const char* EggTypeName(EggType type) {
    switch (type) {
        case EggType::神话:
            return "神话";
        case EggType::传说:
            return "传说";
        case EggType::史诗:
            return "史诗";
        case EggType::稀有:
            return "稀有";
        default:
            return "普通";
    }
}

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
