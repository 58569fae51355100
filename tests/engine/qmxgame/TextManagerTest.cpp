/*
 * Checks the text manager, which reads XML files of sections and keys and answers lookups with
 * wide strings. Files are written to a temporary folder or packed into a zip, loaded by full path,
 * through group roots or through a file system, and then queried. Texts from several loads add up,
 * and the first value stored for a section and key stays. A failed lookup gives an empty string,
 * while a failed load returns false and logs.
 */
#include "qmxgame/TextManager.h"

#include <gtest/gtest.h>
#include <zip.h>

#include "qmxcore/DebugLog.h"
#include "qmxfile/FileSystem.h"
#include "support/TempFolder.h"

using testing_support::TempFolder;

namespace {

// The \\n puts a backslash and an n into the file, which the manager turns into a line break.
// Element and attribute names come in both cases, one key is repeated and one has no name, so a
// single file covers these rules. The escaped bytes are UTF-8.
const char kTexts[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<Texts>\n"
    "  <Section Name=\"k_game_text\">\n"
    "    <Key Name=\"hello\">Hello,\\nwharf</Key>\n"
    "    <Key Name=\"hello\">second value loses</Key>\n"
    "    <Key Name=\"empty\"/>\n"
    "    <Key>no name: skipped</Key>\n"
    "  </Section>\n"
    "  <section name=\"k_map\">\n"
    "    <key name=\"hello\">map hello</key>\n"
    "    <Key "
    "Name=\"pier\">\xD0\x9F\xD1\x80\xD0\xB8\xD1\x81\xD1\x82\xD0\xB0\xD0\xBD\xD1\x8C</Key>\n"
    "  </section>\n"
    "</Texts>\n";

}  // namespace

TEST(TextManager, LooksUpBySectionKeyAndRecord) {
    TempFolder temp;
    temp.Write("texts.xml", kTexts);
    qmxgame::CTextManager texts;
    // Written as texts.xml and asked for in another case: the file is found all the same.
    ASSERT_TRUE(texts.Load(temp.Wide(L"TEXTS.xml")));
    EXPECT_EQ(texts.GetText(L"k_game_text", L"hello"), L"Hello,\nwharf");
    EXPECT_EQ(texts.GetText(L"k_map", L"hello"), L"map hello");
    EXPECT_EQ(texts.GetText(L"hello"), L"Hello,\nwharf");  // the first section that has it
    EXPECT_EQ(texts.GetText(L"pier"), L"Пристань");
    // An empty key, a key from another section and an unknown section look alike to the caller.
    EXPECT_EQ(texts.GetText(L"k_game_text", L"empty"), L"");
    EXPECT_EQ(texts.GetText(L"k_game_text", L"pier"), L"");
    EXPECT_EQ(texts.GetText(L"nowhere", L"hello"), L"");
    EXPECT_EQ(texts.GetText(L"absent"), L"");

    qmxgame::SInitInfoKeyText key;
    EXPECT_TRUE(key.IsEmpty());
    key.Set(L"k_map", L"pier");
    EXPECT_EQ(texts.GetText(key), L"Пристань");
    // Set cuts 150 characters to 99 and keeps the terminator, without which building the wstring
    // would read past the key.
    key.Set(L"k_map", std::wstring(150, L'x'));
    EXPECT_EQ(std::wstring(key.Key).size(), 99u);
    EXPECT_EQ(texts.GetText(key), L"");

    texts.Release();
    EXPECT_EQ(texts.GetText(L"hello"), L"");
}

TEST(TextManager, FirstLoadedTextStaysAndRootsAreSearched) {
    TempFolder temp;
    temp.Write("Text/a.xml",
               "<Texts><Section Name=\"s\"><Key Name=\"k\">a</Key></Section></Texts>");
    temp.Write("Text/Ru/b.xml",
               "<Texts><Section Name=\"s\"><Key Name=\"k\">b</Key><Key Name=\"only_b\">b</Key>"
               "</Section></Texts>");
    qmxgame::CTextManager texts;
    // The roots differ from the folders in case, and one ends in a backslash; both forms must
    // work.
    texts.AddGroupRoot(temp.WPath() + L"\\text");
    texts.AddGroupRoot(temp.WPath() + L"\\TEXT\\ru\\");
    ASSERT_TRUE(texts.Load(L"a.xml"));
    ASSERT_TRUE(texts.Load(L"B.XML"));
    // Both files define k in section s, and a.xml was loaded first. The key found only in b.xml
    // joins the same section.
    EXPECT_EQ(texts.GetText(L"s", L"k"), L"a");
    EXPECT_EQ(texts.GetText(L"S", L"ONLY_B"), L"b");
}

TEST(TextManager, ReadsThroughTheFileSystemAndItsPacks) {
    TempFolder temp;
    // libzip does not copy this buffer and, with the last argument 0, does not free it. It must
    // stay alive until zip_close, which reads it and writes the archive.
    const std::string packed =
        "<Texts><Section Name=\"s\"><Key Name=\"k\">packed</Key></Section></Texts>";
    int error = 0;
    zip_t* archive = zip_open(temp.Native("texts.zip").c_str(), ZIP_CREATE, &error);
    ASSERT_NE(archive, nullptr);
    zip_file_add(archive, "DataLoc/Text/en.xml",
                 zip_source_buffer(archive, packed.data(), packed.size(), 0), 0);
    ASSERT_EQ(zip_close(archive), 0);
    // Declared before the manager that is given its address, so it outlives that manager.
    qmxfile::CFileSystem fs;
    fs.SetRootFolder(temp.WPath());
    ASSERT_TRUE(fs.InsertPack(L"texts.zip"));
    qmxgame::CTextManager texts;
    texts.SetFileSystem(&fs);
    // Backslashes in the path match the forward slashes of the zip entry.
    ASSERT_TRUE(texts.Load(L"DataLoc\\Text\\en.xml"));
    EXPECT_EQ(texts.GetText(L"k"), L"packed");
}

TEST(TextManager, BadFilesFailWithALoggedError) {
    TempFolder temp;
    const struct {
        const char* file;
        const char* bytes;
        const wchar_t* logged;
    } cases[] = {
        {"broken.xml", "<Texts><Section>", L"Load xml"},
        {"other.xml", "<Strings/>", L"has no Texts element"},
        {"binary.xml", "\x01\x02\xff", L"Load xml"},
    };
    for (const auto& c : cases) {
        temp.Write(c.file, c.bytes);
        // Cleared for each case so that the message found can come only from this load.
        qmxcore::CoreLog().ClearEntries();
        qmxgame::CTextManager texts;
        EXPECT_FALSE(texts.Load(temp.Wide(qmxcore::FromUtf8(c.file)))) << c.file;
        EXPECT_TRUE(qmxcore::CoreLog().Contains(c.logged)) << c.file;
    }
    qmxcore::CoreLog().ClearEntries();
    qmxgame::CTextManager texts;
    EXPECT_FALSE(texts.Load(temp.Wide(L"missing.xml")));
    EXPECT_TRUE(qmxcore::CoreLog().Contains(L"not found"));
    EXPECT_FALSE(texts.Load(L""));
}
