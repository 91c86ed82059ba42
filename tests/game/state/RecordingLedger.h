#pragma once
// A ledger for the rules' tests: coins are the record's own (spent only when enough), bag entries
// and egg draws are recorded in call order, egg rows come from a script.

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "game/state/GameData.h"
#include "game/state/PlayerLedger.h"

namespace rules_test {

struct BagAdd {
    game::BagItemType type;
    int configIdx;
    bool canMerge;
    int num;
    bool operator==(const BagAdd&) const = default;
};

class RecordingLedger final : public game::PlayerLedger {
public:
    explicit RecordingLedger(game::GameData& data) : data(data) {}

    bool UseCoin(int num) override {
        calls.push_back("UseCoin");
        if (num < 0 || data.coinNum < num) return false;
        data.coinNum -= num;
        return true;
    }
    void AddCoin(int num) override {
        calls.push_back("AddCoin");
        data.coinNum += num;
    }
    void AddBagItem(const std::shared_ptr<game::BagItem>& item, int num) override {
        calls.push_back("AddBagItem");
        bag.push_back({item->itemType, item->configIdx, item->canMerge, num});
    }
    int GetRandowmEgg(game::EggType type) override {
        calls.push_back("GetRandowmEgg");
        drawnRarities.push_back(type);
        if (eggRows.empty()) return 0;
        const int row = eggRows.front();
        eggRows.pop_front();
        return row;
    }
    void RequestSave() override { ++saves; }

    game::GameData& data;
    std::vector<std::string> calls;
    std::vector<BagAdd> bag;
    std::vector<game::EggType> drawnRarities;
    std::deque<int> eggRows;
    int saves = 0;
};

}  // namespace rules_test
