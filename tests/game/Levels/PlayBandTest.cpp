// What a player must click to get on lies where every screen shows it, clear of the game
// panel. The scenes are drawn on the 1280 x 960 design and a screen shows its middle: a 16:10
// screen (a 1280 x 800 window, or a 1920 x 1200 full screen, whose 2D space is 1280 x 800) all
// its columns but only its middle rows, a 4:3 screen of the base size (a 1024 x 768 window)
// one unit a pixel, so only the columns 128..1152 and the rows 96..864; the open panel lays
// its strip over the bottom rows of each.
//
// The rule, in design rows and columns (y down from the design's top), for each screen of the
// table:
// - the screen shows the rows from (960 - 2D height) / 2 to (960 + 2D height) / 2 and the
//   columns from (1280 - 2D width) / 2 to (1280 + 2D width) / 2;
// - the panel rests on the screen's bottom edge (the interface edges), so its pieces stand
//   that much lower than on the 1024 x 768 base: the mini-game's task line (the panel's
//   "LTipsMiniGame", a box 24 high whose middle stands 280 units below the base's centre, so
//   its top at design row 748 on the base) covers the middle, and the side pieces ("gp_left_side",
//   "gp_right_side", from design row 744 on the base, over the columns 128..298 and 982..1152,
//   which stay there on a wider screen) the sides; the panel's buttons lie inside those columns
//   below them, but for the map button ("gp_map"), which stands over the right side piece from
//   design row 694 on the base over the columns 1080..1144, where the first map's tutorial hint
//   points;
// - every record of every scene of the story (Levels.xml, Regions.xml) that has a click mesh -
//   things found, used, pressed, dragged, the ways out, and the areas clicked without a
//   picture of their own, such as a pool's water - is entered as the game enters it (its
//   class placing its pieces, a way out low in the picture taking the standard mesh the
//   scene places for the screen's height) and its click mesh must lie inside the rows and
//   columns shown and above the strip;
// - in a scene the story shows under the panel's mini-game strip, every picture must lie
//   there too - but a backdrop over all those rows, and a record its class draws its own
//   way: a game's pieces are often moved by clicks elsewhere (a chip turned by its gear) and
//   have no click mesh, yet the player must see them whole, and a storm watched through a
//   spyglass must show its bolts whole;
// - a way out ("TPO_" mesh) may run off the screen's top edge as a ladder or a stair up
//   does, and off a side edge as a door in a side wall does, if at least nine tenths of its
//   height or width are shown;
// - a click mesh wholly off the design is a scene's work area for the map and the hint,
//   never clicked, and is left out; a close-up's window stands 50 units up once open.
#include <gtest/gtest.h>

#include <tinyxml.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "AppSetting.h"
#include "DemoSceneFixture.h"
#include "DisplayModes.h"
#include "Interface/InterfaceEdges.h"
#include "Levels/BaseLevel.h"
#include "Levels/Level_26_MG2.h"
#include "Logic/SceneFactory.h"
#include "Regions/BaseRegion.h"
#include "qmxcore/RenderSystem.h"
#include "qmxcore/WideText.h"
#include "qmxgame/StaticObject3D.h"
#include "qmxgame/TriangleObject3D.h"
#include "qmxxml/XmlUpper.h"
#include "support/PictureBox.h"

