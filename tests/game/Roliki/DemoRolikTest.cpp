// The demo's cut-scenes as the game plays them: the list and the descriptions under
// "Data\Roliki\", each with a film of its own that its sound and subtitles fit, the intro's
// film with its sound and subtitles in both languages, its skip button, and the chapter's end
// that goes on over the level.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "RolikWorld.h"
#include "qmxgame/TextManager.h"
#include "qmxgame/VideoObject3D.h"
#include "qmxxml/XmlUpper.h"

namespace {

using rolik_test::CRolikWorld;

// The two attributes of a list entry, which are also what a CBaseRolik is constructed from.
struct SDemoRolik {
    std::wstring name;
    std::wstring file;
};

// The entries of "Data\Roliki\Roliki.xml" in file order.
std::vector<SDemoRolik> DemoRoliki() {
    TiXmlDocument document;
    std::vector<SDemoRolik> roliki;
    // The list is read from the source tree and not from the test's data folder. If it cannot be
    // read the result is empty, which the callers notice by their counts of three.
    if (!qmxxml::LoadDocument(document, LW_SOURCE_DIR L"/Data/Roliki/Roliki.xml"))
        return roliki;
    const TiXmlElement* root = qmxxml::FirstChildElementUpper(&document, "Roliki");
    // Passing the previous element moves on to the next one, and null asks for the first.
    for (const TiXmlElement* rolik = qmxxml::IterateChildrenElementUpper(root, "Rolik", nullptr);
         rolik != nullptr; rolik = qmxxml::IterateChildrenElementUpper(root, "Rolik", rolik))
        roliki.push_back(
            {qmxxml::GetAttributeText(rolik, "Name"), qmxxml::GetAttributeText(rolik, "File")});
    return roliki;
}

// The whole film is read as bytes so that two films can be compared by content. A file that cannot
// be opened gives an empty string, which the caller's size check catches.
std::string ReadFilm(const std::wstring& file) {
    std::ifstream in(std::string(LW_SOURCE_DIR "/Data/Video/") + qmxcore::ToUtf8(file),
                     std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class DemoRolikTest : public ::testing::Test {
protected:
    // The members are constructed before SetUp runs. That is early enough for the copying because
    // a description is read in LoadByName and not in the constructor.
    void SetUp() override { world.folder.CopyDemoDescriptions(); }

    CRolikWorld world;
    CBaseRolik intro{&world.engine.core, L"rolik_intro", L"Rolik_Intro.xml"};
};

TEST_F(DemoRolikTest, EveryListedCutSceneReadsWithAClipASoundAndTextsInBothLanguages) {
    const std::vector<SDemoRolik> roliki = DemoRoliki();
    // An ASSERT, because the lines below index the list directly.
    ASSERT_EQ(roliki.size(), 3u);
    EXPECT_EQ(roliki[0].name, L"rolik_intro");
    EXPECT_EQ(roliki[1].name, L"rolik_wharf_end");
    EXPECT_EQ(roliki[2].name, L"rolik_bonus_end");
    for (const wchar_t* language : {L"en", L"ru"}) {
        // This second world takes over the global overlay pointer from the fixture's world and
        // clears it when it goes. After the loop the fixture's overlay is therefore no longer
        // registered, which is enough here because the last cut-scene is read but not played.
        CRolikWorld speaking(language);
        speaking.folder.CopyDemoDescriptions();
        for (const SDemoRolik& entry : roliki) {
            SCOPED_TRACE(qmxcore::ToUtf8(entry.file) + " " + qmxcore::ToUtf8(language));
            CBaseRolik rolik(&speaking.engine.core, entry.name, entry.file);
            ASSERT_EQ(rolik.LoadByName(3), 1);
            ASSERT_NE(rolik.Video, nullptr);
            // The fallback ratio is 0.5, so 0.5625 shows that the description gives a usable width
            // and height.
            EXPECT_EQ(rolik.Ratio, 0.5625f);
            EXPECT_TRUE(speaking.Sound().HasSound(rolik.SoundName));
            ASSERT_FALSE(rolik.Subtitles.empty());
            for (const SRolikText& subtitle : rolik.Subtitles) {
                EXPECT_FALSE(subtitle.Text.empty()) << qmxcore::ToUtf8(subtitle.Key.Key);
                // A subtitle shows strictly between its two times, so one with equal or reversed
                // times would not appear at all.
                EXPECT_LT(subtitle.Time1, subtitle.Time2);
            }
        }
    }
    CBaseRolik end(&world.engine.core, roliki[1].name, roliki[1].file);
    ASSERT_EQ(end.LoadByName(3), 1);
    EXPECT_EQ(end.HideOnLevel, 1);
    EXPECT_EQ(end.TimeToHide, 2.0f);
    EXPECT_EQ(end.BlackEnd, 0);
}

// Each cut-scene shows a film of its own, long enough for its shots (10 to 30 seconds), small,
// with a sound as long as the film and every subtitle over before the film ends.
TEST_F(DemoRolikTest, EachCutSceneHasAFilmOfItsOwnThatItsSoundAndSubtitlesFit) {
    // One set holds file names and the other whole contents. A film copied under a second name
    // would still give three names but just two contents.
    std::set<std::wstring> files;
    std::set<std::string> films;
    for (const SDemoRolik& entry : DemoRoliki()) {
        SCOPED_TRACE(qmxcore::ToUtf8(entry.file));
        CBaseRolik rolik(&world.engine.core, entry.name, entry.file);
        ASSERT_EQ(rolik.LoadByName(3), 1);
        ASSERT_NE(rolik.Video, nullptr);
        ASSERT_NE(rolik.Video->GetClip(), nullptr);
        const double length = rolik.Video->GetClip()->GetLength();
        EXPECT_GE(length, 10.0);
        EXPECT_LE(length, 30.0);
        const std::string film = ReadFilm(rolik.VideoFile);
        EXPECT_GT(film.size(), 0u);
        EXPECT_LT(film.size(), 1024u * 1024u);
        files.insert(rolik.VideoFile);
        films.insert(film);
        // The sound may differ from the film by up to a quarter of a second.
        EXPECT_NEAR(world.Sound().GetLength(rolik.SoundName), length, 0.25);
        for (const SRolikText& subtitle : rolik.Subtitles) {
            EXPECT_GE(subtitle.Time1, 0.0f) << qmxcore::ToUtf8(subtitle.Key.Key);
            EXPECT_LE(subtitle.Time2, length) << qmxcore::ToUtf8(subtitle.Key.Key);
        }
    }
    // The count also fails when the list could not be read, in which case the loop above checked
    // nothing.
    EXPECT_EQ(files.size(), 3u);
    EXPECT_EQ(films.size(), 3u);
}

TEST_F(DemoRolikTest, TheIntroPlaysWithItsSoundAndSubtitlesToItsFadeToBlack) {
    ASSERT_EQ(intro.LoadByName(3), 1);
    ASSERT_EQ(intro.Start(), 0);
    // The length comes from the clip itself, so the expectations below hold for a film of another
    // length too.
    const float length = static_cast<float>(intro.Video->GetClip()->GetLength());
    world.Frame(intro, 0.02f);
    EXPECT_TRUE(world.Sound().IsPlaying(L"V_Film_Intro"));
    std::vector<std::wstring> shown;
    int frames = 0;
    while (!intro.IsFinished()) {
        // The limit is the film plus three seconds in frames of 0.02, well above the second that
        // the fade adds, so a cut-scene that hangs fails here.
        ASSERT_LT(++frames, static_cast<int>((length + 3.0f) / 0.02f));
        world.Frame(intro, 0.02f);
        const std::wstring text = intro.Subtitle >= 0 ? world.overlay.Subtitle() : L"";
        // A subtitle stays for many frames, so a text is noted just when it differs from the last
        // one. Gaps without a subtitle are passed over.
        if (!text.empty() && (shown.empty() || shown.back() != text))
            shown.push_back(text);
    }
    EXPECT_EQ(shown, (std::vector<std::wstring>{L"Night falls on Lantern Wharf.",
                                                L"Tonight the lighthouse lamp stays dark."}));
    // The whole film, then a second of fade to black.
    EXPECT_NEAR(frames * 0.02f, length + 1.0f, 0.1f);
    EXPECT_GT(world.overlay.blackDrawn.back(), 1.0f) << "the intro ends in black";
    // Seen under the name the extras list it by.
    EXPECT_EQ(CurrentUser.SeenRoliki, std::vector<std::wstring>{L"rolik_intro"});
}

TEST_F(DemoRolikTest, TheSkipButtonStopsTheClipAndTheLevelCutScene) {
    ASSERT_EQ(intro.LoadByName(3), 1);
    ASSERT_EQ(intro.Start(), 0);
    // The cut-scene is made the level's current one so that the skip has a pointer to clear.
    LevelRolik = &intro;
    for (int frame = 0; frame < 25; ++frame)
        world.Frame(intro, 0.02f);
    ASSERT_FALSE(intro.Video->IsStopped());
    // The click takes two frames, one for the press and one for the release.
    world.ClickSkip(intro, 0.02f);
    EXPECT_TRUE(intro.Video->IsStopped());
    EXPECT_FALSE(world.Sound().IsPlaying(L"V_Film_Intro"));
    EXPECT_EQ(LevelRolik, nullptr);
    EXPECT_TRUE(world.overlay.IsSkipping());
    EXPECT_FALSE(intro.IsFinished());
    // The fade needs a little over 50 frames of 0.02 to get past one second, so 52 leave a small
    // margin.
    for (int frame = 0; frame < 52 && !intro.IsFinished(); ++frame)
        world.Frame(intro, 0.02f);
    EXPECT_TRUE(intro.IsFinished());
    // Even with all frames used, 25 + 2 + 52 of them make 1.58 s, so the fade cannot have waited
    // for the two-second mark.
    EXPECT_LT(intro.Time, 2.0f) << "a skip does not wait for the two seconds";
}

TEST_F(DemoRolikTest, SubtitlesComeInTheLanguageAndFollowALanguageChange) {
    // The fixture's own world is English. This one is made later, so the global overlay pointer
    // leads to its overlay.
    CRolikWorld russian(L"ru");
    russian.folder.CopyDemoDescriptions();
    CBaseRolik rolik(&russian.engine.core, L"rolik_intro", L"Rolik_Intro.xml");
    ASSERT_EQ(rolik.LoadByName(3), 1);
    ASSERT_EQ(rolik.Start(), 0);
    russian.Frame(rolik, 0.0f);
    // Fifty frames of 0.04 bring the film to about two seconds, where the first subtitle is on
    // screen.
    for (int frame = 0; frame < 50; ++frame)
        russian.Frame(rolik, 0.04f);
    ASSERT_EQ(rolik.Subtitle, 0);
    EXPECT_EQ(russian.overlay.Subtitle(), L"На Фонарную пристань опускается ночь.");

    qmxgame::CTextManager& texts = *russian.engine.core.GetTextManager();
    // The order matters: the old texts go, those of the new language are read, and then the
    // cut-scene looks its subtitles up again by their keys.
    texts.Release();
    russian.engine.config.InitTextManager(&texts, L"en");
    rolik.ReLoadTexts();
    // No frame has run since the change, so ReLoadTexts itself must have renewed the text on
    // screen.
    EXPECT_EQ(russian.overlay.Subtitle(), L"Night falls on Lantern Wharf.");
    // The second subtitle was not shown yet, so the whole list is renewed and not just the current
    // entry.
    EXPECT_EQ(rolik.Subtitles[1].Text, L"Tonight the lighthouse lamp stays dark.");
}

}  // namespace
