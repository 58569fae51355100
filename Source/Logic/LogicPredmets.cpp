// Item descriptions: predmets.xml (items to find, push, free and replace lists) and
// hog_predmets.xml (names of the hidden-object list entries).
#include <cstdio>

#include "EngineGlobals.h"
#include "Interface/TextKeys.h"
#include "LoadingStep.h"
#include "Logic/Logic.h"
#include "qmxcore/DebugLog.h"
#include "qmxcore/RenderSystem.h"
#include "qmxcore/WideText.h"
#include "qmxgame/TextManager.h"
#include "qmxxml/XmlUpper.h"

using qmxcore::ELogSeverity;

namespace {

constexpr const char* kLogicPredmetsSource = "Source/Logic/Logic";
// Mesh load flags the items use: whole models, find pieces.
constexpr uint32_t kModelFlags = 3;
constexpr uint32_t kPieceFlags = 11;
constexpr uint32_t kPushFlags = 1;

using MeshPtr = std::shared_ptr<qmxcore::CMesh>;

// A mesh of the model file (null name: the whole file); null when it cannot be loaded.
MeshPtr LoadItemMesh(const std::wstring& file, const wchar_t* name, uint32_t flags) {
    // Without a render system a push item with a real model and a free item are dropped, while a
    // find item is kept without any mesh, because its mesh count is then 0.
    if (mRenderSys == nullptr)
        return nullptr;
    qmxcore::CMesh* mesh = nullptr;
    if (mRenderSys->LoadMesh(file.c_str(), mesh, name, flags, 0) < 0 || mesh == nullptr) {
        // A failed load may still have set the pointer, so it is deleted here; deleting null does
        // nothing. On success the shared pointer takes over the mesh.
        delete mesh;
        return nullptr;
    }
    return MeshPtr(mesh);
}

// A text is read only when the element names it; the key is kept for a language change.
std::wstring ReadItemText(const TiXmlElement* item, const char* attribute,
                          const std::wstring& table, qmxgame::SInitInfoKeyText& key) {
    if (!qmxxml::HasAttribute(item, attribute))
        return std::wstring();
    LoadKeyText(key, item, table, attribute);
    // The key was filled in just above, so it is stored with the item even when there is no text
    // manager to supply the text.
    if (key.IsEmpty() || mTextManager == nullptr)
        return std::wstring();
    return mTextManager->GetText(key);
}

bool IsPredmetTag(const TiXmlElement* element, const char* tag) {
    return qmxcore::EqualNoCase(std::string_view(element->Value()), std::string_view(tag));
}

// false: the item was left out for its model.
bool LoadFindPredmet(const TiXmlElement* item, const std::wstring& name, const std::wstring& table,
                     TFindPredmetMap& items) {
    SFindPredmetInfo info;
    info.TextPanel = ReadItemText(item, "TextPanel", table, info.PanelKey);
    const std::wstring model = qmxxml::GetAttributeText(item, "Model");
    // The number of meshes in the file decides the kind of item: none gives an item with text
    // only, one gives a whole model with a count, and more give a whole model plus its pieces.
    const int meshes = mRenderSys != nullptr ? mRenderSys->GetCountModel(model.c_str()) : 0;
    if (meshes >= 1) {
        info.Model = LoadItemMesh(model, (L"F_" + name).c_str(), kModelFlags);
        if (!info.Model) {
            qmxcore::LogMessage(ELogSeverity::Error, kLogicPredmetsSource, __LINE__,
                                L"No load model for find predmet %s", name.c_str());
            // Nothing has been stored yet, so the item disappears completely. A missing piece,
            // further down, is milder and costs only that piece.
            return false;
        }
    }
    if (meshes == 1) {
        info.Count = qmxxml::GetAttributeInt(item, "count", 0);
        if (info.Count < 0)
            info.Count = 0;
        // A zero count is reported, but the item is still stored.
        if (info.Count == 0)
            qmxcore::LogMessage(ELogSeverity::Error, kLogicPredmetsSource, __LINE__,
                                L"Invalid count object for predmet %s", name.c_str());
    }
    // One mesh is the whole model, so the pieces number one less. For an item "key" with 3 meshes
    // the names are F_key, K_key_01 and K_key_02. The 0 is fixed text and not padding: a tenth
    // piece would be K_key_010.
    for (int i = 1; i < meshes; ++i) {
        const std::wstring piece = L"K_" + name + L"_0" + std::to_wstring(i);
        MeshPtr mesh = LoadItemMesh(model, piece.c_str(), kPieceFlags);
        // Pieces holds only what loaded, so a position in it need not match the piece number: if
        // K_key_01 fails, K_key_02 comes first.
        if (mesh)
            info.Pieces.push_back(std::move(mesh));
        else
            qmxcore::LogMessage(ELogSeverity::Error, kLogicPredmetsSource, __LINE__,
                                L"No load model for find predmet %s kusok = %s", name.c_str(),
                                piece.c_str());
    }
    items.emplace(name, std::move(info));
    return true;
}

}  // namespace