namespace play_band_test {

struct SPlayBand {
    float left = 0.0f;      // first design column shown
    float right = 0.0f;     // the column past the last one shown
    float top = 0.0f;       // first design row shown
    float stripTop = 0.0f;  // first row under the panel's task line
    float sidesTop = 0.0f;  // first row under the panel's side pieces
    float mapTop = 0.0f;    // first row under the panel's map button
};

constexpr float kTaskLineBaseRow = 748.0f;
constexpr float kSidesBaseRow = 744.0f;
constexpr float kLeftSide[2] = {128.0f, 298.0f};
constexpr float kRightSide[2] = {982.0f, 1152.0f};
constexpr float kMapBaseRow = 694.0f;
constexpr float kMapButton[2] = {1080.0f, 1144.0f};
constexpr float kRegionOpenRise = 50.0f;
// A way out cut by a quarter reads as whole in a glance but loses a mouse player's clicks
// near the edge: it may run off only by a tenth.
constexpr float kWayOutShown = 0.9f;

// The band of a window of that size, laid out by the game's own 2D space and panel edges.
SPlayBand BandOfWindow(qmxcore::CRenderSystem& render, int width, int height) {
    qmxcore::SDevInitParams params;
    params.Width = width;
    params.Height = height;
    float w = 0.0f;
    float h = 0.0f;
    Calculate2DSize(w, h, params);
    render.Set2DSizeInfo(w, h);
    render.Set2DOrthoInfo(w, h);
    render.UpdateWideKoef();
    const float rows = std::min(h * render.GetWideKoefY(), BaseHeight);
    const float columns = std::min(w * render.GetWideKoefX(), BaseWidth);
    // The edges' bottom is negative below the base: the panel moves down by it.
    const float drop = -ComputeInterfaceEdges(&render).bottom;
    return {(BaseWidth - columns) / 2.0f, (BaseWidth + columns) / 2.0f, (BaseHeight - rows) / 2.0f,
            kTaskLineBaseRow + drop,      kSidesBaseRow + drop,         kMapBaseRow + drop};
}

struct SDesignBox {
    float left, top, right, bottom;
};

SDesignBox DesignBoxOf(const qmxgame::CTriangleObject3D& mesh, float rise) {
    SDesignBox box{1e9f, 1e9f, -1e9f, -1e9f};
    for (const qmxmath::Vec3& p : mesh.GetWorldTriangles()) {
        const float x = p.x + BaseWidth / 2.0f;
        const float y = BaseHeight / 2.0f - (p.z + rise);
        box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x),
               std::max(box.bottom, y)};
    }
    return box;
}

// The picture's rectangle where the scene places it; none without a mesh.
bool PictureBoxOf(const qmxgame::CBaseObject* object, float rise, SDesignBox& box) {
    testing_support::SScreenBox at;
    if (!testing_support::PictureBoxOf(object, BaseWidth, BaseHeight, rise, at))
        return false;
    box = {at.left, at.top, at.right, at.bottom};
    return true;
}

// A picture over every row from the screen's top to the strip, side to side, is the scene's
// backdrop.
bool Backdrop(const SDesignBox& b, const SPlayBand& band) {
    return b.top <= band.top && b.bottom >= band.stripTop && b.left <= band.left &&
           b.right >= band.right;
}

bool OffTheDesign(const SDesignBox& b) {
    return b.right <= 0.0f || b.left >= BaseWidth || b.bottom <= 0.0f || b.top >= BaseHeight;
}

bool OverColumns(const SDesignBox& b, const float (&columns)[2]) {
    return b.left < columns[1] && b.right > columns[0];
}

// Why the box is out of the band; empty when it is in.
std::string OutOfBand(const SDesignBox& b, const SPlayBand& band, bool wayOut) {
    const float height = b.bottom - b.top;
    const bool tallEnough = wayOut && b.bottom - band.top >= kWayOutShown * height;
    if (b.top < band.top && !tallEnough)
        return "above the screen's top row " + std::to_string(band.top);
    const float width = b.right - b.left;
    const float widthShown = std::min(b.right, band.right) - std::max(b.left, band.left);
    const bool wideEnough = wayOut && widthShown >= kWayOutShown * width;
    if ((b.left < band.left || b.right > band.right) && !wideEnough)
        return "beside the screen's columns " + std::to_string(band.left) + ".." +
               std::to_string(band.right);
    if (b.bottom > band.stripTop)
        return "under the panel's task line from row " + std::to_string(band.stripTop);
    if ((OverColumns(b, kLeftSide) || OverColumns(b, kRightSide)) && b.bottom > band.sidesTop)
        return "under a panel side piece from row " + std::to_string(band.sidesTop);
    return {};
}

// The map button's rectangle on the screen of the band, in design units.
SDesignBox MapButtonOf(const SPlayBand& band) {
    return {kMapButton[0], band.mapTop, kMapButton[1], band.mapTop + kMapButton[1] - kMapButton[0]};
}

