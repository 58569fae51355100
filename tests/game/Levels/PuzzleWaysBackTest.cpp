// A puzzle's view is a close look at a table, a wall or a board: its way back is its own plate
// under the way sign. A picture of the room's own way out (the chapel's board, the loft's
// hatch, a door) drawn there reads as a way out of the room standing inside the puzzle.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "qmxxml/XmlUpper.h"

namespace puzzle_ways_back_test {
namespace {

namespace fs = std::filesystem;

const fs::path kRoot = LW_SOURCE_DIR;

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void ModesOf(const TiXmlElement* parent, std::map<std::string, std::set<std::string>>& modes,
             const std::string& back) {
    for (const TiXmlElement* e = parent->FirstChildElement(); e != nullptr;
         e = e->NextSiblingElement()) {
        const std::string tag = e->Value();
        const char* name = e->Attribute("Name");
        if (tag == "Back" && name != nullptr) {
            ModesOf(e, modes, name);
        } else if (tag == "Action" && name != nullptr && std::string(name) == "a_back_start" &&
                   !back.empty()) {
            for (const TiXmlElement* c = e->FirstChildElement(); c != nullptr;
                 c = c->NextSiblingElement()) {
                const char* type = c->Attribute("Type");
                const char* par1 = c->Attribute("par1");
                if (std::string(c->Value()) == "Visible" && type != nullptr && par1 != nullptr &&
                    std::string(type) == "GamePanel")
                    modes[back].insert(par1);
            }
        } else {
            ModesOf(e, modes, back);
        }
    }
}

// Each scene's panel modes on arrival, by the story's files: "push" for a place, "minigame"
// for a puzzle's view.
std::map<std::string, std::set<std::string>> ArrivalModes() {
    std::map<std::string, std::set<std::string>> modes;
    for (const auto& entry : fs::directory_iterator(kRoot / "DataLoc/Episodes")) {
        if (entry.path().extension() != ".xml")
            continue;
        TiXmlDocument document;
        EXPECT_TRUE(qmxxml::LoadDocument(document, entry.path().wstring())) << entry.path();
        if (document.RootElement() != nullptr)
            ModesOf(document.RootElement(), modes, "");
    }
    return modes;
}

// The pictures of the scene's ways out ("..._exit_picture" sprites) in the description of the
// model its file renders.
std::set<std::string> ExitPictures(const std::string& back) {
    std::set<std::string> pictures;
    const fs::path file = kRoot / "Data/Level" / back;
    if (!fs::exists(file))
        return pictures;
    TiXmlDocument scene;
    const std::string text = ReadAll(file);
    scene.Parse(text.c_str(), nullptr, TIXML_ENCODING_UTF8);
    const char* render =
        scene.RootElement() != nullptr ? scene.RootElement()->Attribute("FileRender") : nullptr;
    if (render == nullptr)
        return pictures;
    std::istringstream lines(ReadAll(kRoot / "tools/demo/models" / (std::string(render) + ".txt")));
    const std::string suffix = "_exit_picture";
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        std::string kind, name, picture;
        words >> kind >> name >> picture;
        if (kind == "sprite" && name.size() > suffix.size() &&
            name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
            pictures.insert(picture);
    }
    return pictures;
}

TEST(PuzzleWaysBack, NoPuzzleViewDrawsAPlacesWayOut) {
    const std::map<std::string, std::set<std::string>> modes = ArrivalModes();
    std::set<std::string> placeExits;
    for (const auto& [back, on] : modes)
        if (on.count("push") != 0)
            for (const std::string& picture : ExitPictures(back))
                placeExits.insert(picture);
    // The chapel's board, the loft's hatch, the office's and the customs house's doors.
    EXPECT_GE(placeExits.size(), 6u);
    int views = 0;
    for (const auto& [back, on] : modes) {
        if (on.count("minigame") == 0 || on.count("push") != 0)
            continue;
        const std::set<std::string> pictures = ExitPictures(back);
        views += pictures.empty() ? 0 : 1;
        for (const std::string& picture : pictures)
            EXPECT_EQ(placeExits.count(picture), 0u)
                << back << " draws " << picture << ", a place's way out, in its puzzle";
    }
    // The chapel's paintings and carved animals and the loft's tile floor among them.
    EXPECT_GE(views, 20);
}

}  // namespace
}  // namespace puzzle_ways_back_test
