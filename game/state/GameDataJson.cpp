#include "GameDataJson.h"

#include "ExactFloatJsonParser.h"
#include "RecordJsonWriter.h"
#include "SaveTextReader.h"

namespace game {

std::string GameDataJson::ToJsonText(const GameData& data, std::vector<std::string>* problems) {
    JsonTextWriter out;
    WriteJsonText(data, out, problems);
    return out.Take();
}

void GameDataJson::WriteJsonText(const GameData& data, JsonTextWriter& out, std::vector<std::string>* problems) {
    out.Reset();
    RecordJsonWriter writer(out, EnumStyle::Number, problems);
    writer.WriteRecord(data);
}

bool GameDataJson::FromJsonText(std::string_view text, GameData& into, std::vector<std::string>& problems) {
    nlohmann::json document;
    std::string error;
    if (!ExactFloatJsonParser::Parse(text, document, &error)) {
        problems.push_back("save text is not JSON: " + error);
        return false;
    }
    if (!document.is_object()) {
        problems.push_back(std::string("save text is not a JSON object but ") + document.type_name());
        return false;
    }
    SaveTextReader reader(problems);
    reader.ReadRecordInto(document, into);
    return true;
}

}  // namespace game