bool Overlap(const SDesignBox& a, const SDesignBox& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// Whether the triangle (design points) and the rectangle share more than an edge: their
// boxes overlap and no side of the triangle has the whole rectangle beyond it.
bool TriangleOverRect(const qmxmath::Vec2 (&t)[3], const SDesignBox& r) {
    const SDesignBox box{std::min({t[0].x, t[1].x, t[2].x}), std::min({t[0].y, t[1].y, t[2].y}),
                         std::max({t[0].x, t[1].x, t[2].x}), std::max({t[0].y, t[1].y, t[2].y})};
    if (!Overlap(box, r))
        return false;
    const qmxmath::Vec2 corners[4] = {
        {r.left, r.top}, {r.right, r.top}, {r.right, r.bottom}, {r.left, r.bottom}};
    for (int i = 0; i < 3; ++i) {
        const qmxmath::Vec2 a = t[i];
        const qmxmath::Vec2 b = t[(i + 1) % 3];
        const qmxmath::Vec2 c = t[(i + 2) % 3];
        const auto side = [&](const qmxmath::Vec2& p) {
            return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
        };
        const float inward = side(c);
        bool allBeyond = true;
        for (const qmxmath::Vec2& corner : corners)
            allBeyond = allBeyond && side(corner) * inward <= 0.0f;
        if (allBeyond)
            return false;
    }
    return true;
}

// Whether the click mesh itself, not only its bounds, lies under the rectangle.
bool MeshOverRect(const qmxgame::CTriangleObject3D& mesh, float rise, const SDesignBox& r) {
    const std::vector<qmxmath::Vec3>& points = mesh.GetWorldTriangles();
    for (size_t i = 0; i + 2 < points.size(); i += 3) {
        qmxmath::Vec2 t[3];
        for (int k = 0; k < 3; ++k)
            t[k] = {points[i + k].x + BaseWidth / 2.0f,
                    BaseHeight / 2.0f - (points[i + k].z + rise)};
        if (TriangleOverRect(t, r))
            return true;
    }
    return false;
}

std::vector<std::wstring> SceneFiles(const std::string& list, const char* element) {
    TiXmlDocument document;
    EXPECT_TRUE(
        qmxxml::LoadDocument(document, qmxcore::FromUtf8(std::string(LW_SOURCE_DIR) + "/" + list)))
        << list;
    std::vector<std::wstring> files;
    const TiXmlElement* root = document.RootElement();
    for (const TiXmlElement* e = root != nullptr ? root->FirstChildElement(element) : nullptr;
         e != nullptr; e = e->NextSiblingElement(element))
        if (const char* file = e->Attribute("Xml"))
            files.push_back(qmxcore::FromUtf8(file));
    return files;
}

// The scenes whose story sets the panel's mini-game mode: each Back or Region of the chapter's
// episodes with such a command among its actions.
bool SetsMiniGameMode(const TiXmlElement& element) {
    for (const TiXmlElement* e = element.FirstChildElement(); e != nullptr;
         e = e->NextSiblingElement()) {
        const char* type = e->Attribute("Type");
        const char* mode = e->Attribute("par1");
        if (e->ValueStr() == "Visible" && type != nullptr && mode != nullptr &&
            std::string(type) == "GamePanel" && std::string(mode) == "minigame")
            return true;
        if (e->ValueStr() != "Back" && e->ValueStr() != "Region" && SetsMiniGameMode(*e))
            return true;
    }
    return false;
}

void CollectMiniGameScenes(const TiXmlElement& element, std::set<std::wstring>& scenes) {
    for (const TiXmlElement* e = element.FirstChildElement(); e != nullptr;
         e = e->NextSiblingElement()) {
        const char* name = e->Attribute("Name");
        if ((e->ValueStr() == "Back" || e->ValueStr() == "Region") && name != nullptr &&
            SetsMiniGameMode(*e))
            scenes.insert(qmxcore::FromUtf8(name));
        CollectMiniGameScenes(*e, scenes);
    }
}

std::set<std::wstring> MiniGameScenes() {
    std::set<std::wstring> scenes;
    const std::filesystem::path folder = std::filesystem::path(LW_SOURCE_DIR) / "DataLoc/Episodes";
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() != ".xml")
            continue;
        TiXmlDocument document;
        EXPECT_TRUE(qmxxml::LoadDocument(document, qmxcore::FromUtf8(entry.path().string())))
            << entry.path();
        if (const TiXmlElement* root = document.RootElement())
            CollectMiniGameScenes(*root, scenes);
    }
    return scenes;
}

