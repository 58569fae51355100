/*
 * Reads vectors from XML attributes and loads the mesh an effect element names, with the checks
 * and error logging that go with it. LoadEffectMesh hands back the render system on success and
 * null on failure, with result giving the kind of outcome.
 */
#include "Objects/EffectXml.h"

#include <string>

#include "qmxcore/DebugLog.h"
#include "qmxcore/Mesh.h"
#include "qmxcore/RenderSystem.h"
#include "qmxgame/GameCore.h"
#include "qmxxml/XmlUpper.h"

qmxmath::Vec3 ReadVec3Attributes(const TiXmlElement* element) {
    if (element == nullptr)
        return {};
    return {qmxxml::GetAttributeFloat(element, "x", 0.0f),
            qmxxml::GetAttributeFloat(element, "y", 0.0f),
            qmxxml::GetAttributeFloat(element, "z", 0.0f)};
}

namespace effect_xml {

constexpr int kEFail = static_cast<int>(0x80004005u);

void LogEffectError(const SEffectMeshLoad& load, int line, const wchar_t* message) {
    qmxcore::InitError(L"%ls", message);
    qmxcore::ErrorAddFileAndLine(load.source, line);
    qmxcore::AddDebugError();
}

}  // namespace effect_xml

// result is kEFail when the render system, element or NameModel is missing, 0 when the mesh fails
// to load and 1 on success. line and load.source come from the caller, so the log points there.
qmxcore::CRenderSystem* LoadEffectMesh(const SEffectMeshLoad& load, qmxcore::CMesh*& mesh,
                                       int& result, int line) {
    using effect_xml::kEFail;
    using effect_xml::LogEffectError;
    qmxcore::CRenderSystem* render = load.core != nullptr ? load.core->GetRenderSystem() : nullptr;
    result = kEFail;
    if (render == nullptr) {
        LogEffectError(load, line, L"Null render system");
        return nullptr;
    }
    if (load.properties == nullptr) {
        LogEffectError(load, line, L"Null xml element.");
        return nullptr;
    }
    if (!qmxxml::HasAttribute(load.properties, "NameModel")) {
        LogEffectError(load, line, L"No find attribute  NameModel");
        return nullptr;
    }
    const std::wstring file = qmxxml::GetAttributeText(
        load.properties, "NameFile", load.modelFile != nullptr ? load.modelFile : L"");
    const std::wstring name = qmxxml::GetAttributeText(load.properties, "NameModel");
    if (render->LoadMesh(file.c_str(), mesh, name.c_str(), load.flags, load.extra) < 0 ||
        mesh == nullptr) {
        // Frees whatever mesh holds, including a pointer the caller passed in that LoadMesh left
        // alone, so pass in null.
        delete mesh;
        mesh = nullptr;
        LogEffectError(load, line, load.meshError);
        result = 0;
        return nullptr;
    }
    result = 1;
    return render;
}
