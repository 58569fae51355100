// The effect keywords of a scene's effects file, in the order the loader compares them.
#include "Levels/EffectTypes.h"

#include "Objects/AnimObject3D.h"
#include "Objects/AnimTexture3D.h"
#include "Objects/Blesk.h"
#include "Objects/Derevo.h"
#include "Objects/Fire.h"
#include "Objects/FirePart.h"
#include "Objects/Lampa.h"
#include "Objects/LuchiPil.h"
#include "Objects/MaxAnim.h"
#include "Objects/MolniiElektr.h"
#include "Objects/Morfing.h"
#include "Objects/Oblaka.h"
#include "Objects/ROAnimModelLoop.h"
#include "Objects/ROAnimTextureLoop.h"
#include "Objects/ROBliki.h"
#include "Objects/ROListopad.h"
#include "Objects/ROLuchi.h"
#include "Objects/ROModelAnimatoinList.h"
#include "Objects/ROMolnia.h"
#include "Objects/ROMoveSpline.h"
#include "Objects/ROMoveTexture.h"
#include "Objects/ROOtragenie.h"
#include "Objects/ROPlavaet.h"
#include "Objects/RORain.h"
#include "Objects/ROSimpleDerevo.h"
#include "Objects/SimpleFrameAnim.h"
#include "Objects/Struya.h"
#include "ParticleEngine/ParticleEffect.h"
#include "qmxcore/WideText.h"
#include "qmxgame/ParticleSystem.h"
#include "qmxgame/VideoObject3D.h"