struct SPlayBandCase {
    int width, height;
    SPlayBand band;
};

class PlayBand : public demo_scene::DemoSceneTest {
protected:
    // Each scene of the story (Levels.xml, then Regions.xml) entered in its class, handed to
    // `visit` with its file name.
    template <class TVisit>
    void ForEachStoryScene(TVisit visit) {
        for (const std::wstring& file : SceneFiles("Data/Level/Levels.xml", "Level")) {
            SCOPED_TRACE(qmxcore::ToUtf8(file));
            const SLevelFactoryEntry* entry = scene_factory::FindLevelEntry(file);
            std::unique_ptr<CBaseLevel> level(entry != nullptr ? entry->Create(&data.core)
                                                               : new CBaseLevel(&data.core));
            ASSERT_NO_FATAL_FAILURE(Enter(*level, L"Data\\Level\\" + file));
            visit(*level, file);
        }
        for (const std::wstring& file : SceneFiles("Data/Regions/Regions.xml", "Region")) {
            SCOPED_TRACE(qmxcore::ToUtf8(file));
            const SRegionFactoryEntry* entry = scene_factory::FindRegionEntry(file);
            std::unique_ptr<CBaseRegion> region(entry != nullptr ? entry->Create(&data.core)
                                                                 : new CBaseRegion(&data.core));
            ASSERT_NO_FATAL_FAILURE(Enter(*region, L"Data\\Regions\\" + file));
            visit(*region, file);
        }
    }
    // The scene data's own 2D height again.
    void TearDown() override { Height2D = 768.0f; }
    // Each record of the scene out of the band, as "scene record (mesh): why"; a picture's
    // fault is named "picture".
    template <class TScene>
    void CheckScene(TScene& scene, const std::wstring& path, const std::wstring& file, float rise,
                    const SPlayBand& band, bool miniGame, std::vector<std::string>& faults) {
        ASSERT_NO_FATAL_FAILURE(Enter(scene, path + file));
        scene.SetupPortals();
        const SDesignBox map = MapButtonOf(band);
        // A close-up's window picture, named after its scene, frames the close-up: whatever
        // the close-up shows, its window keeps clear of the map button, whose corner would
        // stand over the window's.
        const std::wstring stem = file.substr(0, file.rfind(L'.'));
        for (const SRenderObject& record : scene.GetRenderObjects()) {
            const bool wayOut = record.TriangleModel.view().starts_with(L"TPO_");
            auto check = [&](const SDesignBox& box, const wchar_t* what, bool underMap) {
                std::string why = OutOfBand(box, band, wayOut);
                if (why.empty() && underMap)
                    why = "under the panel's map button from row " + std::to_string(band.mapTop);
                if (!why.empty())
                    faults.push_back(
                        qmxcore::ToUtf8(file + L" " + record.NameModel + L" (" + what + L"): ") +
                        why + ", spans columns " + std::to_string(box.left) + ".." +
                        std::to_string(box.right) + ", rows " + std::to_string(box.top) + ".." +
                        std::to_string(box.bottom));
            };
            if (record.TMesh != nullptr) {
                const SDesignBox box = DesignBoxOf(*record.TMesh, rise);
                if (!OffTheDesign(box))
                    check(box, record.TriangleModel.c_str(),
                          MeshOverRect(*record.TMesh, rise, map));
            }
            SDesignBox picture{};
            const bool window = rise != 0.0f && record.NameModel.str() == stem;
            if (window && PictureBoxOf(record.Object, rise, picture) && Overlap(picture, map))
                check(picture, L"close-up window", true);
            // A record the class draws its own way (a cursor, the hook it draws the others
            // at) is not seen where its own picture lies.
            if (miniGame && !window && record.CustomRender == 0 &&
                PictureBoxOf(record.Object, rise, picture) && !Backdrop(picture, band) &&
                !OffTheDesign(picture))
                check(picture, L"picture", Overlap(picture, map));
        }
    }
};

