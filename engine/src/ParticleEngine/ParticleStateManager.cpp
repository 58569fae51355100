/*
 * Holds the emitter templates that effects refer to by kind. Load reads a file and passes it to
 * LoadFromDocument, which fills mTemplates, and ReadParticleEffect later fetches entries with
 * Find. Loading adds to the templates already held, so several files can be loaded in turn.
 * LoadXml also serves CParticleEffect, so that effects and templates are read by the same route.
 */
#include "ParticleEngine/ParticleStateManager.h"

#include "ParticleEngine/ParticleLogEntry.h"
#include "qmxfile/FileSystem.h"
#include "qmxxml/XmlUpper.h"

namespace ParticleEngine {

namespace {
constexpr const char* kParticleStateManagerSource = "ParticleEngine/ParticleStateManager";
}

bool CParticleStateManager::Load(const std::wstring& path) {
    TiXmlDocument document;
    if (!LoadXml(document, path)) {
        QMX_PARTICLE_ERROR(kParticleStateManagerSource, L"Emiter templates %s not loaded",
                           path.c_str());
        return false;
    }
    return LoadFromDocument(document, path);
}

// Fails only when the root is missing; a root whose entries are all skipped still returns true.
bool CParticleStateManager::LoadFromDocument(const TiXmlDocument& document,
                                             const std::wstring& context) {
    const TiXmlElement* root = qmxxml::FirstChildElementUpper(&document, "Emiters");
    if (root == nullptr) {
        QMX_PARTICLE_ERROR(kParticleStateManagerSource, L"No Emiters element in %s",
                           context.c_str());
        return false;
    }
    for (const TiXmlElement* element = qmxxml::IterateChildrenElementUpper(root, "Emiter", nullptr);
         element != nullptr;
         element = qmxxml::IterateChildrenElementUpper(root, "Emiter", element)) {
        const std::wstring kind = qmxxml::GetAttributeText(element, "Kind");
        if (kind.empty()) {
            QMX_PARTICLE_WARNING(kParticleStateManagerSource, L"Emiter without Kind in %s (row %d)",
                                 context.c_str(), element->Row());
            continue;
        }
        // The check also sees templates from earlier loads, so a later file cannot replace a kind.
        if (mTemplates.count(kind) != 0) {
            QMX_PARTICLE_WARNING(kParticleStateManagerSource,
                                 L"Emiter %s defined twice in %s; the first stays", kind.c_str(),
                                 context.c_str());
            continue;
        }
        SEmiterTemplate settings;
        settings.kind = kind;
        ReadEmiterAttributes(element, settings, kind);
        mTemplates.emplace(kind, std::move(settings));
    }
    return true;
}

// Without a file system the document is loaded by its path alone.
bool CParticleStateManager::LoadXml(TiXmlDocument& document, const std::wstring& path) const {
    return mFileSystem != nullptr
               ? qmxxml::LoadDocument(document, path, *mFileSystem, qmxfile::FILE_TYPE_XML)
               : qmxxml::LoadDocument(document, path);
}

// Returns null for an unknown kind. Otherwise the pointer leads to the manager's own entry, so a
// caller that wants changes copies it first, as ReadParticleEffect does.
const SEmiterTemplate* CParticleStateManager::Find(const std::wstring& kind) const {
    auto it = mTemplates.find(kind);
    return it == mTemplates.end() ? nullptr : &it->second;
}

}  // namespace ParticleEngine