namespace {

// Builds a table row whose Create makes a new T and hands the bare pointer to the caller, who then
// owns it. T must derive from CBaseObject and be constructible from the game core alone.
// ModelNames and the three flags keep their SEffectType defaults. The message holds a single %s,
// the place for the object's name.
template <class T>
SEffectType Plain(const wchar_t* keyword, const wchar_t* message) {
    SEffectType type;
    type.Keyword = keyword;
    type.Create = [](qmxgame::CGameCore* core) -> qmxgame::CBaseObject* { return new T(core); };
    type.FailureMessage = message;
    return type;
}

// An effect that draws scene models itself and names them.
template <class T>
SEffectType NamesModels(const wchar_t* keyword, const wchar_t* message) {
    SEffectType type = Plain<T>(keyword, message);
    // The callback receives the base type, so the cast checks that the object really is a T; for
    // an object of another class, names is left as it was.
    type.ModelNames = [](qmxgame::CBaseObject* object, std::vector<std::wstring>& names) {
        if (T* effect = dynamic_cast<T*>(object))
            effect->GetModelNames(names);
    };
    return type;
}

// Takes the row by value and returns it changed, so it can wrap either Plain or NamesModels
// without losing what they set. The three flags are all plain ints, so a swapped order at a call
// would still compile.
SEffectType Flagged(SEffectType type, int clearsCreateStatic, int render2D, int video) {
    type.ClearsCreateStatic = clearsCreateStatic;
    type.Render2D = render2D;
    type.Video = video;
    return type;
}

// A new effect needs one row here, plus the include for its class. Keywords must differ by more
// than letter case, because Register lets a later row replace an earlier one with the same
// keyword.
std::vector<SEffectType> BuildTable() {
    std::vector<SEffectType> table;
    table.push_back(Plain<CFire>(L"FIRE", L"Load object fire name = %s"));
    // Sets all three flags to 0 explicitly, whatever the defaults are.
    table.push_back(
        Flagged(NamesModels<CDerevo>(L"DEREVO", L"Load object derevo name = %s"), 0, 0, 0));
    table.push_back(Flagged(
        NamesModels<CMolniiElektr>(L"MOLNII_ELEKTR", L"Load object molnii elektr name = %s"), 0, 0,
        0));
    table.push_back(Plain<CLuchiPil>(L"LUCHIPIL", L"Load object luchi pil name = %s"));
    table.push_back(
        Plain<qmxgame::CParticleSystem>(L"PARTICLE", L"Load object particle name = %s"));
    table.push_back(Plain<CStruya>(L"STRUYA", L"Load object struya name = %s"));
    table.push_back(Plain<CROMoveTexture>(L"MOVE_TEXTURE", L"Load object move texture name = %s"));
    table.push_back(Plain<COblaka>(L"OBLAKA", L"Load object oblako name = %s"));
    table.push_back(Plain<CAnimObject3D>(L"ANIMATION3D", L"Load object anim 3d name = %s"));
    // Sets ClearsCreateStatic and Render2D but not Video.
    table.push_back(
        Flagged(Plain<CAnimTexture3D>(L"ANIMTEXTURE3D", L"Load object anim texture 3d name = %s"),
                1, 1, 0));
    table.push_back(Flagged(Plain<CLampa>(L"LAMPA", L"Load object lampa name = %s"), 1, 1, 0));
    table.push_back(Plain<CBlesk>(L"BLESK", L"Load object blesk name = %s"));
    table.push_back(Plain<CROSimpleDerevo>(L"KACHANIE", L"Load object kachanie name = %s"));
    table.push_back(
        NamesModels<CROMoveSpline>(L"MOVE_SPLINE", L"Load object move spline name = %s"));
    table.push_back(Plain<CROAnimTextureLoop>(L"ANIM_TEXTURE_LOOP",
                                              L"Load object ROAnimTextureLoop name = %s"));
    table.push_back(Plain<CROBliki>(L"ROBLIKI", L"Load object ROBliki name = %s"));
    // Keywords are matched letter for letter apart from case, so respelling one here would stop
    // effects files that use it from finding their type.
    table.push_back(Plain<CROModelAnimatoinList>(L"MODEL_ANIMATOIN_LIST",
                                                 L"Load object ROModelAnimatoinList name = %s"));
    table.push_back(Plain<CROLuchi>(L"LUCHI", L"Load object ROLuchi name = %s"));
    table.push_back(NamesModels<CROAnimModelLoop>(L"ANIM_MODEL_LOOP",
                                                  L"Load object ROAnimModelLoop name = %s"));
    table.push_back(
        NamesModels<CSimpleFrameAnim>(L"FRAME_ANIM", L"Load object CSimpleFrameAnim name = %s"));
    table.push_back(NamesModels<CROMolnia>(L"MOLNIA", L"Load object ROMolnia name = %s"));
    table.push_back(Plain<CRORain>(L"RAIN", L"Load object RORain name = %s"));
    table.push_back(Plain<CROOtragenie>(L"OTRAGENIE", L"Load object ROOtragenie name = %s"));
    table.push_back(Plain<CFirePart>(L"FIRE_PART", L"Load object FirePart name = %s"));
    table.push_back(Plain<CROPlavaet>(L"PLAVAET", L"Load object ROPlavaet name = %s"));
    table.push_back(Plain<CROListopad>(L"LISTOPAD", L"Load object ROListopad name = %s"));
    table.push_back(Plain<CMaxAnim>(L"MAX_ANIM", L"Load object MaxAnim name = %s"));
    // The one row that turns Video on.
    table.push_back(Flagged(
        Plain<qmxgame::CVideoObject3D>(L"VIDEO_OBJ", L"Load object video name = %s"), 1, 1, 1));
    // A different class from the PARTICLE row above; the two keywords are compared whole, so
    // neither hides the other.
    table.push_back(Flagged(Plain<ParticleEngine::CParticleEffect>(
                                L"PARTICLE_EFFECT", L"Load object particle effecto name = %s"),
                            1, 1, 0));
    table.push_back(NamesModels<CMorfing>(L"MORFING", L"Load object morfing name = %s"));
    return table;
}

}  // namespace

// Walks the rows from the front and returns null for an unknown keyword. The pointer leads into
// mTypes, so don't keep it across a Register call, which may overwrite the row or grow the
// container.
const SEffectType* CEffectTypes::Find(const std::wstring& keyword) const {
    for (const SEffectType& type : mTypes)
        if (qmxcore::EqualNoCase(keyword, type.Keyword))
            return &type;
    return nullptr;
}

// Keeps keywords unique regardless of case: registering "fire" overwrites the FIRE row in its old
// position, while a new keyword goes to the end.
void CEffectTypes::Register(SEffectType type) {
    for (SEffectType& known : mTypes)
        if (qmxcore::EqualNoCase(known.Keyword, type.Keyword)) {
            known = std::move(type);
            return;
        }
    mTypes.push_back(std::move(type));
}

// The one shared table, built on the first call. The reference is not const, so callers can add or
// replace types through Register, and later lookups see the change.
CEffectTypes& EffectTypes() {
    static CEffectTypes table = [] {
        CEffectTypes built;
        // Rows go through Register rather than straight into the container, so the built-in ones
        // follow the same uniqueness rule.
        for (SEffectType& type : BuildTable())
            built.Register(std::move(type));
        return built;
    }();
    return table;
}
