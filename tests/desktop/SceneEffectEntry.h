#pragma once
// The <Properties> of a scene effect's entry, read from the scene's effects file as the
// scene itself reads them; the document is kept in `documents` while the effect uses it.
#include <memory>
#include <string>
#include <vector>

#include "qmxcore/WideText.h"
#include "qmxgame/GameCore.h"
#include "qmxxml/XmlUpper.h"

namespace desktoptest {

inline TiXmlElement* FindSceneEffectProperties(
    qmxgame::CGameCore& core, std::vector<std::unique_ptr<TiXmlDocument>>& documents,
    const std::wstring& anim, const char* name) {
    documents.push_back(std::make_unique<TiXmlDocument>());
    TiXmlDocument& document = *documents.back();
    if (!qmxxml::LoadDocument(document, L"Data\\Level\\" + anim, *core.GetFileSystem()))
        return nullptr;
    TiXmlElement* objects = qmxxml::FirstChildElementUpper(&document, "Objects");
    for (TiXmlElement* entry = qmxxml::IterateChildrenElementUpper(objects, "Object", nullptr);
         entry != nullptr; entry = qmxxml::IterateChildrenElementUpper(objects, "Object", entry))
        if (qmxxml::GetAttributeText(entry, "NameObj") == qmxcore::FromUtf8(name))
            return qmxxml::FirstChildElementUpper(entry, "Properties");
    return nullptr;
}

}  // namespace desktoptest
