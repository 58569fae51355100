/*
 * Loads configuration fixtures into CConfigApp and checks both the values it keeps and what it
 * hands on to the render system, the file system and the text manager. Load has to come first,
 * because the three Init calls work from what it read; each takes its target and an optional
 * language, where null leaves the global entries and a listed language brings in its own. A
 * recorder stands in for the render system so that the order and arguments of its calls can be
 * compared, while file and text lookups run on real files in a scratch folder. The last test runs
 * the same path over the demo's own configuration.
 */
#include "AppConfig.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qmxcore/DebugLog.h"
#include "qmxcore/RenderRegistration.h"
#include "qmxcore/WideText.h"
#include "qmxfile/FileSystem.h"
#include "qmxgame/DefaultInit.h"
#include "qmxgame/TextManager.h"
#include "qmxxml/XmlUpper.h"
#include "support/TempFolder.h"

using testing_support::TempFolder;
using Calls = std::vector<std::vector<std::wstring>>;

namespace {

std::wstring Fixture(const char* name) {
    return qmxcore::FromUtf8(std::string(LW_FIXTURES_DIR) + "/config/" + name);
}

// Counts the Error entries in the process-wide log, so a caller has to clear the log first to
// count only its own.
int ErrorCount() {
    int count = 0;
    for (const auto& entry : qmxcore::CoreLog().Entries())
        count += entry.severity == qmxcore::ELogSeverity::Error ? 1 : 0;
    return count;
}

void ExpectLogoDefaults(const CConfigApp& config) {
    EXPECT_FLOAT_EQ(config.GetLogoTimePlus(), 0.5f);
    EXPECT_FLOAT_EQ(config.GetLogoTimeVisible(), 2.0f);
    EXPECT_FLOAT_EQ(config.GetLogoTimeMinus(), 0.5f);
    EXPECT_EQ(config.GetLogoSkip(), 0);
}

// Each recorded call as its function name followed by its arguments.
Calls Flatten(const qmxcore::CRecordingRenderSettings& render) {
    // The rows leave out each call's flag, so a test that cares about it has to look at the
    // recorded call itself.
    Calls calls;
    for (const auto& call : render.Calls()) {
        std::vector<std::wstring> row{call.function};
        row.insert(row.end(), call.args.begin(), call.args.end());
        calls.push_back(row);
    }
    return calls;
}

}  // namespace

TEST(ConfigApp, MinimalFileKeepsEveryOtherDefault) {
    CConfigApp config;
    ASSERT_TRUE(config.Load(Fixture("config_minimal.xml")));
    EXPECT_EQ(config.GetSaveDir(), L"Minimal");
    EXPECT_FALSE(config.IsSaveDirEmpty());
    ExpectLogoDefaults(config);
    EXPECT_EQ(config.IsGuideOn(), 0);
    EXPECT_TRUE(config.IsGuideUrlEmpty());
    EXPECT_EQ(config.GetDebugMode(), 0);
    EXPECT_TRUE(config.GetFonts().empty());
    EXPECT_TRUE(config.GetLanguages().empty());
    EXPECT_TRUE(config.GetPathXml().empty());
}

TEST(ConfigApp, MissingOrBrokenFileLeavesDefaultsSilently) {
    const char* files[] = {"does_not_exist.xml", "config_not_xml.xml", "config_other_root.xml"};
    for (const char* file : files) {
        CConfigApp config;
        // Loading a good file first gives the object a save folder named Minimal, so the checks
        // below prove that a failed Load resets old values and does not just leave a new object
        // untouched.
        config.Load(Fixture("config_minimal.xml"));
        qmxcore::CoreLog().ClearEntries();
        EXPECT_FALSE(config.Load(Fixture(file))) << file;
        EXPECT_TRUE(config.IsSaveDirEmpty()) << file;
        ExpectLogoDefaults(config);
    }
    // A missing configuration is no error at all.
    qmxcore::CoreLog().ClearEntries();
    CConfigApp config;
    EXPECT_FALSE(config.Load(Fixture("does_not_exist.xml")));
    // Only the missing file is held to zero errors; for the two broken files the loop checks the
    // result and the defaults, not the log.
    EXPECT_EQ(ErrorCount(), 0);
}