// Empties the four item maps before opening the document, so a failed load leaves them empty and
// not stale. A document without Panel or Predmets succeeds with no items. False otherwise means
// that LoadingStep returned 0, with the items read so far still in place.
bool CLogic::LoadPredmets(const std::wstring& path) {
    PushPredmets.clear();
    FreePredmets.clear();
    FindPredmets.clear();
    ReplacePredmets.clear();
    TiXmlDocument document;
    if (!qmxxml::LoadDocument(document, path)) {
        qmxcore::LogMessage(ELogSeverity::Error, kLogicPredmetsSource, __LINE__,
                            L"Load file xml %s info predmet.", path.c_str());
        return false;
    }
    const TiXmlElement* panel = qmxxml::FirstChildElementUpper(&document, "Panel");
    const TiXmlElement* predmets =
        panel != nullptr ? qmxxml::FirstChildElementUpper(panel, "Predmets") : nullptr;
    if (predmets == nullptr)
        return true;
    const std::wstring table = qmxxml::GetAttributeText(predmets, "Def_Key_Text");
    const std::wstring hintTable = qmxxml::GetAttributeText(predmets, "Def_Key_Text_Hint");

    for (const TiXmlElement* item = predmets->FirstChildElement(); item != nullptr;
         item = item->NextSiblingElement()) {
        if (!qmxxml::HasAttribute(item, "Name"))
            continue;
        const std::wstring name = qmxxml::GetAttributeText(item, "Name");
        const std::wstring model = qmxxml::GetAttributeText(item, "Model");
        // Stays true for replace lists and unknown tags, which have no model that could fail.
        bool kept = true;
        if (IsPredmetTag(item, "find")) {
            kept = LoadFindPredmet(item, name, table, FindPredmets);
        } else if (IsPredmetTag(item, "push")) {
            SPredmetInfo info;
            // A one-letter model is a placeholder in the data: the item has no mesh.
            if (model.size() > 1) {
                info.Model = LoadItemMesh(model, nullptr, kPushFlags);
                kept = info.Model != nullptr;
            }
            if (kept) {
                // Texts are read only once the mesh question is settled, so a dropped item costs
                // no text lookups.
                info.TextPanel = ReadItemText(item, "TextPanel", table, info.PanelKey);
                // The hint takes its default from a second table, unlike the panel text.
                // GetPredmetText returns this field.
                info.TextLevelHint =
                    ReadItemText(item, "TextLevelHint", hintTable, info.LevelHintKey);
                info.KeyTextTips = qmxxml::GetAttributeText(item, "KeyTextTips");
                info.Count = qmxxml::GetAttributeInt(item, "Count", 0);
                PushPredmets.emplace(name, std::move(info));
            }
        } else if (IsPredmetTag(item, "free")) {
            SPredmetInfo info;
            info.Model = LoadItemMesh(model, nullptr, kModelFlags);
            kept = info.Model != nullptr;
            // A free item carries its mesh and no texts, so without the mesh there is nothing to
            // store.
            if (kept)
                FreePredmets.emplace(name, std::move(info));
        } else if (IsPredmetTag(item, "replace")) {
            // The names keep their order in the file and are not compared with PushPredmets, as a
            // push item may be defined further down. Empty lists are not stored, so an entry found
            // in ReplacePredmets has at least one name.
            std::vector<std::wstring> list;
            for (const TiXmlElement* push = qmxxml::FirstChildElementUpper(item, "push");
                 push != nullptr; push = qmxxml::IterateChildrenElementUpper(item, "push", push)) {
                std::wstring pushName = qmxxml::GetAttributeText(push, "Name");
                if (!pushName.empty())
                    list.push_back(std::move(pushName));
            }
            if (!list.empty())
                ReplacePredmets.emplace(name, std::move(list));
        }
        if (!kept) {
            // LoadFindPredmet has already logged its own failure, with more detail.
            if (!IsPredmetTag(item, "find"))
                qmxcore::LogMessage(ELogSeverity::Error, kLogicPredmetsSource, __LINE__,
                                    L"No load model for push predmet %s", name.c_str());
            // Skips the LoadingStep call too, so that is made only for elements that were not
            // dropped.
            continue;
        }
        if (LoadingStep() == 0)
            return false;
    }
    return true;
}

// Replaces the names for the hidden-object lists. Unlike LoadPredmets it never calls LoadingStep,
// so once the document has loaded it runs to the end and returns true.
bool CLogic::LoadHogPredmets(const std::wstring& path) {
    HogPredmets.clear();
    TiXmlDocument document;
    if (!qmxxml::LoadDocument(document, path)) {
        qmxcore::LogMessage(ELogSeverity::Error, kLogicPredmetsSource, __LINE__,
                            L"Load file xml %s info hog predmet.", path.c_str());
        return false;
    }
    const TiXmlElement* predmets = qmxxml::FirstChildElementUpper(&document, "Predmets");
    if (predmets == nullptr)
        return true;
    const std::wstring table = qmxxml::GetAttributeText(predmets, "DefKeyValue");
    for (const TiXmlElement* item = qmxxml::FirstChildElementUpper(predmets, "Predmet");
         item != nullptr; item = qmxxml::IterateChildrenElementUpper(predmets, "Predmet", item)) {
        if (!qmxxml::HasAttribute(item, "Name") || !qmxxml::HasAttribute(item, "NameText"))
            continue;
        SHogPredmetInfo info;
        ReadTextKey(item, info.Key, table);
        // An entry whose key is empty, or that is read without a text manager, is still stored,
        // just without its text being set.
        if (!info.Key.IsEmpty() && mTextManager != nullptr)
            info.Text = mTextManager->GetText(info.Key);
        HogPredmets.emplace(qmxxml::GetAttributeText(item, "Name"), std::move(info));
    }
    return true;
}

// Looks at push items only and returns their level hint, not the panel text. An unknown name, or
// that of a find or free item, gives an empty string, the same as a push item without a hint.
std::wstring CLogic::GetPredmetText(const std::wstring& name) const {
    auto found = PushPredmets.find(name);
    return found != PushPredmets.end() ? found->second.TextLevelHint : std::wstring();
}
