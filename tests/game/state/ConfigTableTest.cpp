// The tables' import entry points: rows from cells, rows from objects, lookups.

#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "game/state/CharacterConfig_SO.h"
#include "game/state/EggConfig_SO.h"
#include "game/state/PetConfig_SO.h"
#include "game/state/PropConfig_SO.h"
#include "game/state/WingConfig_SO.h"

using namespace GameConfig;

namespace {

TEST(ConfigTable, InitFromCellsConvertsEachColumn) {
    EggConfig_SO eggs;
    eggs.Init(ExcelRow{"星空蛋", "Egg", "Egg_03", " 600 ", "0.05", "Egg_03", "描述，带逗号", "#FF000080"});
    ASSERT_EQ(eggs.list.size(), 1u);
    const EggConfigInfoClass& egg = eggs.list[0];
    EXPECT_EQ(egg.eggName, "星空蛋");
    EXPECT_EQ(egg.meshTexture, "Egg_03");
    EXPECT_EQ(egg.incubationTime, 600.0f);
    EXPECT_EQ(egg.petRarity, 0.05f);
    EXPECT_EQ(egg.description, "描述，带逗号");
    EXPECT_EQ(egg.breakColor, (engine::Color{1, 0, 0, 128.0f / 255.0f}));

    PropConfig_SO props;
    props.Init(ExcelRow{"复活券", "Prop_01", "复活", "FALSE"});
    props.Init(ExcelRow{"抽奖券"});  // missing cells are blank
    ASSERT_EQ(props.list.size(), 2u);
    EXPECT_FALSE(props.list[0].isDirectUse);
    EXPECT_EQ(props.list[1].propName, "抽奖券");
    EXPECT_EQ(props.list[1].iconName, "");
}

TEST(ConfigTable, BadCellNamesItsColumnAndAddsNoRow) {
    struct Case {
        ExcelRow row;
        const char* column;
    } cases[] = {
        {{"蛋", "Egg", "T", "ten", "0.5", "I", "D", "red"}, "incubationTime"},
        {{"蛋", "Egg", "T", "10", "0.5", "I", "D", "1,x,0"}, "breakColor"},  // the colour converter only logs
        {{"蛋", "Egg", "T", "10", "1e50", "I", "D", ""}, "petRarity"},
    };
    for (const Case& c : cases) {
        EggConfig_SO eggs;
        try {
            eggs.Init(c.row);
            ADD_FAILURE() << "no error for column " << c.column;
        } catch (const ExcelConvertError& e) {
            EXPECT_EQ(e.column, c.column);
            EXPECT_FALSE(std::string(e.what()).empty());
        }
        EXPECT_TRUE(eggs.list.empty());
    }
    WingConfig_SO wings;
    EXPECT_THROW(wings.Init(ExcelRow{"翅膀", "W", "W", "D", "0.1", "0.1", "12.5"}), ExcelConvertError);
}

TEST(ConfigTable, InitFromObjectsAppendsAndKeepsIndexesForForeignElements) {
    PetConfig_SO pets;
    pets.list.push_back(PetConfigInfoClass{"旧", "", "", "", 0, 0, ""});
    PetConfigInfoClass a{"小猫", "Pet_01", "Pet_01", "Pet_01", 0.05f, 0.02f, "喵"};
    PetConfigInfoClass b{"小狗", "Pet_02", "Pet_02", "Pet_02", 0.1f, 0.03f, "汪"};
    std::vector<std::any> objects = {a, std::string("not a pet"), b};
    engine::ScopedLogCapture log;
    pets.Init(objects);
    ASSERT_EQ(pets.list.size(), 4u);
    EXPECT_EQ(pets.list[0].petName, "旧");
    EXPECT_EQ(pets.list[1].petName, "小猫");
    EXPECT_EQ(pets.list[2].petName, "");
    EXPECT_EQ(pets.list[3].petName, "小狗");
    EXPECT_EQ(log.lines.size(), 1u);

    EXPECT_EQ(pets.Find(3)->petName, "小狗");
    EXPECT_EQ(pets.Find(4), nullptr);
    EXPECT_EQ(pets.Find(-1), nullptr);
}

TEST(ConfigTable, ColumnNamesFollowDeclarationOrder) {
    EXPECT_EQ(ExcelColumnNames<CharacterConfigInfoClass>(),
              (std::vector<std::string>{"characterName", "prefabName", "Price"}));
    EXPECT_EQ(ExcelColumnNames<WingConfigInfoClass>(),
              (std::vector<std::string>{"wingName", "iconName", "prefabName", "description", "speedBuff", "jumpBuff",
                                        "Price"}));
}

}  // namespace
