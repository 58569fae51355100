/*
 * Checks how CFileSystem turns a game path into bytes, over real files and zip packs built in a
 * temporary folder. Each test sets the root folder first, and the folders and packs added
 * afterwards are named relative to it. WritePack builds the packs, and ReadAll turns a read into a
 * string that can be compared. The tests go from plain paths below the root, through search
 * folders picked by file type, to packs that cover files on disk, and end with packs that fail to
 * open.
 */
#include "qmxfile/FileSystem.h"

#include <gtest/gtest.h>
#include <zip.h>

#include <map>
#include <string>

#include "qmxcore/DebugLog.h"
#include "qmxfile/File.h"
#include "qmxxml/XmlUpper.h"
#include "support/TempFolder.h"

using testing_support::TempFolder;

namespace {

// Writes a zip pack holding the given entries.
void WritePack(const std::string& path, const std::map<std::string, std::string>& entries) {
    int error = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    ASSERT_NE(archive, nullptr);
    for (const auto& [name, bytes] : entries) {
        // The last argument 0 leaves the buffer with the caller: libzip does not free it and reads
        // it as late as zip_close, so entries has to outlive that call.
        zip_source_t* source = zip_source_buffer(archive, bytes.data(), bytes.size(), 0);
        ASSERT_GE(zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8), 0);
    }
    // The archive is written to disk here; until then the added entries are merely queued.
    ASSERT_EQ(zip_close(archive), 0);
}

// Gives "<missing>" on a failed read, so an absent file cannot be mistaken for an empty one.
std::string ReadAll(const qmxfile::CFileSystem& fs, const std::wstring& name,
                    int mask = qmxfile::FILE_TYPE_ANY) {
    std::vector<unsigned char> bytes;
    if (!fs.ReadFile(name, bytes, mask))
        return "<missing>";
    return std::string(bytes.begin(), bytes.end());
}

}  // namespace

TEST(FileSystem, GamePathsResolveIgnoringCaseBelowTheRoot) {
    TempFolder temp;
    temp.Write("data/level/back_1.xml", "<Back/>");
    qmxfile::CFileSystem fs;
    fs.SetRootFolder(temp.WPath());
    EXPECT_TRUE(fs.FileExist(L"Data\\Level\\Back_1.xml"));
    EXPECT_EQ(ReadAll(fs, L"Data\\Level\\Back_1.xml"), "<Back/>");
    EXPECT_FALSE(fs.FileExist(L"Data\\Level\\Back_2.xml"));
    EXPECT_FALSE(fs.FileExist(L""));

    TiXmlDocument document;
    EXPECT_TRUE(qmxxml::LoadDocument(document, L"DATA\\LEVEL\\back_1.XML", fs));
    EXPECT_FALSE(qmxxml::LoadDocument(document, L"Data\\Level\\None.xml", fs));
}

TEST(FileSystem, SearchPathsByTypeLanguageFirst) {
    TempFolder temp;
    temp.Write("Data/Models/V_GP.qmxm", "model");
    temp.Write("Data/Textures/Sign.png", "global sign");
    temp.Write("DataLoc/Ru/Textures/sign.PNG", "russian sign");
    qmxfile::CFileSystem fs;
    fs.SetRootFolder(temp.WPath());
    fs.InsertPath(L"Data\\Models\\", 0, qmxfile::FILE_TYPE_MODEL);
    fs.InsertPath(L"Data\\Textures\\", 0, qmxfile::FILE_TYPE_TEXTURE);
    // Both texture folders hold a sign.png in some spelling. The folder inserted with 1 is the one
    // read, though the folder with 0 was added before it.
    fs.InsertPath(L"DataLoc\\Ru\\Textures\\", 1, qmxfile::FILE_TYPE_TEXTURE);
    fs.InsertPath(L"Data\\Missing\\", 0, qmxfile::FILE_TYPE_SOUND);  // kept, only warned

    EXPECT_TRUE(fs.FileExist(L"V_GP.QMXM", qmxfile::FILE_TYPE_MODEL));
    // The same name is found or not depending on the mask, because the folder that holds it was
    // added for models.
    EXPECT_FALSE(fs.FileExist(L"V_GP.QMXM", qmxfile::FILE_TYPE_TEXTURE));
    EXPECT_EQ(ReadAll(fs, L"Sign.png", qmxfile::FILE_TYPE_TEXTURE), "russian sign");
    EXPECT_EQ(fs.FindOnDisk(L"v_gp.qmxm"), temp.Wide(L"Data/Models/V_GP.qmxm"));

    fs.Release();
    EXPECT_FALSE(fs.FileExist(L"V_GP.qmxm"));
}

