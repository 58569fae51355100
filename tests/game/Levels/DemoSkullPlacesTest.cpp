// The sea cave's skull ring as the demo draws it: each of the ten places carries a mark, and
// the one skull that bears the same mark is the skull whose home the puzzle puts there, so a
// player can see where each skull belongs. A skull's look and its place's look are their
// textures, numbered alike.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "DemoSceneFixture.h"
#include "Levels/Level_24_MG15.h"
#include "qmxcore/Format.h"
#include "qmxcore/Mesh.h"
#include "qmxcore/Texture.h"
#include "qmxgame/StaticObject3D.h"

namespace demo_skull_places_test {

// The mark a model is drawn with: what follows `stem` in its texture's name, or "" when its
// texture is not one of that stem's.
std::wstring MarkOf(const qmxgame::CStaticObject3D* model, const std::wstring& stem) {
    if (model == nullptr || model->GetMesh() == nullptr || model->GetMesh()->GetSubMeshCount() < 1)
        return L"";
    const qmxcore::CTexture* texture = model->GetMesh()->GetSubMesh(0)->GetTexture(0);
    if (texture == nullptr)
        return L"";
    const std::wstring& name = texture->GetName();
    const size_t at = name.find(stem);
    return at == std::wstring::npos ? L"" : name.substr(at + stem.size());
}

class DemoSkullPlaces : public demo_scene::DemoSceneTest {};

TEST_F(DemoSkullPlaces, EachPlaceShowsTheMarkOfTheOneSkullWhoseHomeItIs) {
    CLevel_24_MG15 ring(&data.core);
    ASSERT_NO_FATAL_FAILURE(Enter(ring, L"Data\\Level\\Back_24_MG15.xml"));
    for (int k = 1; k <= CLevel_24_MG15::kSkulls; ++k) {
        const std::wstring name = qmxcore::FormatWide(L"S_cherepMesto_%.2d", k);
        SCOPED_TRACE(qmxcore::ToUtf8(name));
        const qmxgame::CStaticObject3D* place = ring.GetStaticObject(name);
        ASSERT_NE(place, nullptr);
        const std::wstring mark = MarkOf(place, L"sc24_place_");
        ASSERT_FALSE(mark.empty());
        const qmxmath::Vec3 at = place->GetPosition3D();
        int homed = 0;
        int marked = 0;
        for (int n = 1; n <= CLevel_24_MG15::kSkulls; ++n) {
            const CLevel_24_MG15::SSkull& skull = ring.Skull(n);
            const bool home =
                std::fabs(skull.home.x - at.x) < 0.5f && std::fabs(skull.home.z - at.z) < 0.5f;
            const bool same = MarkOf(skull.stone, L"sc24_skull_") == mark;
            homed += home ? 1 : 0;
            marked += same ? 1 : 0;
            EXPECT_EQ(home, same) << "skull " << n;
        }
        EXPECT_EQ(homed, 1) << "the place is one skull's home";
        EXPECT_EQ(marked, 1) << "one skull bears the place's mark";
    }
}

}  // namespace demo_skull_places_test
