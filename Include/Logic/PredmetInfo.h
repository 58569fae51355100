#pragma once
// The items of the game as predmets.xml and hog_predmets.xml describe them. Records are
// plain data; their meshes are shared, so a copy shows the same model.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "qmxcore/Mesh.h"
#include "qmxgame/TextManager.h"

// An item that may be picked up, used on a scene, or kept free.
struct SPredmetInfo {
    std::shared_ptr<qmxcore::CMesh> Model;
    std::wstring TextPanel;
    std::wstring TextLevelHint;
    std::wstring KeyTextTips;
    // Kept to read the texts again when the language changes.
    qmxgame::SInitInfoKeyText PanelKey;
    qmxgame::SInitInfoKeyText LevelHintKey;
    int32_t Count = 0;
};

// An item to find, whole or in pieces.
struct SFindPredmetInfo {
    int32_t Count = 0;
    std::vector<std::shared_ptr<qmxcore::CMesh>> Pieces;
    std::shared_ptr<qmxcore::CMesh> Model;
    std::wstring TextPanel;
    qmxgame::SInitInfoKeyText PanelKey;
};

// The display name of an object of a hidden-object list.
struct SHogPredmetInfo {
    std::wstring Text;
    qmxgame::SInitInfoKeyText Key;
};

// Keyed by item name, compared exactly; the first entry of a name wins.
using TPredmetMap = std::map<std::wstring, SPredmetInfo>;
using TFindPredmetMap = std::map<std::wstring, SFindPredmetInfo>;
using TReplacePredmetMap = std::map<std::wstring, std::vector<std::wstring>>;
using THogPredmetMap = std::map<std::wstring, SHogPredmetInfo>;