TEST(ConfigApp, FullFileReadsEveryElement) {
    CConfigApp config;
    ASSERT_TRUE(config.Load(Fixture("config_full.xml")));
    EXPECT_EQ(config.GetSaveDir(), L"Kestro Games");
    EXPECT_EQ(config.GetDefaultLanguage(), L"de");
    // Paths keep the backslashes and the trailing separator they have in the XML; Load does not
    // convert them.
    EXPECT_EQ(config.GetPathTextures(),
              (std::vector<std::wstring>{L"Data\\Textures\\", L"Data\\Textures2\\"}));
    EXPECT_EQ(config.GetPathModels(), std::vector<std::wstring>{L"Data\\Models\\"});
    EXPECT_EQ(config.GetPathAnimations(), std::vector<std::wstring>{L"Data\\Animation\\"});
    EXPECT_EQ(config.GetRenderSetings(), std::vector<std::wstring>{L"Data\\RenderSetings.xml"});
    EXPECT_EQ(config.GetPacks(), std::vector<std::wstring>{L"Data\\main.pak"});
    EXPECT_EQ(config.GetTextFiles(), std::vector<std::wstring>{L"DataLoc\\Text\\global.xml"});
    // An empty text root is a valid entry and stays in the list.
    EXPECT_EQ(config.GetTextRoots(), (std::vector<std::wstring>{L"DataLoc\\Text\\", L""}));
    EXPECT_EQ(config.IsGuideOn(), 1);
    EXPECT_EQ(config.GetGuideUrl(), L"https://example.org/guide");
    EXPECT_FLOAT_EQ(config.GetLogoTimePlus(), 1.5f);
    EXPECT_FLOAT_EQ(config.GetLogoTimeVisible(), 3.0f);
    // Plus and Visible are set in the same file, so one absent logo attribute falls back alone and
    // does not reset the others.
    EXPECT_FLOAT_EQ(config.GetLogoTimeMinus(), 0.5f);  // absent attribute: default
    EXPECT_EQ(config.GetLogoSkip(), 1);

    const auto& fonts = config.GetFonts();
    ASSERT_EQ(fonts.size(), 3u);
    // "Title": no sub-font had FileMetrik, so the element's own files made a plain font.
    EXPECT_EQ(fonts[0].FontName, L"");
    EXPECT_EQ(fonts[0].FileFont, L"title.ttf");
    EXPECT_EQ(fonts[0].FileMetrik, L"title.xml");
    EXPECT_TRUE(fonts[0].SubFonts.empty());
    // "Lost" had no FileMetrik of its own: dropped.
    EXPECT_EQ(fonts[1].FontName, L"Main");
    ASSERT_EQ(fonts[1].SubFonts.size(), 2u);
    EXPECT_EQ(fonts[1].SubFonts[0].FileEffect, L"main_fx.xml");
    EXPECT_EQ(fonts[1].SubFonts[1].FileFont, L"main2.ttf");
    EXPECT_EQ(fonts[2].FileEffect, L"plain_fx.xml");

    // The default font and text elements are reached through qmxgame functions, not through the
    // config object, so loading a configuration also changes state outside it.
    ASSERT_NE(qmxgame::GetDefaultInitFont(), nullptr);
    EXPECT_EQ(qmxxml::GetAttributeInt(qmxgame::GetDefaultInitFont(), "Height", 0), 24);
    ASSERT_NE(qmxgame::GetDefaultInitText(), nullptr);

    // Two languages named "ru": the first counts.
    const auto& languages = config.GetLanguages();
    ASSERT_EQ(languages.size(), 2u);
    const SLanguageInfo& ru = languages.at(L"ru");
    EXPECT_EQ(ru.SaveDir, L"ru_unused");
    EXPECT_EQ(ru.TextFiles, std::vector<std::wstring>{L"ru.xml"});
    EXPECT_EQ(ru.PathTextures, std::vector<std::wstring>{L"DataLoc\\Ru\\Textures\\"});
    EXPECT_EQ(ru.Packs, std::vector<std::wstring>{L"DataLoc\\ru.pak"});
    ASSERT_EQ(ru.Fonts.size(), 1u);
    EXPECT_EQ(ru.Fonts[0].FileFont, L"ru.ttf");

    config.Clear();
    EXPECT_TRUE(config.GetLanguages().empty());
    EXPECT_TRUE(config.IsSaveDirEmpty());
}