TEST(FileSystem, PacksOverlayTheSearchPaths) {
    TempFolder temp;
    temp.Write("Data/Level/Back_1.xml", "disk");
    temp.Write("Data/Textures/a.png", "disk a");
    // The entry names differ in case and slash direction, and the name ending in a slash is a
    // folder entry.
    WritePack(temp.Native("first.zip"), {{"Data/Level/Back_1.xml", "first pack"},
                                         {"data\\textures\\B.png", "pack b"},
                                         {"Data/Only/", ""}});
    WritePack(temp.Native("Second.zip"), {{"DATA/LEVEL/BACK_1.XML", "second pack"}});
    qmxfile::CFileSystem fs;
    fs.SetRootFolder(temp.WPath());
    fs.InsertPath(L"Data\\Textures", 0, qmxfile::FILE_TYPE_TEXTURE);
    ASSERT_TRUE(fs.InsertPack(L"First.zip"));
    EXPECT_EQ(ReadAll(fs, L"Data\\Level\\Back_1.xml"), "first pack");
    ASSERT_TRUE(fs.InsertPack(L"second.zip"));

    const struct {
        const wchar_t* name;
        const char* expected;
    } cases[] = {
        {L"Data\\Level\\Back_1.xml", "second pack"},  // the newest pack wins
        {L"b.png", "pack b"},                         // a pack entry found by search path
        {L"A.PNG", "disk a"},                         // not in a pack: the disk
        {L"Data\\Only", "<missing>"},                 // folders are not files
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReadAll(fs, c.name, qmxfile::FILE_TYPE_TEXTURE), c.expected) << c.name;
    // The file does exist on disk, but a pack entry covers it, so the result is empty.
    EXPECT_EQ(fs.FindOnDisk(L"Data\\Level\\Back_1.xml"), L"");

    qmxfile::CFile file;
    ASSERT_TRUE(file.OpenFS(fs, L"data/level/back_1.xml"));
    // "second pack" is 11 bytes: the first read takes 6, the next asks for 16 and gets the
    // remaining 5, and the last gets 0.
    EXPECT_EQ(file.GetSize(), 11u);
    char head[7] = {};
    EXPECT_EQ(file.Read(head, 6), 6u);
    EXPECT_STREQ(head, "second");
    char tail[16] = {};
    EXPECT_EQ(file.Read(tail, sizeof(tail)), 5u);
    EXPECT_EQ(file.Read(tail, sizeof(tail)), 0u);
    file.Close();
    EXPECT_FALSE(file.IsOpen());
    EXPECT_FALSE(file.OpenFS(fs, L"nothing.bin"));
}

TEST(FileSystem, BadPacksAreLoggedErrors) {
    TempFolder temp;
    temp.Write("broken.zip", "PK\x03\x04 this is not a zip");
    qmxfile::CFileSystem fs;
    fs.SetRootFolder(temp.WPath());
    // The log outlives a single test, so older messages are dropped before new ones are looked
    // for.
    qmxcore::CoreLog().ClearEntries();
    EXPECT_FALSE(fs.InsertPack(L"broken.zip"));
    EXPECT_FALSE(fs.InsertPack(L"absent.zip"));
    EXPECT_TRUE(qmxcore::CoreLog().Contains(L"Open pack broken.zip."));
    EXPECT_TRUE(qmxcore::CoreLog().Contains(L"Open pack absent.zip."));
}
