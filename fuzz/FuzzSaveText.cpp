// A save text from the preferences store is outside input: a damaged or hand-edited store must
// never crash the reader, and whatever the reader accepts must write back to a text that reads
// back to the same record (the save of a loaded save changes nothing).
//
// Input: the whole input is the stored text. It is read over a default record, as the load step
// reads it over the shipped live record.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Debug.h"
#include "game/state/GameData.h"
#include "game/state/GameDataJson.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool once = [] {
        engine::Debug::SetConsoleEnabled(false);
        return true;
    }();
    (void)once;
    std::string_view input(reinterpret_cast<const char*>(data), size);

    game::GameData record;
    std::vector<std::string> problems;
    if (!game::GameDataJson::FromJsonText(input, record, problems)) return 0;

    // Every key is in the written text, so reading it over a fresh record gives the same record.
    const std::string written = game::GameDataJson::ToJsonText(record);
    game::GameData again;
    std::vector<std::string> againProblems;
    if (!game::GameDataJson::FromJsonText(written, again, againProblems)) __builtin_trap();
    if (!againProblems.empty()) __builtin_trap();
    if (game::GameDataJson::ToJsonText(again) != written) __builtin_trap();

    // The start-up copy must cope with whatever the text put in the lists.
    std::shared_ptr<game::GameData> copy = record.Clone();
    (void)game::GameDataJson::ToJsonText(*copy);
    return 0;
}