// The screens of the table: a 16:10 window and the 4:3 base window, whose bands, panels and
// low ways out lie differently.
struct SScreen {
    int width, height;
};
constexpr SScreen kScreens[] = {{1280, 800}, {1024, 768}};

TEST_F(PlayBand, TheBandOfEachScreenIsTheDesignsMiddleAboveThePanel) {
    qmxcore::CRenderSystem& render = *data.core.GetRenderSystem();
    struct SCase {
        SScreen screen;
        SPlayBand band;
    };
    for (const SCase& c : {SCase{{1280, 800}, {0.0f, 1280.0f, 80.0f, 764.0f, 760.0f, 710.0f}},
                           SCase{{1024, 768}, {128.0f, 1152.0f, 96.0f, 748.0f, 744.0f, 694.0f}},
                           SCase{{1280, 960}, {0.0f, 1280.0f, 0.0f, 844.0f, 840.0f, 790.0f}}}) {
        SCOPED_TRACE(std::to_string(c.screen.width) + " x " + std::to_string(c.screen.height));
        const SPlayBand band = BandOfWindow(render, c.screen.width, c.screen.height);
        EXPECT_FLOAT_EQ(band.left, c.band.left);
        EXPECT_FLOAT_EQ(band.right, c.band.right);
        EXPECT_FLOAT_EQ(band.top, c.band.top);
        EXPECT_FLOAT_EQ(band.stripTop, c.band.stripTop);
        EXPECT_FLOAT_EQ(band.sidesTop, c.band.sidesTop);
        EXPECT_FLOAT_EQ(band.mapTop, c.band.mapTop);
    }
}

// The map button's picture where the panel's models put it on the base screen: the band's map
// rows and columns are the panel's own.
TEST_F(PlayBand, TheMapButtonStandsWhereThePanelPutsIt) {
    qmxgame::CStaticObject3D button(&data.core);
    button.LoadModel(L"V_GP.qmxm", L"gp_map", 11, 0);
    SDesignBox box{};
    ASSERT_TRUE(PictureBoxOf(&button, 0.0f, box)) << "no map button among the panel's models";
    EXPECT_NEAR(box.left, kMapButton[0], 1.0f);
    EXPECT_NEAR(box.right, kMapButton[1], 1.0f);
    EXPECT_NEAR(box.top, kMapBaseRow, 1.0f);
    EXPECT_NEAR(box.bottom - box.top, kMapButton[1] - kMapButton[0], 1.0f);
}

TEST_F(PlayBand, WhatAPlayerClicksIsShownOnEachScreenAboveItsPanel) {
    const std::set<std::wstring> miniGames = MiniGameScenes();
    ASSERT_TRUE(miniGames.contains(L"Back_27_MG1.xml")) << "the clock lock is a mini-game";
    std::string list;
    for (const SScreen& screen : kScreens) {
        const std::string size =
            std::to_string(screen.width) + " x " + std::to_string(screen.height);
        SCOPED_TRACE(size);
        const SPlayBand band =
            BandOfWindow(*data.core.GetRenderSystem(), screen.width, screen.height);
        // The 2D height the scenes place their low ways out for.
        Height2D = static_cast<float>(screen.height);
        std::vector<std::string> faults;
        for (const std::wstring& file : SceneFiles("Data/Level/Levels.xml", "Level")) {
            SCOPED_TRACE(qmxcore::ToUtf8(file));
            const SLevelFactoryEntry* entry = scene_factory::FindLevelEntry(file);
            std::unique_ptr<CBaseLevel> level(entry != nullptr ? entry->Create(&data.core)
                                                               : new CBaseLevel(&data.core));
            ASSERT_NO_FATAL_FAILURE(CheckScene(*level, L"Data\\Level\\", file, 0.0f, band,
                                               miniGames.contains(file), faults));
        }
        for (const std::wstring& file : SceneFiles("Data/Regions/Regions.xml", "Region")) {
            SCOPED_TRACE(qmxcore::ToUtf8(file));
            const SRegionFactoryEntry* entry = scene_factory::FindRegionEntry(file);
            std::unique_ptr<CBaseRegion> region(entry != nullptr ? entry->Create(&data.core)
                                                                 : new CBaseRegion(&data.core));
            ASSERT_NO_FATAL_FAILURE(CheckScene(*region, L"Data\\Regions\\", file, kRegionOpenRise,
                                               band, miniGames.contains(file), faults));
        }
        if (!faults.empty())
            list += "\n out of the band a " + size + " screen shows:";
        for (const std::string& fault : faults)
            list += "\n  " + fault;
    }
    EXPECT_TRUE(list.empty()) << list;
}

