/*
 * Checks that the effects can be built on a game core alone and used through the engine's base
 * classes. Two of them are held as plain engine objects and told apart by a dynamic cast; the
 * others go into one list, where each must render without an error before it has been loaded and
 * give back its core. The core is declared before the effects because they point to it, so it has
 * to be destroyed after them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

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
#include "qmxgame/GameCore.h"

namespace {

// The scene keeps effects as engine objects and finds them again by class.
template <typename T>
T* As(qmxgame::CBaseObject* object) {
    // The cast gives null for an object of another class, which is how a search can pass over it.
    return dynamic_cast<T*>(object);
}

TEST(EffectDeclarationsTest, EveryEffectIsAGeometryObjectFoundByItsClass) {
    qmxgame::CGameCore core;
    std::unique_ptr<qmxgame::CBaseObject> maxAnim = std::make_unique<CMaxAnim>(&core);
    std::unique_ptr<qmxgame::CBaseObject> spline = std::make_unique<CROMoveSpline>(&core);
    EXPECT_NE(As<CMaxAnim>(maxAnim.get()), nullptr);
    EXPECT_EQ(As<CROMoveSpline>(maxAnim.get()), nullptr);
    EXPECT_NE(As<CROMoveSpline>(spline.get()), nullptr);
    // This effect takes a null element without failing, which not all effects do: the tree and the
    // fire refuse one.
    EXPECT_GE(maxAnim->Load(nullptr, L"Back.qmxm", 0, 0), 0);

    std::vector<std::unique_ptr<qmxgame::CBaseGeometryObject>> all;
    // The order matters at one place: entry 1 has to stay the tree, because the end of the test
    // casts it without a check.
    all.push_back(std::make_unique<CFire>(&core));
    all.push_back(std::make_unique<CDerevo>(&core));
    all.push_back(std::make_unique<CMolniiElektr>(&core));
    all.push_back(std::make_unique<CLuchiPil>(&core));
    all.push_back(std::make_unique<CStruya>(&core));
    all.push_back(std::make_unique<CROMoveTexture>(&core));
    all.push_back(std::make_unique<COblaka>(&core));
    all.push_back(std::make_unique<CAnimObject3D>(&core));
    all.push_back(std::make_unique<CAnimTexture3D>(&core));
    all.push_back(std::make_unique<CLampa>(&core));
    all.push_back(std::make_unique<CBlesk>(&core));
    all.push_back(std::make_unique<CROSimpleDerevo>(&core));
    all.push_back(std::make_unique<CROAnimTextureLoop>(&core));
    all.push_back(std::make_unique<CROBliki>(&core));
    all.push_back(std::make_unique<CROModelAnimatoinList>(&core));
    all.push_back(std::make_unique<CROLuchi>(&core));
    all.push_back(std::make_unique<CROAnimModelLoop>(&core));
    all.push_back(std::make_unique<CSimpleFrameAnim>(&core));
    all.push_back(std::make_unique<CROMolnia>(&core));
    all.push_back(std::make_unique<CRORain>(&core));
    all.push_back(std::make_unique<CROOtragenie>(&core));
    all.push_back(std::make_unique<CFirePart>(&core));
    all.push_back(std::make_unique<CROPlavaet>(&core));
    all.push_back(std::make_unique<CROListopad>(&core));
    all.push_back(std::make_unique<CMorfing>(&core));
    for (const auto& effect : all) {
        // Nothing has been loaded, so rendering must return 0 without a model or a texture to
        // draw.
        EXPECT_EQ(effect->Render(), 0);
        EXPECT_EQ(effect->GetGameCore(), &core);
    }
    // The old entry shows that GetModelNames empties the list it is given instead of adding to it;
    // a tree without branches leaves it empty.
    std::vector<std::wstring> names{L"stale"};
    static_cast<CDerevo*>(all[1].get())->GetModelNames(names);
    EXPECT_TRUE(names.empty());
}

}  // namespace
