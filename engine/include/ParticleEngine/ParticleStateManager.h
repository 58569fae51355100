#pragma once
// The particle state manager: the emitter templates by kind, shared by every particle
// system and effect of the game core.
#include <map>
#include <string>

#include "ParticleEngine/EmiterTemplate.h"
#include "qmxcore/WideText.h"

class TiXmlDocument;

namespace qmxfile {
class CFileSystem;
}

namespace ParticleEngine {

class CParticleStateManager {
public:
    // Reads a template file (normally "Data\Particles\Emiters.xml"); templates add to the
    // ones held, the first of two equal kinds staying. false when the file cannot be read
    // or has no `Emiters` root.
    bool Load(const std::wstring& path);
    bool LoadFromDocument(const TiXmlDocument& document, const std::wstring& context);
    const SEmiterTemplate* Find(const std::wstring& kind) const;
    size_t GetCount() const { return mTemplates.size(); }
    void Release() { mTemplates.clear(); }

    // Files (templates and effects) are read through it when set, else from the disk.
    void SetFileSystem(const qmxfile::CFileSystem* fileSystem) { mFileSystem = fileSystem; }
    bool LoadXml(TiXmlDocument& document, const std::wstring& path) const;

private:
    std::map<std::wstring, SEmiterTemplate, qmxcore::LessNoCase> mTemplates;
    const qmxfile::CFileSystem* mFileSystem = nullptr;
};

}  // namespace ParticleEngine