// The scenes' top tip box ("tips2_gp"): 640 wide in the screen's middle, its bottom 120 rows
// below the screen's top edge on every screen (TopTipDesktop reads it back).
constexpr float kTipColumns[2] = {320.0f, 960.0f};
constexpr float kTipBottom = 120.0f;

// Where a scene's end says so in the top tip, what the tip speaks of shows whole beside it: a
// solved chart with its red north mark at the top, the lamp room's portraits as the lamp
// burns again.
TEST_F(PlayBand, WhatAnEndsTipSpeaksOfShowsBelowTheTipBox) {
    struct SSeen {
        const wchar_t* file;
        const wchar_t* record;
    };
    constexpr SSeen kSeen[] = {{L"Back_32_MG2.xml", L"S_MG2Back32"},
                               {L"Back_32_MG2.xml", L"S_Pazl_01"},
                               {L"Back_33_MG2.xml", L"S_MG2Back33"},
                               {L"Back_33_MG2.xml", L"S_Pazl_01"},
                               {L"Back_LampRoom.xml", L"S_portrait_keeper"},
                               {L"Back_LampRoom.xml", L"S_portrait_keeper_young"}};
    std::string list;
    for (const SScreen& screen : kScreens) {
        const std::string size =
            std::to_string(screen.width) + " x " + std::to_string(screen.height);
        const SPlayBand band =
            BandOfWindow(*data.core.GetRenderSystem(), screen.width, screen.height);
        const SDesignBox tip{kTipColumns[0], band.top, kTipColumns[1], band.top + kTipBottom};
        Height2D = static_cast<float>(screen.height);
        for (const SSeen& seen : kSeen) {
            SCOPED_TRACE(qmxcore::ToUtf8(seen.file));
            // The picture as the scene's models place it (a portrait is drawn by its
            // cross-fade effect, which has no picture of its own).
            qmxgame::CStaticObject3D picture(&data.core);
            const std::wstring file = seen.file;
            picture.LoadModel((file.substr(0, file.rfind(L'.')) + L".qmxm").c_str(), seen.record,
                              11, 0);
            SDesignBox box{};
            ASSERT_TRUE(PictureBoxOf(&picture, 0.0f, box)) << qmxcore::ToUtf8(seen.record);
            if (Overlap(box, tip) || !OutOfBand(box, band, false).empty())
                list += "\n " + size + ": " +
                        qmxcore::ToUtf8(std::wstring(seen.file) + L" " + seen.record) +
                        " spans rows " + std::to_string(box.top) + ".." +
                        std::to_string(box.bottom) + ", the tip box ends at row " +
                        std::to_string(tip.bottom);
        }
    }
    EXPECT_TRUE(list.empty()) << list;
}

