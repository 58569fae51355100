// The guide walks every place of the main chapter: each place the map shows (and each one it
// folds into a neighbour) has a page before the bonus chapter's whose screenshots include one
// made from the place's own scene picture, and every page has its text in each language. A
// place added to the map without its page fails here.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "Interface/GuidePages.h"
#include "qmxcore/WideText.h"
#include "qmxxml/XmlUpper.h"

namespace guide_coverage {
namespace {

namespace coverage_fs = std::filesystem;

const coverage_fs::path kCoverageRoot = LW_SOURCE_DIR;

std::string ReadText(const coverage_fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

bool ParseCoverageFile(const coverage_fs::path& path, TiXmlDocument& document) {
    const std::string text = ReadText(path);
    document.Parse(text.c_str(), nullptr, TIXML_ENCODING_UTF8);
    return !document.Error();
}

std::string Attribute(const TiXmlElement* element, const char* name) {
    const char* value = element->Attribute(name);
    return value != nullptr ? value : "";
}

// The main chapter's places on the map: a level with its travel action and not the bonus
// chapter's; with the level each is drawn within (ParentBack).
struct SMapPlaces {
    std::vector<std::string> onMap;
    std::map<std::string, std::string> parentOf;
};

SMapPlaces ReadMapPlaces() {
    SMapPlaces places;
    TiXmlDocument map;
    EXPECT_TRUE(ParseCoverageFile(kCoverageRoot / "Data/Interface/Map.xml", map));
    if (map.RootElement() == nullptr) {
        return places;
    }
    for (const TiXmlElement* level = map.RootElement()->FirstChildElement("Level");
         level != nullptr; level = level->NextSiblingElement("Level")) {
        const std::string name = Attribute(level, "Name");
        const TiXmlElement* bonus = level->FirstChildElement("Bonus");
        const bool isBonus = bonus != nullptr && Attribute(bonus, "Value") == "1";
        if (level->Attribute("AtionBackOpen") != nullptr && !isBonus) {
            places.onMap.push_back(name);
        }
        if (const TiXmlElement* parent = level->FirstChildElement("ParentBack")) {
            places.parentOf[name] = Attribute(parent, "Name");
        }
    }
    return places;
}

// The picture a scene is drawn on: the sprite of its first render object (its background) in
// the model description its file renders.
std::string ScenePicture(const coverage_fs::path& sceneFile) {
    TiXmlDocument scene;
    if (!ParseCoverageFile(sceneFile, scene) || scene.RootElement() == nullptr) {
        return "";
    }
    const std::string render = Attribute(scene.RootElement(), "FileRender");
    const TiXmlElement* objects = scene.RootElement()->FirstChildElement("RenderObject");
    const TiXmlElement* first = objects != nullptr ? objects->FirstChildElement("Object") : nullptr;
    if (render.empty() || first == nullptr) {
        return "";
    }
    const std::string background = Attribute(first, "NameModel");
    std::istringstream lines(ReadText(kCoverageRoot / "tools/demo/models" / (render + ".txt")));
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        std::string kind, name, picture;
        words >> kind >> name >> picture;
        if (kind == "sprite" && name == background) {
            return picture;
        }
    }
    return "";
}

// Screenshot number -> the scene picture it was made from, as the generator records it.
std::map<int, std::string> ShotSources() {
    std::map<int, std::string> sources;
    std::istringstream lines(ReadText(kCoverageRoot / "Data/Textures/GUIDE_SHOTS.sha256"));
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        std::string sourceHash, fileHash, path, picture;
        words >> sourceHash >> fileHash >> path >> picture;
        const size_t number = path.rfind("quillhaven-tas");
        if (number != std::string::npos && !picture.empty()) {
            sources[std::stoi(path.substr(number + 14, 3))] = picture;
        }
    }
    return sources;
}

std::set<std::string> KeysOf(const char* file) {
    std::set<std::string> keys;
    TiXmlDocument document;
    EXPECT_TRUE(ParseCoverageFile(kCoverageRoot / "DataLoc/Text" / file, document)) << file;
    const TiXmlElement* root = document.RootElement();
    for (const TiXmlElement* section = root ? root->FirstChildElement("Section") : nullptr;
         section != nullptr; section = section->NextSiblingElement("Section")) {
        if (Attribute(section, "Name") != "k_guide") {
            continue;
        }
        for (const TiXmlElement* key = section->FirstChildElement("Key"); key != nullptr;
             key = key->NextSiblingElement("Key")) {
            const char* text = key->GetText();
            if (text != nullptr && text[0] != '\0') {
                keys.insert(Attribute(key, "Name"));
            }
        }
    }
    return keys;
}

}  // namespace

