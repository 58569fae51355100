// The settings and cursor files read at start-up go through the guarded parse: a file
// nested far too deep, or cut inside a UTF-8 sequence before its end, is refused with a
// logged error and what was built in stays; a whole document with a cut character after
// it reads. Without the guard the deep file overflows the stack and the cut ones read
// past their buffer (under ASan).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qmxcore/DebugLog.h"
#include "qmxcore/RenderSystem.h"
#include "qmxcore/WideText.h"
#include "qmxgame/GameCore.h"
#include "qmxgame/MouseCursor.h"
#include "support/TempFolder.h"

namespace {

using qmxcore::CoreLog;

std::string Nested(const std::string& root, int depth) {
    std::string text = "<" + root + ">";
    text.reserve(text.size() * 2 + size_t(depth) * 7);
    for (int i = 0; i < depth; ++i)
        text += "<a>";
    for (int i = 0; i < depth; ++i)
        text += "</a>";
    return text + "</" + root + ">";
}

struct SHostileFile {
    const char* name;
    std::string bytes;
    const wchar_t* parseError;  // what the guarded parse logs; null: the file reads
};

// Each file is given to both readers with the root element each expects.
std::vector<SHostileFile> HostileFiles(const std::string& root, const std::string& entry) {
    return {
        {"deep", Nested(root, 200000), L"Elements nested deeper than"},
        // The last byte leads a two-byte sequence that never comes.
        {"cut_in_attribute", "<" + root + "><" + entry + " Name=\"caf\xC3", L"Load xml"},
        {"cut_after_root", "<" + root + "><" + entry + " Name=\"x\"/></" + root + ">\xE2\x82",
         nullptr},
    };
}

class StartupXmlFiles : public ::testing::Test {
protected:
    void SetUp() override { CoreLog().ClearEntries(); }
    std::wstring Write(const SHostileFile& file) {
        folder.Write(std::string(file.name) + ".xml", file.bytes);
        return folder.Wide(qmxcore::FromUtf8(file.name) + L".xml");
    }
    testing_support::TempFolder folder;
    qmxgame::CGameCore core;
};

TEST_F(StartupXmlFiles, RenderSetingsRefusedWithBuiltInsKept) {
    qmxcore::CRenderSystem& render = *core.GetRenderSystem();
    const int builtIns = render.GetRenderSetingCount();
    for (const SHostileFile& file : HostileFiles("RenderSetings", "Seting")) {
        SCOPED_TRACE(file.name);
        CoreLog().ClearEntries();
        const int read = render.LoadSetingsFromXml(Write(file).c_str(), 1);
        if (file.parseError) {
            EXPECT_LT(read, 0);
            EXPECT_TRUE(CoreLog().Contains(file.parseError));
            EXPECT_TRUE(CoreLog().Contains(L"is not readable XML"));
            EXPECT_EQ(render.GetRenderSetingCount(), builtIns);
        } else {
            EXPECT_GT(read, 0);
            EXPECT_GE(render.GetRenderSetingID(L"x"), builtIns);
        }
        EXPECT_GE(render.GetRenderSetingID(qmxcore::kSetingOverlay), 0);
    }
}

TEST_F(StartupXmlFiles, CursorsRefusedWithNoCursorLoaded) {
    qmxgame::CMouseCursor cursor(&core);
    for (const SHostileFile& file : HostileFiles("Cursors", "Cursor")) {
        SCOPED_TRACE(file.name);
        CoreLog().ClearEntries();
        const bool read = cursor.LoadCursors(Write(file).c_str());
        if (file.parseError) {
            EXPECT_FALSE(read);
            EXPECT_TRUE(CoreLog().Contains(file.parseError));
            EXPECT_TRUE(CoreLog().Contains(L"is not a Cursors document"));
            EXPECT_EQ(cursor.GetCursorName(), L"");
        } else {
            EXPECT_TRUE(read);
            EXPECT_EQ(cursor.GetCursorName(), L"x");
        }
    }
}

}  // namespace