// The mirror grotto's light: the lamp's ray and every ray a lit mirror sends on, in each of
// the 64 ways the three mirrors can stand, stays above the panel's task line on each screen
// (the line's text is drawn over the scene, so a ray under it crosses the words). A ray that
// meets nothing runs 1000 units on; the ray's picture is 8 units wide.
TEST_F(PlayBand, TheMirrorGrottosRaysStayAboveThePanelsTaskLine) {
    constexpr float kRayHalfWidth = 4.0f;
    CLevel_26_MG2 level(&data.core);
    ASSERT_NO_FATAL_FAILURE(Enter(level, L"Data\\Level\\Back_26_MG2.xml"));
    std::vector<SPlayBand> bands;
    for (const SScreen& screen : kScreens)
        bands.push_back(BandOfWindow(*data.core.GetRenderSystem(), screen.width, screen.height));
    std::string faults;
    int raysSeen = 0;
    for (int ways = 0; ways < 64; ++ways) {
        level.ResetPuzzle();
        ASSERT_EQ(level.Mirrors().size(), 3u);
        for (size_t i = 0; i < 3; ++i)
            level.Mirrors()[i]->SetState((ways >> (2 * i)) & 3);
        ASSERT_EQ(level.IsActive(), 1);
        Wait(level, 4.0f);
        std::vector<std::pair<std::string, CLevel_26_MG2::CRay*>> rays{{"lamp", &level.MainRay()}};
        for (size_t i = 0; i < 3; ++i)
            if (level.Mirrors()[i]->IsLit() != 0)
                rays.emplace_back("mirror " + std::to_string(i + 1), &level.Mirrors()[i]->Ray());
        for (const auto& [name, ray] : rays) {
            if (ray->Offset() >= CLevel_26_MG2::kNoRay || ray->Length() <= 0.0f)
                continue;
            ++raysSeen;
            const qmxmath::Vec3 from = ray->Origin();
            const float dx = std::cos(ray->Angle());
            const float dz = std::sin(ray->Angle());
            for (size_t b = 0; b < bands.size(); ++b) {
                const SPlayBand& band = bands[b];
                for (float t = 0.0f; t <= ray->Length(); t += 2.0f) {
                    const float x = from.x + t * dx + BaseWidth / 2.0f;
                    const float row = BaseHeight / 2.0f - (from.z + t * dz);
                    if (x >= band.left && x < band.right && row + kRayHalfWidth > band.stripTop) {
                        faults += "\n  mirrors standing " + std::to_string(ways & 3) + ", " +
                                  std::to_string((ways >> 2) & 3) + ", " +
                                  std::to_string(ways >> 4) + ": the " + name +
                                  "'s ray reaches row " + std::to_string(row) + " at column " +
                                  std::to_string(x) + " on the " +
                                  std::to_string(kScreens[b].width) + " x " +
                                  std::to_string(kScreens[b].height) + " screen";
                        break;
                    }
                }
            }
        }
    }
    EXPECT_GT(raysSeen, 64) << "the mirrors sent no light on";
    EXPECT_TRUE(faults.empty()) << "rays under the panel's task line:" << faults;
}