TEST(GuideCoverage, EveryPlaceOfTheMainChapterHasAPageShowingItsOwnPicture) {
    TiXmlDocument guideFile;
    ASSERT_TRUE(ParseCoverageFile(kCoverageRoot / "Data/Interface/GuideWnd.xml", guideFile));
    SGuideContents guide;
    ReadGuidePages(guideFile.RootElement(), guide);
    ASSERT_FALSE(guide.pages.empty());
    const std::map<int, std::string> shots = ShotSources();
    ASSERT_FALSE(shots.empty()) << "GUIDE_SHOTS.sha256 names no source pictures";

    // Picture -> the main chapter's pages (1-based) that show a screenshot made from it.
    std::map<std::string, std::set<int>> pagesShowing;
    for (int page = 1; page <= guide.bonusLimit; ++page) {
        for (const int shot : guide.pages[size_t(page - 1)].scr) {
            if (shot != 0) {
                ASSERT_TRUE(shots.count(shot)) << "page " << page << " shows shot " << shot
                                               << ", which the generator does not make";
                pagesShowing[shots.at(shot)].insert(page);
            }
        }
    }

    const SMapPlaces map = ReadMapPlaces();
    ASSERT_GE(map.onMap.size(), 14u);
    // The scenes of the map's places, and those the map folds into a neighbour: the boathouse
    // off the wharf, the net shed's close-up, the lamp room and the lift's gallery and cellar
    // in the lighthouse.
    std::vector<coverage_fs::path> scenes;
    for (const std::string& place : map.onMap) {
        const coverage_fs::path own = kCoverageRoot / "Data/Level" / (place + ".xml");
        if (coverage_fs::exists(own)) {
            scenes.push_back(own);
            continue;
        }
        // A mark of the map with no scene of its own stands for the scenes drawn within it.
        bool within = false;
        for (const auto& [level, parent] : map.parentOf) {
            within = within || parent == place;
        }
        EXPECT_TRUE(within) << place << " has neither a scene nor scenes within it";
    }
    for (const char* folded :
         {"Level/Back_Boathouse.xml", "Regions/Region_NetShed.xml", "Level/Back_LampRoom.xml",
          "Level/Back_19.xml", "Level/Back_34.xml"}) {
        scenes.push_back(kCoverageRoot / "Data" / folded);
    }
    for (const coverage_fs::path& scene : scenes) {
        const std::string picture = ScenePicture(scene);
        SCOPED_TRACE(scene.filename().string() + " drawn on " + picture);
        ASSERT_FALSE(picture.empty()) << "no background picture found";
        EXPECT_TRUE(pagesShowing.count(picture))
            << "no page of the main chapter shows a screenshot of this place";
    }

    // Every page's text, in both languages.
    const std::set<std::string> english = KeysOf("interface.xml");
    const std::set<std::string> russian = KeysOf("interface_ru.xml");
    for (size_t i = 0; i < guide.pages.size(); ++i) {
        const std::string key = qmxcore::ToUtf8(guide.pages[i].key);
        EXPECT_TRUE(english.count(key)) << "page " << i + 1 << ": no English text " << key;
        EXPECT_TRUE(russian.count(key)) << "page " << i + 1 << ": no Russian text " << key;
    }
}

}  // namespace guide_coverage
