#pragma once
// Templates and a file system rooted at the demo data, shared by the particle tests.
#include "qmxxml/XmlUpper.h"

#include "ParticleEngine/ParticleStateManager.h"
#include "qmxfile/FileSystem.h"

namespace particle_test {

// Steady emitter: 10 per second, each particle lives exactly one second.
inline constexpr const char* kTemplates =
    "<Emiters>"
    "<Emiter Kind='steady' Rate='10' Life='1 1' MaxParticles='100' Velocity='0 0 10'/>"
    "<Emiter Kind='burst' Rate='0' Burst='5' Life='0.5 0.5' MaxParticles='3'/>"
    "<Emiter Kind='wide' Rate='100' Life='1 1' MaxParticles='500' Spread='50 0 50'/>"
    "<Emiter Kind='dense' Rate='50' Life='1 1' MaxParticles='500' Velocity='0 0 10'/>"
    "</Emiters>";

inline void LoadTemplates(ParticleEngine::CParticleStateManager& states) {
    TiXmlDocument document;
    document.Parse(kTemplates);
    states.LoadFromDocument(document, L"test");
}

inline void RootAtSource(qmxfile::CFileSystem& files) {
    files.SetRootFolder(L"" LW_SOURCE_DIR);
}

}  // namespace particle_test