// What makes a way out's record: one pass over the story's scenes, as entering them all is
// slow under the sanitizers.
// - A way keeps its own place on every screen only when its click mesh is the one its name
//   calls for ("TPO_" + the portal's name): the scene looks it up by that name to swap in the
//   standard mesh at the picture's foot, and the level its camera point by "TPOC_" + the name.
// - Pointing at a way takes its record's model off the scene and hangs it on the pointer as
//   the way's arrows: that model must be the way sign, with the door or the stair it marks a
//   record of its own that stays in the scene. The arrows take the sign's box, so a sign of
//   another shape stretches them. A way without a model would leave no pointer.
// - The sign stands whole on the 4:3 base screen, the narrowest, so every screen shows it.
TEST_F(PlayBand, EachWayOutHasTheClickMeshItsNameCallsForAndASmallSign) {
    constexpr float kSignWidth = 64.0f;
    constexpr float kSignHeight = 32.0f;
    const SDesignBox shown{128.0f, 96.0f, 1152.0f, 864.0f};
    std::string meshes;
    std::string signs;
    auto check = [&](const CBaseBack& scene, const std::wstring& file) {
        const auto portals = scene.GetSimpleLogic().find(L"portal");
        if (portals == scene.GetSimpleLogic().end())
            return;
        const std::vector<SRenderObject>& records = scene.GetRenderObjects();
        for (const SLogicObject& portal : portals->second) {
            const std::wstring wanted = L"TPO_" + portal.Name.str();
            if (portal.ind < 0 || portal.ind >= std::ssize(records)) {
                meshes += "\n  " + qmxcore::ToUtf8(file + L" " + portal.Name.str() +
                                                   L": no record in place of " + wanted);
                continue;
            }
            const SRenderObject& record = records[portal.ind];
            if (record.TriangleModel.str() != wanted)
                meshes +=
                    "\n  " + qmxcore::ToUtf8(file + L" " + portal.Name.str() + L": " +
                                             record.TriangleModel + L" in place of " + wanted);
            SDesignBox box{};
            const std::string name =
                qmxcore::ToUtf8(file + L" " + portal.Name.str() + L" (" + record.NameModel + L")");
            if (!PictureBoxOf(record.Object, 0.0f, box))
                signs += "\n  " + name + ": no sign";
            else if (std::abs(box.right - box.left - kSignWidth) > 1.0f ||
                     std::abs(box.bottom - box.top - kSignHeight) > 1.0f)
                signs += "\n  " + name + ": " + std::to_string(box.right - box.left) + " x " +
                         std::to_string(box.bottom - box.top);
            else if (box.left < shown.left || box.right > shown.right || box.top < shown.top ||
                     box.bottom > shown.bottom)
                signs += "\n  " + name + ": off the 4:3 screen at " + std::to_string(box.left) +
                         ", " + std::to_string(box.top);
        }
    };
    ASSERT_NO_FATAL_FAILURE(ForEachStoryScene(check));
    EXPECT_TRUE(meshes.empty()) << "ways out whose click mesh is named otherwise:" << meshes;
    EXPECT_TRUE(signs.empty()) << "ways out whose record is no small sign:" << signs;
}

// A way out's click area is its door's: it lies over no other thing the scene draws, now or
// once a puzzle is solved (an open box's raised lid), so a click on that thing never leaves
// the scene through the door.
TEST_F(PlayBand, AWayOutsClickAreaLiesOverNoOtherPicture) {
    struct SCase {
        const wchar_t* file;
        const wchar_t* mesh;
    };
    for (const SCase& c : {SCase{L"Back_Chandlery.xml", L"TPO_chandlery_exit"},
                           SCase{L"Back_CustomsHouse.xml", L"TPO_customs_exit"}}) {
        const std::wstring file = c.file;
        SCOPED_TRACE(qmxcore::ToUtf8(file));
        const SLevelFactoryEntry* entry = scene_factory::FindLevelEntry(file);
        std::unique_ptr<CBaseLevel> level(entry != nullptr ? entry->Create(&data.core)
                                                           : new CBaseLevel(&data.core));
        ASSERT_NO_FATAL_FAILURE(Enter(*level, L"Data\\Level\\" + file));
        const std::vector<SRenderObject>& records = level->GetRenderObjects();
        const auto way = std::find_if(records.begin(), records.end(), [&](const SRenderObject& r) {
            return r.TriangleModel.str() == c.mesh && r.TMesh != nullptr;
        });
        ASSERT_NE(way, records.end());
        const SDesignBox area = DesignBoxOf(*way->TMesh, 0.0f);
        const std::wstring door = way->NameModel.str() + L"_picture";
        for (const SRenderObject& record : records) {
            SDesignBox box{};
            if (&record == &*way || record.NameModel.str() == door ||
                !PictureBoxOf(record.Object, 0.0f, box) ||
                (box.left <= 0.0f && box.top <= 0.0f && box.right >= BaseWidth &&
                 box.bottom >= BaseHeight))
                continue;
            EXPECT_FALSE(Overlap(area, box))
                << qmxcore::ToUtf8(record.NameModel.str()) << " at columns " << box.left << ".."
                << box.right << ", rows " << box.top << ".." << box.bottom;
        }
    }
}

}  // namespace play_band_test
