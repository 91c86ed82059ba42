// The import of table sources: header checks, cell errors that name file, line and column, and
// the all-or-nothing output.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "TableImporter.h"
#include "game/state/EggConfig_SO.h"
#include "game/state/PropConfig_SO.h"

namespace fs = std::filesystem;
using tableimport::TableImporter;

namespace {

bool HasLine(const std::vector<std::string>& lines, const std::string& expected) {
    for (const std::string& line : lines)
        if (line == expected) return true;
    return false;
}

TEST(TableImporter, ColumnsMayComeInAnyOrder) {
    GameConfig::PropConfig_SO props;
    std::vector<std::string> errors;
    ASSERT_TRUE(TableImporter::ImportTable(
        "Prop.csv", "isDirectUse,propName,description,iconName\ntrue,抽奖券,\"抽一次, 好运\",Ticket\n", props, errors));
    ASSERT_EQ(props.list.size(), 1u);
    EXPECT_EQ(props.list[0].propName, "抽奖券");
    EXPECT_EQ(props.list[0].description, "抽一次, 好运");
    EXPECT_EQ(props.list[0].iconName, "Ticket");
    EXPECT_TRUE(props.list[0].isDirectUse);
}

TEST(TableImporter, HeaderMustNameEachColumnOnce) {
    GameConfig::PropConfig_SO props;
    std::vector<std::string> errors;
    EXPECT_FALSE(
        TableImporter::ImportTable("Prop.csv", "propName,iconName,iconName,isDirectUse,price\n", props, errors));
    EXPECT_TRUE(HasLine(errors, "Prop.csv: line 1: column \"iconName\" appears twice"));
    EXPECT_TRUE(HasLine(errors, "Prop.csv: line 1: column \"description\" is missing from the header"));
    EXPECT_TRUE(HasLine(errors, "Prop.csv: line 1: column \"price\" is no field of the row"));
    errors.clear();
    EXPECT_FALSE(TableImporter::ImportTable("Prop.csv", "\n\n", props, errors));
    EXPECT_TRUE(HasLine(errors, "Prop.csv: no header row"));
}

TEST(TableImporter, EveryBadCellIsReportedWithFileLineAndColumn) {
    GameConfig::EggConfig_SO eggs;
    std::vector<std::string> errors;
    const char* csv =
        "eggName,meshName,meshTexture,incubationTime,petRarity,iconName,description,breakColor\n"
        "草地蛋,Egg,Egg_01,60,1,Egg_01,描述,#8BC34A\n"
        "坏蛋,Egg,Egg_02,一分钟,0.9,Egg_02,描述,red\n"
        "\"多行\n名字\",Egg,Egg_03,60,0.5,Egg_03,描述,\"1,x,0\"\n"
        "短行,Egg\n";
    EXPECT_FALSE(TableImporter::ImportTable("EggConfig.csv", csv, eggs, errors));
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_EQ(errors[0].rfind("EggConfig.csv: line 3 (row index 1), column incubationTime: ", 0), 0u) << errors[0];
    EXPECT_EQ(errors[1].rfind("EggConfig.csv: line 4 (row index 2), column breakColor: 颜色数值解析失败：1,x,0", 0), 0u)
        << errors[1];
    EXPECT_EQ(errors[2], "EggConfig.csv: line 6 (row index 3): 2 cells, the header has 8");
}

class TableFolder : public ::testing::Test {
protected:
    void SetUp() override {
        root = fs::temp_directory_path() /
               ("tableimport_test_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        fs::create_directories(root / "Tables");
        Write("CharacterConfig.csv", "characterName,prefabName,Price\n小跑者,Character_01,0\n");
        Write("EggConfig.csv",
              "eggName,meshName,meshTexture,incubationTime,petRarity,iconName,description,breakColor\n"
              "草地蛋,Egg,Egg_01,60,1,Egg_01,描述,white\n");
        Write("PetConfig.csv",
              "petName,meshName,meshTexture,iconName,speedBuff,jumpBuff,description\n小兔,P,P,P,0.1,0.1,描述\n");
        Write("PropConfig.csv", "propName,iconName,description,isDirectUse\n复活券,P,描述,false\n");
        Write("WingConfig.csv",
              "wingName,iconName,prefabName,description,speedBuff,jumpBuff,Price\n翅膀,W,W,描述,0.1,0.1,100\n");
    }
    void TearDown() override { fs::remove_all(root); }
    void Write(const std::string& name, const std::string& text) {
        std::ofstream(root / "Tables" / name, std::ios::binary) << text;
    }
    fs::path root;
};

TEST_F(TableFolder, ImportsAllFiveTablesAndWritesThemWhole) {
    std::vector<tableimport::ImportedFile> outputs;
    std::vector<std::string> errors;
    ASSERT_TRUE(TableImporter::ImportAll(root / "Tables", outputs, errors)) << (errors.empty() ? "" : errors[0]);
    ASSERT_EQ(outputs.size(), 5u);
    EXPECT_EQ(outputs[1].fileName, "EggConfig.json");
    EXPECT_EQ(outputs[1].text,
              "{\n  \"$type\":\"EggConfig_SO\",\n  \"list\":[\n"
              "    {\"eggName\":\"草地蛋\",\"meshName\":\"Egg\",\"meshTexture\":\"Egg_01\",\"incubationTime\":60,"
              "\"petRarity\":1,\"iconName\":\"Egg_01\",\"description\":\"描述\",\"breakColor\":[1,1,1,1]}\n  ]\n}\n");
    ASSERT_TRUE(TableImporter::WriteAll(root / "Config", outputs, errors));
    size_t files = 0;
    for (const auto& entry : fs::directory_iterator(root / "Config")) {
        EXPECT_EQ(entry.path().extension(), ".json") << entry.path();
        ++files;
    }
    EXPECT_EQ(files, 5u);
}

TEST_F(TableFolder, OneBadTableMeansNoOutputAtAll) {
    Write("WingConfig.csv",
          "wingName,iconName,prefabName,description,speedBuff,jumpBuff,Price\n翅膀,W,W,描述,0.1,0.1,一百\n");
    fs::remove(root / "Tables" / "PetConfig.csv");
    std::vector<tableimport::ImportedFile> outputs;
    std::vector<std::string> errors;
    EXPECT_FALSE(TableImporter::ImportAll(root / "Tables", outputs, errors));
    EXPECT_TRUE(outputs.empty());
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0], (root / "Tables" / "PetConfig.csv").string() + ": cannot read the file");
    EXPECT_EQ(
        errors[1].rfind((root / "Tables" / "WingConfig.csv").string() + ": line 2 (row index 0), column Price: ", 0),
        0u)
        << errors[1];
}

}  // namespace
