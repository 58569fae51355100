// The scene's effects file, <back>_anim.xml: each entry puts an effect object of its type
// in place of a record's object.
#include <memory>

#include "BaseBackLog.h"
#include "Levels/BaseBack.h"
#include "Levels/EffectTypes.h"
#include "ParticleEngine/ParticleEffect.h"
#include "qmxcore/RenderSystem.h"
#include "qmxfile/FileSystem.h"
#include "qmxgame/GameCore.h"
#include "qmxmath/Mat4.h"
#include "qmxxml/XmlUpper.h"

namespace {

// An effect file named by Path; its own loading reads the file and starts the effect.
void LoadPlacedParticleEffect(ParticleEngine::CParticleEffect* effect, TiXmlElement* properties,
                              qmxgame::CGameCore* core, const std::wstring& modelFile,
                              const std::wstring& name) {
    const int infinity = qmxxml::GetAttributeInt(properties, "Infinity", 0);
    // No result goes back to LoadObjectsFromXml, so an effect without a Path stays in its record,
    // created but with no file loaded.
    if (!qmxxml::HasAttribute(properties, "Path"))
        return;
    // Held whole: a long name is the file's business, not a buffer's.
    const std::wstring path = qmxxml::GetAttributeText(properties, "Path");
    // Stays null unless fPosT is nonzero, a render system exists and the matrix is found. The
    // matrix is owned here and freed on return, so LoadEffect must not hold on to the pointer.
    std::unique_ptr<qmxmath::Mat4> start;
    qmxcore::CRenderSystem* render = core != nullptr ? core->GetRenderSystem() : nullptr;
    if (qmxxml::GetAttributeInt(properties, "fPosT", 0) != 0 && render != nullptr) {
        start = std::make_unique<qmxmath::Mat4>();
        // A negative answer means failure. The matrix is then dropped and the error logged, but
        // the effect is still loaded, just without a start matrix.
        if (render->GetMatrixTransform(L"", *start, modelFile.c_str(), name.c_str()) < 0) {
            start.reset();
            BackError(__LINE__,
                      L"Load PARTICLE_EFFECT. Load matrix transform. File = %s ModelName = %s",
                      modelFile.c_str(), name.c_str());
        }
    }
    effect->LoadEffect(path.c_str(), infinity, start.get(), 11);
}

}  // namespace

// Returns 1 on every path, so the result does not tell a missing or unreadable file from a loaded
// one. mEffectsLoaded is set before anything is read: it says that loading was tried, not that the
// scene has effects.
int CBaseBack::LoadObjects(const std::wstring& animPath, const std::wstring& modelFile) {
    mEffectsLoaded = 1;
    const qmxfile::CFileSystem* files = mGameCore ? mGameCore->GetFileSystem() : nullptr;
    // A scene without effects has no file: nothing to say about that.
    if (files != nullptr && !files->FileExist(animPath))
        return 1;
    TiXmlDocument document;
    // Without a game core there is no file system; the existence check above is then skipped and
    // the document is read by its path alone.
    const bool loaded = files != nullptr ? qmxxml::LoadDocument(document, animPath, *files)
                                         : qmxxml::LoadDocument(document, animPath);
    if (!loaded)
        return 1;
    TiXmlElement* objects = qmxxml::FirstChildElementUpper(&document, "Objects");
    if (objects != nullptr)
        LoadObjectsFromXml(objects, modelFile);
    return 1;
}