TEST(ConfigApp, RenderSystemGetsSettingsAndFontsOfTheLanguage) {
    CConfigApp config;
    ASSERT_TRUE(config.Load(Fixture("config_full.xml")));
    // The settings file goes first, then the fonts in file order. A font with an effect file uses
    // the effect call, and one without a FontName is registered without the name argument. All
    // global fonts are tagged "en", even though this file's default language is "de".
    const Calls global = {
        {L"LoadSetingsFromXml", L"Data\\RenderSetings.xml"},
        {L"AddResourceFont", L"title.ttf", L"title.xml", L"en"},
        {L"AddResourceFontEffect", L"Main", L"main.ttf", L"main_fx.xml", L"main.xml", L"en"},
        {L"AddResourceFont", L"Main", L"main2.ttf", L"main2.xml", L"en"},
        {L"AddResourceFontEffect", L"plain.ttf", L"plain_fx.xml", L"plain.xml", L"en"},
    };
    {
        // DefaultLanguage "de" is not listed: only the global fonts.
        qmxcore::CRecordingRenderSettings render;
        EXPECT_TRUE(config.InitRenderSystem(&render, nullptr));
        EXPECT_EQ(Flatten(render), global);
        // The settings call carries a flag of 1, which the flattened rows do not show.
        EXPECT_EQ(render.Calls()[0].flag, 1);
    }
    {
        qmxcore::CRecordingRenderSettings render;
        // A listed language adds to the global fonts instead of replacing them: its font comes
        // last and is tagged "ru".
        EXPECT_TRUE(config.InitRenderSystem(&render, L"ru"));
        Calls expected = global;
        expected.push_back({L"AddResourceFont", L"ru.ttf", L"ru.xml", L"ru"});
        EXPECT_EQ(Flatten(render), expected);
    }
    {
        qmxcore::CRecordingRenderSettings render;
        // With the recorder answering -1, the settings file already fails, so the single recorded
        // call shows that no font is registered after it.
        render.SetResult(-1);
        qmxcore::CoreLog().ClearEntries();
        EXPECT_FALSE(config.InitRenderSystem(&render, nullptr));
        EXPECT_EQ(render.Calls().size(), 1u);
        EXPECT_TRUE(
            qmxcore::CoreLog().Contains(L"Init render setings. File Data\\RenderSetings.xml"));
    }
    EXPECT_FALSE(config.InitRenderSystem(nullptr, nullptr));
}

TEST(ConfigApp, FontFailureNamesTheFontFile) {
    // A recorder that fails only font registrations.
    class FailFonts : public qmxcore::CRecordingRenderSettings {
    public:
        // Fails only fonts that have an effect file, so the settings and the plain title font
        // before them still succeed.
        int AddResourceFontEffect(const wchar_t* name, const wchar_t* font, const wchar_t* effect,
                                  const wchar_t* metrik, const wchar_t* language) override {
            // Recording before failing lets the refused call count too, which makes three: the
            // settings, title.ttf and main.ttf.
            CRecordingRenderSettings::AddResourceFontEffect(name, font, effect, metrik, language);
            return -1;
        }
        using CRecordingRenderSettings::AddResourceFontEffect;
    } render;
    CConfigApp config;
    ASSERT_TRUE(config.Load(Fixture("config_full.xml")));
    qmxcore::CoreLog().ClearEntries();
    EXPECT_FALSE(config.InitRenderSystem(&render, nullptr));
    EXPECT_TRUE(qmxcore::CoreLog().Contains(L"No add ResourceFontEffect main.ttf."));
    EXPECT_EQ(render.Calls().size(), 3u);  // stopped at the failing font
}

TEST(ConfigApp, FileSystemGetsGlobalPathsThenTheLanguage) {
    TempFolder temp;
    // The same file name with different contents in both folders shows which path is searched
    // first, and only_ru.png exists in the language folder alone.
    temp.Write("Data/Textures2/sign.png", "global");
    temp.Write("DataLoc/Ru/Textures/sign.png", "russian");
    temp.Write("DataLoc/Ru/Textures/only_ru.png", "russian");
    CConfigApp config;
    ASSERT_TRUE(config.Load(Fixture("config_full.xml")));
    std::vector<unsigned char> bytes;
    {
        qmxfile::CFileSystem fs;
        // The configured paths are relative, so the root decides where they point. Their
        // backslashes have to match the forward-slash folders written above.
        fs.SetRootFolder(temp.WPath());
        EXPECT_TRUE(config.InitFileSystem(&fs, nullptr));  // the packs are missing: logged only
        ASSERT_TRUE(fs.ReadFile(L"sign.png", bytes, qmxfile::FILE_TYPE_TEXTURE));
        EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "global");
        EXPECT_FALSE(fs.FileExist(L"only_ru.png"));
    }
    {
        // A new file system for each language, because paths registered by the block before would
        // otherwise still be searched.
        qmxfile::CFileSystem fs;
        fs.SetRootFolder(temp.WPath());
        EXPECT_TRUE(config.InitFileSystem(&fs, L"ru"));
        ASSERT_TRUE(fs.ReadFile(L"sign.png", bytes, qmxfile::FILE_TYPE_TEXTURE));
        // Language paths take precedence over global ones: both folders are registered, and the
        // Russian copy is found.
        EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "russian");
        // Language XML paths are not handed over: only models, textures, sounds, videos.
        temp.Write("DataLoc/Ru/Xml/lang.xml", "<x/>");
        EXPECT_FALSE(fs.FileExist(L"lang.xml", qmxfile::FILE_TYPE_XML));
    }
    EXPECT_FALSE(config.InitFileSystem(nullptr, nullptr));
}

