#pragma once
// The shipped build list, read as the game reads it.

#include <fstream>
#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/core/Fields.h"

inline std::vector<std::string> ReadBuildList() {
    std::ifstream in(engine::Resources::assetRoot() + "/Scenes/BuildList.json");
    engine::Json doc = engine::Json::parse(in, nullptr, false);
    std::vector<std::string> scenes;
    if (doc.is_object() && doc.contains("scenes"))
        for (const auto& s : doc["scenes"]) scenes.push_back(s.get<std::string>());
    return scenes;
}
