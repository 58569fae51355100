// Every puzzle of the demo says it is done: the action its scene runs at its end (by the
// demo's naming: "..._complete", "a_final_...", "...final effect", "..._winning", "a_win_...",
// "..._ready", "..._gathered", or "del_hog_..." for a hidden-object list) shows a top text, by
// itself or through an action it runs, and the text is there in both languages. Arriving in a
// scene clears the panel's texts, so an end that walks the player to another scene shows none
// itself: it opens the find mark "closing_" and the text's key, which the place's entry reads,
// showing the text and closing the mark.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "qmxxml/XmlUpper.h"

namespace puzzle_end_text_test {

namespace fs = std::filesystem;

struct SAction {
    std::string file;
    std::vector<const TiXmlElement*> commands;  // every element inside, at any depth
};

void CollectCommands(const TiXmlElement* parent, std::vector<const TiXmlElement*>& into) {
    for (const TiXmlElement* e = parent->FirstChildElement(); e != nullptr;
         e = e->NextSiblingElement()) {
        into.push_back(e);
        CollectCommands(e, into);
    }
}

void CollectActions(const TiXmlElement* parent, const std::string& file,
                    std::multimap<std::string, SAction>& into) {
    for (const TiXmlElement* e = parent->FirstChildElement(); e != nullptr;
         e = e->NextSiblingElement()) {
        if (std::string(e->Value()) == "Action" && e->Attribute("Name") != nullptr) {
            SAction action{file, {}};
            CollectCommands(e, action.commands);
            into.emplace(e->Attribute("Name"), action);
        } else {
            CollectActions(e, file, into);
        }
    }
}

std::set<std::string> TextKeys(const char* file) {
    TiXmlDocument document;
    const fs::path path = fs::path(LW_SOURCE_DIR) / "DataLoc/Text" / file;
    EXPECT_TRUE(qmxxml::LoadDocument(document, path.wstring())) << file;
    std::set<std::string> keys;
    std::vector<const TiXmlElement*> all;
    if (document.RootElement() != nullptr)
        CollectCommands(document.RootElement(), all);
    for (const TiXmlElement* e : all)
        if (std::string(e->Value()) == "Key" && e->Attribute("Name") != nullptr)
            keys.insert(e->Attribute("Name"));
    return keys;
}

// The top texts an action shows, itself or through the actions it runs or pauses for.
void TopTexts(const std::multimap<std::string, SAction>& actions, const std::string& name,
              std::set<std::string>& seen, std::vector<std::string>& texts) {
    if (!seen.insert(name).second)
        return;
    auto [from, to] = actions.equal_range(name);
    for (auto it = from; it != to; ++it) {
        for (const TiXmlElement* c : it->second.commands) {
            const char* type = c->Attribute("Type");
            const char* par1 = c->Attribute("par1");
            if (type == nullptr || par1 == nullptr)
                continue;
            const std::string t(type);
            if (t == "TopText" && *par1 != 0)  // an empty one clears the text
                texts.push_back(par1);
            else if (t == "Action" || t == "Pause")
                TopTexts(actions, par1, seen, texts);
        }
    }
}

// Whether the action, itself or through the actions it runs, walks the player to a scene.
bool LeadsToAScene(const std::multimap<std::string, SAction>& actions, const std::string& name,
                   std::set<std::string>& seen) {
    if (!seen.insert(name).second)
        return false;
    auto [from, to] = actions.equal_range(name);
    for (auto it = from; it != to; ++it) {
        for (const TiXmlElement* c : it->second.commands) {
            const char* type = c->Attribute("Type");
            const char* par1 = c->Attribute("par1");
            if (type == nullptr)
                continue;
            const std::string t(type);
            if (std::string(c->Value()) == "Open" && t == "Level")
                return true;
            if (par1 != nullptr && t == "Action" && LeadsToAScene(actions, par1, seen))
                return true;
        }
    }
    return false;
}

constexpr const char* kClosingMark = "closing_";

// The keys a place says on entry: branches held by an open find mark "closing_KEY" that show
// KEY and close the mark.
std::set<std::string> SaidOnArrival(const std::vector<TiXmlDocument>& documents, size_t used) {
    std::set<std::string> said;
    for (size_t d = 0; d < used; ++d) {
        std::vector<const TiXmlElement*> all;
        if (documents[d].RootElement() != nullptr)
            CollectCommands(documents[d].RootElement(), all);
        for (const TiXmlElement* branch : all) {
            if (std::string(branch->Value()) != "if")
                continue;
            std::string mark;
            for (const TiXmlElement* c = branch->FirstChildElement(); c != nullptr;
                 c = c->NextSiblingElement())
                if (std::string(c->Value()) == "Open" && c->Attribute("par2") != nullptr &&
                    std::string(c->Attribute("par1") ? c->Attribute("par1") : "") == "find")
                    mark = c->Attribute("par2");
            if (mark.rfind(kClosingMark, 0) != 0)
                continue;
            const std::string key = mark.substr(std::string(kClosingMark).size());
            std::vector<const TiXmlElement*> inside;
            CollectCommands(branch, inside);
            bool shows = false;
            bool closes = false;
            for (const TiXmlElement* c : inside) {
                const char* par1 = c->Attribute("par1");
                const char* par2 = c->Attribute("par2");
                const std::string verb(c->Value());
                shows = shows || (verb == "Visible" && par1 != nullptr && key == par1);
                closes = closes || (verb == "Delete" && par2 != nullptr && mark == par2);
            }
            if (shows && closes)
                said.insert(key);
        }
    }
    return said;
}

// The demo's episode files, each action under its name.
void LoadEpisodes(std::vector<TiXmlDocument>& documents, size_t& used,
                  std::multimap<std::string, SAction>& actions) {
    for (const auto& entry : fs::directory_iterator(fs::path(LW_SOURCE_DIR) / "DataLoc/Episodes")) {
        if (entry.path().extension() != ".xml")
            continue;
        ASSERT_LT(used, documents.size());
        TiXmlDocument& document = documents[used++];
        ASSERT_TRUE(qmxxml::LoadDocument(document, entry.path().wstring())) << entry.path();
        CollectActions(document.RootElement(), entry.path().filename().string(), actions);
    }
}

TEST(PuzzleEndText, EveryPuzzleEndShowsATextInBothLanguages) {
    std::multimap<std::string, SAction> actions;
    std::vector<TiXmlDocument> documents(64);
    size_t used = 0;
    ASSERT_NO_FATAL_FAILURE(LoadEpisodes(documents, used, actions));
    const std::set<std::string> saidOnArrival = SaidOnArrival(documents, used);
    const std::set<std::string> english = TextKeys("interface.xml");
    const std::set<std::string> russian = TextKeys("interface_ru.xml");
    const std::regex end(
        "(complete|^a_final_|final_?effect|winning|^a_win_|_ready$|gathered|^del_hog_)",
        std::regex::icase);

    std::set<std::string> ends;
    for (const auto& [name, action] : actions)
        if (std::regex_search(name, end))
            ends.insert(name);
    // The board room's chips, the warehouse's crates, the boat's row and the harbour office's
    // list among them, with the puzzles of every place.
    for (const char* name : {"Level_9_MG_Final_Effect", "del_hog_crates", "a_boat_ready",
                             "del_hog_PlastikCard", "B27_MG1_winning", "a_final_L4MG2"})
        EXPECT_EQ(ends.count(name), 1u) << name;
    EXPECT_GT(ends.size(), 40u);

    // Each file's own action of that name.
    for (const auto& [name, action] : actions) {
        if (ends.count(name) == 0)
            continue;
        std::set<std::string> seen{name};
        std::vector<std::string> texts;
        std::vector<std::string> marked;  // left for the place it walks to
        for (const TiXmlElement* c : action.commands) {
            const char* type = c->Attribute("Type");
            const char* par1 = c->Attribute("par1");
            const char* par2 = c->Attribute("par2");
            if (type == nullptr || par1 == nullptr)
                continue;
            const std::string mark = par2 != nullptr ? par2 : "";
            if (std::string(c->Value()) == "Open" && std::string(par1) == "find" &&
                mark.rfind(kClosingMark, 0) == 0)
                marked.push_back(mark.substr(std::string(kClosingMark).size()));
            else if (std::string(type) == "TopText" && *par1 != 0)
                texts.push_back(par1);
            else if (std::string(type) == "Action" || std::string(type) == "Pause")
                TopTexts(actions, par1, seen, texts);
        }
        std::set<std::string> visited;
        const bool walksAway = LeadsToAScene(actions, name, visited);
        if (walksAway) {
            EXPECT_TRUE(texts.empty())
                << name << " (" << action.file << ") shows its words as it walks the player out";
        }
        for (const std::string& key : marked)
            EXPECT_EQ(saidOnArrival.count(key), 1u)
                << name << ": no place says " << key << " on arrival";
        texts.insert(texts.end(), marked.begin(), marked.end());
        EXPECT_FALSE(texts.empty())
            << name << " (" << action.file << ") ends its puzzle without a word";
        for (const std::string& key : texts) {
            EXPECT_EQ(english.count(key), 1u) << name << ": " << key << " not in English";
            EXPECT_EQ(russian.count(key), 1u) << name << ": " << key << " not in Russian";
        }
    }
}

// Whether the action, itself or through the actions it runs, gives the player an item.
bool GivesAnItem(const std::multimap<std::string, SAction>& actions, const std::string& name,
                 std::set<std::string>& seen) {
    if (!seen.insert(name).second)
        return false;
    auto [from, to] = actions.equal_range(name);
    for (auto it = from; it != to; ++it)
        for (const TiXmlElement* c : it->second.commands) {
            const char* type = c->Attribute("Type");
            const char* par1 = c->Attribute("par1");
            if (type == nullptr)
                continue;
            if (std::string(c->Value()) == "Add" && std::string(type) == "Predmet")
                return true;
            if (par1 != nullptr && std::string(type) == "Action" &&
                GivesAnItem(actions, par1, seen))
                return true;
        }
    return false;
}

// A click on a thing of a scene that ends it (a find, a "mouse" click) says what it did or
// puts an item in the strip: a thing that just vanishes looks like a fault. A few clicks move
// rather than take (a gate, a lever, the lift's buttons, the gull that flies off): the scene
// shows what they did.
TEST(PuzzleEndText, EveryClickThatEndsAThingSaysWhatItDid) {
    std::multimap<std::string, SAction> actions;
    std::vector<TiXmlDocument> documents(64);
    size_t used = 0;
    ASSERT_NO_FATAL_FAILURE(LoadEpisodes(documents, used, actions));
    const std::set<std::string> english = TextKeys("interface.xml");
    const std::set<std::string> russian = TextKeys("interface_ru.xml");
    const std::set<std::string> moves = {"del_mouse_B1Door",      "del_mouse_B1Klatch",
                                         "del_mouse_B2Dergalka",  "del_mouse_KnopkaPush1",
                                         "del_mouse_KnopkaPush2", "del_mouse_seagull"};
    const std::regex click("^del_(find|mouse)_");
    int clicks = 0;
    for (const auto& [name, action] : actions) {
        if (!std::regex_search(name, click) || moves.count(name) != 0)
            continue;
        ++clicks;
        std::set<std::string> seen;
        std::vector<std::string> texts;
        TopTexts(actions, name, seen, texts);
        std::set<std::string> visited;
        EXPECT_TRUE(!texts.empty() || GivesAnItem(actions, name, visited))
            << name << " (" << action.file << ") ends its thing without a word";
        for (const std::string& key : texts) {
            EXPECT_EQ(english.count(key), 1u) << name << ": " << key << " not in English";
            EXPECT_EQ(russian.count(key), 1u) << name << ": " << key << " not in Russian";
        }
    }
    // The net shed's net and oil can and the lift cellar's lever among them.
    EXPECT_GT(clicks, 10);
    for (const char* name : {"del_mouse_fishing_net", "del_find_oil_can", "del_mouse_cellar_lever"})
        EXPECT_EQ(actions.count(name), 1u) << name;
}

}  // namespace puzzle_end_text_test
