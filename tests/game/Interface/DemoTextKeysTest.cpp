// Every text key the demo's data names has its text in each language: a tip the story shows
// with no text behind it shows nothing, and the player clicks without an answer. Every sound
// the story plays is declared: an undeclared one stays silent and logs a warning row.
#include <gtest/gtest.h>

#include <tinyxml.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>

namespace {

namespace fs = std::filesystem;

const fs::path kRoot = LW_SOURCE_DIR;

// Reads the raw bytes in one piece and has them parsed as UTF-8 whatever the file declares. A file
// that can't be opened gives an empty string, which TinyXML reports as an error, so a missing file
// returns false just like a malformed one.
bool ParseFile(const fs::path& path, TiXmlDocument& document) {
    std::ifstream in(path, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    document.Parse(text.c_str(), nullptr, TIXML_ENCODING_UTF8);
    return !document.Error();
}

// The attributes that name a text key, wherever they stand.
const std::set<std::string> kKeyAttributes = {"nametext",  "nametitle",     "checknametext",
                                              "textpanel", "textlevelhint", "keytexttips",
                                              "key_tips"};

// The cast to unsigned char matters: tolower is undefined for negative values, and the bytes of
// non-ASCII UTF-8 text are negative where char is signed.
std::string Lower(std::string s) {
    for (char& c : s) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return s;
}

// Key -> the first file that names it.
void CollectNamedKeys(const TiXmlElement* element, const std::string& file,
                      std::map<std::string, std::string>& keys) {
    // Siblings are walked by the loop and children by recursion. A null element ends the walk, so
    // a leaf needs no check before the call below.
    for (; element != nullptr; element = element->NextSiblingElement()) {
        const char* type = element->Attribute("Type");
        for (const TiXmlAttribute* a = element->FirstAttribute(); a != nullptr; a = a->Next()) {
            // Attribute names are compared in lower case, so any spelling of "NameText" matches
            // the set, while the key in the value keeps its case. The attribute par1 holds a key
            // just where the same element's Type is exactly TopText; elsewhere it is ignored.
            const std::string name = Lower(a->Name());
            const bool topText =
                type != nullptr && std::string(type) == "TopText" && name == "par1";
            if ((kKeyAttributes.count(name) != 0 || topText) && a->Value()[0] != '\0') {
                // emplace leaves an existing entry alone, which is what keeps the first file for
                // the failure message.
                keys.emplace(a->Value(), file);
            }
        }
        CollectNamedKeys(element->FirstChildElement(), file, keys);
    }
}

void CollectKeysOfLanguage(const TiXmlElement* element, std::set<std::string>& keys) {
    for (; element != nullptr; element = element->NextSiblingElement()) {
        // Only the presence of a Key element with a Name counts, at any depth. The name keeps its
        // case, so a key spelled differently in the data is reported as missing.
        if (std::string(element->Value()) == "Key" && element->Attribute("Name") != nullptr) {
            keys.insert(element->Attribute("Name"));
        }
        CollectKeysOfLanguage(element->FirstChildElement(), keys);
    }
}

// Sound name (lower case) -> the first file whose commands play or stop it.
void CollectPlayedSounds(const TiXmlElement* element, const std::string& file,
                         std::map<std::string, std::string>& sounds) {
    // The tag itself isn't looked at: any element of Type Sound with a non-empty par1 counts, so
    // starting and stopping commands are both covered.
    for (; element != nullptr; element = element->NextSiblingElement()) {
        const char* type = element->Attribute("Type");
        const char* name = element->Attribute("par1");
        if (type != nullptr && std::string(type) == "Sound" && name != nullptr && name[0] != '\0') {
            sounds.emplace(Lower(name), file);
        }
        CollectPlayedSounds(element->FirstChildElement(), file, sounds);
    }
}

// Every XML file of the data and the episodes, parsed, with its path from the root.
template <class Visit>
void ForEveryStoryFile(Visit visit) {
    // A fatal assertion here leaves only this function, not the test that called it. Callers
    // therefore wrap the call in ASSERT_NO_FATAL_FAILURE, or they would go on with a half-filled
    // map.
    for (const fs::path& folder : {kRoot / "Data", kRoot / "DataLoc" / "Episodes"}) {
        for (const auto& entry : fs::recursive_directory_iterator(folder)) {
            if (Lower(entry.path().extension().string()) != ".xml") {
                continue;
            }
            // The document lives for one file only, so a visitor must copy what it keeps; the
            // collectors store strings, not element pointers.
            TiXmlDocument document;
            ASSERT_TRUE(ParseFile(entry.path(), document)) << entry.path();
            visit(document.RootElement(), fs::relative(entry.path(), kRoot).string());
        }
    }
}

}  // namespace

TEST(DemoTextKeys, EveryKeyTheDataNamesHasATextInEachLanguage) {
    std::map<std::string, std::string> named;
    ASSERT_NO_FATAL_FAILURE(
        ForEveryStoryFile([&](const TiXmlElement* root, const std::string& file) {
            CollectNamedKeys(root, file, named);
        }));
    // Guards against a walk that finds next to nothing, which would let the comparison below pass
    // without testing much.
    ASSERT_GT(named.size(), 50u);
    ASSERT_TRUE(named.count("tip_empty_quay")) << "the bare quay's tip is named by the story";

    // The language files as the demo's configuration lists them.
    const std::map<std::string, std::vector<std::string>> languages = {
        {"en", {"en.xml", "interface.xml", "items.xml"}},
        {"ru", {"ru.xml", "interface_ru.xml", "items_ru.xml"}}};
    for (const auto& [language, files] : languages) {
        SCOPED_TRACE(language);
        // Fresh for each language but shared by its three files: a key may stand in any of them,
        // yet a Russian text can't cover a missing English one.
        std::set<std::string> keys;
        for (const std::string& file : files) {
            TiXmlDocument document;
            ASSERT_TRUE(ParseFile(kRoot / "DataLoc" / "Text" / file, document)) << file;
            CollectKeysOfLanguage(document.RootElement(), keys);
        }
        for (const auto& [key, file] : named) {
            // A non-fatal check, so one run lists every missing key.
            EXPECT_TRUE(keys.count(key))
                << "no text for \"" << key << "\" (named in " << file << ")";
        }
    }
}

TEST(DemoTextKeys, EverySoundTheStoryPlaysIsDeclared) {
    std::map<std::string, std::string> played;
    ASSERT_NO_FATAL_FAILURE(
        ForEveryStoryFile([&](const TiXmlElement* root, const std::string& file) {
            CollectPlayedSounds(root, file, played);
        }));
    ASSERT_GT(played.size(), 10u);
    ASSERT_TRUE(played.count("1_door_creak")) << "the lamp-room door's sound is named by the story";

    std::set<std::string> declared;
    TiXmlDocument list;
    ASSERT_TRUE(ParseFile(kRoot / "DataLoc" / "Sounds" / "Sounds.xml", list));
    // Declarations are taken only from Sound elements directly under the root; deeper ones are not
    // searched.
    for (const TiXmlElement* sound = list.RootElement()->FirstChildElement("Sound");
         sound != nullptr; sound = sound->NextSiblingElement("Sound")) {
        if (const char* name = sound->Attribute("Name")) {
            // Lowered like the played names, so that the two sets match regardless of case.
            declared.insert(Lower(name));
        }
    }
    for (const auto& [sound, file] : played) {
        EXPECT_TRUE(declared.count(sound))
            << "\"" << sound << "\" (played in " << file << ") is not in DataLoc/Sounds/Sounds.xml";
    }
}