TEST(ConfigApp, TextManagerLoadsLanguageFilesInsteadOfGlobalOnes) {
    TempFolder temp;
    // Both files define the same section and key, so the text that comes back tells which file was
    // used.
    auto texts = [](const char* value) {
        return std::string("<Texts><Section Name=\"s\"><Key Name=\"k\">") + value +
               "</Key></Section></Texts>";
    };
    temp.Write("DataLoc/Text/global.xml", texts("global"));
    temp.Write("DataLoc/Text/Ru/ru.xml", texts("russian"));
    CConfigApp config;
    ASSERT_TRUE(config.Load(Fixture("config_full.xml")));
    qmxfile::CFileSystem fs;
    fs.SetRootFolder(temp.WPath());
    {
        // Each block has its own manager, so a text loaded by an earlier one cannot answer for a
        // file that was not loaded.
        qmxgame::CTextManager manager;
        manager.SetFileSystem(&fs);
        EXPECT_TRUE(config.InitTextManager(&manager, nullptr));
        EXPECT_EQ(manager.GetText(L"s", L"k"), L"global");
    }
    {
        qmxgame::CTextManager manager;
        manager.SetFileSystem(&fs);
        EXPECT_TRUE(config.InitTextManager(&manager, L"ru"));
        EXPECT_EQ(manager.GetText(L"s", L"k"), L"russian");
    }
    {
        // A text file that cannot be loaded is logged, and the rest goes on.
        temp.Write("DataLoc/Text/Ru/ru.xml", "<broken");
        qmxgame::CTextManager manager;
        manager.SetFileSystem(&fs);
        qmxcore::CoreLog().ClearEntries();
        // A broken text file does not make the call fail; the log line is the only sign of it. A
        // null manager does return false, as checked below.
        EXPECT_TRUE(config.InitTextManager(&manager, L"ru"));
        EXPECT_TRUE(qmxcore::CoreLog().Contains(L"Load text from file ru.xml"));
    }
    EXPECT_FALSE(config.InitTextManager(nullptr, nullptr));
}

TEST(ConfigApp, DemoConfigurationGivesTheWindowTitle) {
    const std::wstring root = qmxcore::FromUtf8(LW_SOURCE_DIR);
    CConfigApp config;
    // The path mixes both separators on purpose of the check: Load has to accept a backslash
    // inside a path given to it directly.
    ASSERT_TRUE(config.Load(root + L"/DataLoc\\config.xml"));
    EXPECT_EQ(config.GetDefaultLanguage(), L"en");
    EXPECT_EQ(config.GetLanguages().count(L"ru"), 1u);

    qmxfile::CFileSystem fs;
    fs.SetRootFolder(root);
    // The font check and the titles below both read through this file system, so it needs the
    // configured paths first.
    ASSERT_TRUE(config.InitFileSystem(&fs, nullptr));
    qmxcore::CRecordingRenderSettings render;
    ASSERT_TRUE(config.InitRenderSystem(&render, nullptr));
    ASSERT_FALSE(render.Calls().empty());
    // The inner loop skips the first argument and the last, which is the language. For a call with
    // Main, main.ttf, main_fx.xml, main.xml and en it looks up the three in the middle; a settings
    // call with one argument has nothing to look up.
    for (const auto& call : render.Calls()) {
        // Every file a font names ships with the demo.
        for (size_t i = 1; i + 1 < call.args.size(); ++i)
            EXPECT_TRUE(fs.FileExist(call.args[i])) << qmxcore::ToUtf8(call.args[i]);
    }

    const struct {
        const wchar_t* language;
        const wchar_t* title;
    } cases[] = {{nullptr, L"Lantern Wharf"}, {L"ru", L"Фонарная пристань"}};
    for (const auto& c : cases) {
        // A new manager for each case keeps the first title from answering for the second
        // language.
        qmxgame::CTextManager texts;
        texts.SetFileSystem(&fs);
        ASSERT_TRUE(config.InitTextManager(&texts, c.language));
        EXPECT_EQ(texts.GetText(L"window_app_name_CE"), c.title);
    }
}