// Walks the entries in file order and swaps each named record's object for the effect its Type
// asks for. A bad entry is skipped and the rest still load. When two entries name the same record,
// the later one deletes the effect the earlier one made.
void CBaseBack::LoadObjectsFromXml(TiXmlElement* objects, const std::wstring& modelFile) {
    for (TiXmlElement* entry = qmxxml::IterateChildrenElementUpper(objects, "Object", nullptr);
         entry != nullptr; entry = qmxxml::IterateChildrenElementUpper(objects, "Object", entry)) {
        if (!qmxxml::HasAttribute(entry, "Type") || !qmxxml::HasAttribute(entry, "NameObj"))
            continue;
        const std::wstring keyword = qmxxml::GetAttributeText(entry, "Type");
        const std::wstring name = qmxxml::GetAttributeText(entry, "NameObj");
        const int index = FindObjectIndex(name);
        if (index < 0) {
            BackError(__LINE__, L"No find object %s.", name.c_str());
            continue;
        }
        // The form owns and deletes its controls; an effect in their place would have two
        // owners.
        if (mRenderObjects[index].FormOwned != 0) {
            BackError(__LINE__, L"Effect on a form object %s skipped.", name.c_str());
            continue;
        }
        // The pointer is held through Create and Load, so nothing they call may resize
        // mRenderObjects.
        SRenderObject* record = &mRenderObjects[index];
        // The old object goes before Properties and Type are looked at. An entry without
        // Properties, a ROTATE entry or an unknown Type therefore leaves the record with no
        // object, and the null keeps those early exits from leaving a dangling pointer behind.
        delete record->Object;
        record->Object = nullptr;
        TiXmlElement* properties = qmxxml::FirstChildElementUpper(entry, "Properties");
        if (properties == nullptr)
            continue;
        record->KeepOnUnload = 0;

        // ROTATE creates no effect object, it only sets a speed on the record; without a Speed
        // attribute the earlier speed stays. It is handled before the type table, so it needs no
        // entry there.
        if (qmxcore::EqualNoCase(keyword, L"ROTATE")) {
            if (qmxxml::HasAttribute(properties, "Speed"))
                record->RotateSpeed = qmxxml::GetAttributeFloat(properties, "Speed", 0.0f);
            continue;
        }
        const SEffectType* type = EffectTypes().Find(keyword);
        if (type == nullptr)
            continue;

        std::vector<std::wstring> modelNames;
        record->Object = type->Create(mGameCore);
        // Done before the load, so a failed load does not bring the flag back.
        if (type->ClearsCreateStatic != 0)
            record->CreateStatic = 0;
        auto* placed = dynamic_cast<ParticleEngine::CParticleEffect*>(record->Object);
        // The presence of fPosT picks this route and its value is read inside: fPosT="0" still
        // comes here, but is loaded with a null matrix. Other effects, and particle effects
        // without the attribute, go through Load.
        if (placed != nullptr && qmxxml::HasAttribute(properties, "fPosT")) {
            LoadPlacedParticleEffect(placed, properties, mGameCore, modelFile, name);
        } else if (record->Object->Load(properties, modelFile.c_str(), 0, 0) < 0) {
            BackError(__LINE__, type->FailureMessage, name.c_str());
            delete record->Object;
            record->Object = nullptr;
        }
        // ModelNames is optional in the type table and needs a live object. After a failed load
        // modelNames stays empty, so the clean-up loop at the end does nothing.
        if (type->ModelNames && record->Object != nullptr) {
            type->ModelNames(record->Object, modelNames);
            for (const std::wstring& model : modelNames) {
                const int drawn = FindObjectIndex(model);
                if (drawn >= 0)
                    mRenderObjects[drawn].CreateStatic = 0;
            }
        }
        // These two flags are raised but not lowered here, and they are raised even when the load
        // failed and the record has no object.
        if (type->Render2D != 0)
            record->Render2D = 1;
        if (type->Video != 0)
            record->Video = 1;

        // The effect draws these models itself: a static model kept from before goes.
        for (const std::wstring& model : modelNames) {
            // The effect's own record is passed over because its object is the effect itself. For
            // an effect on record 4 that names the models of records 4 and 7, only record 7 can
            // lose its object, and only if that was kept and no form owns it.
            const int drawn = FindObjectIndex(model);
            if (drawn < 0 || drawn == index)
                continue;
            SRenderObject& other = mRenderObjects[drawn];
            if (other.KeepOnUnload != 0 && other.Object != nullptr && other.FormOwned == 0) {
                delete other.Object;
                other.Object = nullptr;
            }
        }
    }
}
