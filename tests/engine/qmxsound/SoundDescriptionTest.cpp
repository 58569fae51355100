/*
 * Feeds short XML strings to the sound description reader and checks which entries survive and
 * what values their fields end up with. Each test goes through one helper, which parses the text,
 * passes a fixed folder prefix and returns the filled list, so both the handling of bad attributes
 * and the joining of folder and file name show in the result.
 */
#include "qmxsound/SoundDescription.h"

#include <gtest/gtest.h>
#include "qmxxml/XmlUpper.h"

#include "qmxcore/DebugLog.h"

namespace {

std::vector<qmxsound::SSoundDescription> Read(const char* xml, bool* ok = nullptr) {
    TiXmlDocument document;
    document.Parse(xml);
    std::vector<qmxsound::SSoundDescription> out;
    const bool result = qmxsound::ReadSoundDescriptions(document, L"DataLoc\\Sounds\\", out);
    if (ok != nullptr) {
        *ok = result;
    }
    return out;
}

TEST(SoundDescription, ReadsEveryField) {
    // Tags and attributes are spelled in another case here than in the tests below, so this also
    // pins that the reader ignores the case of names.
    auto sounds = Read(
        "<sounds><SOUND name='A' file='a.ogg' group='1' loop='1' volume='0.5' stream='1' "
        "length='3.5'/></sounds>");
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_EQ(sounds[0].name, L"A");
    EXPECT_EQ(sounds[0].file, L"DataLoc\\Sounds\\a.ogg");
    EXPECT_EQ(sounds[0].group, 1);
    EXPECT_TRUE(sounds[0].loop);
    EXPECT_FLOAT_EQ(sounds[0].volume, 0.5f);
    EXPECT_TRUE(sounds[0].streamed);
    EXPECT_FLOAT_EQ(sounds[0].length, 3.5f);
}

// One row per bad entry: what the reader keeps of it.
TEST(SoundDescription, BadEntries) {
    struct SCase {
        const char* xml;
        size_t kept;
        int group;
        float volume;
        float length;
    };
    // An entry without a name or a file is dropped. Other faults keep the entry and mend the
    // field: groups 7 and -1 become 0, volume 4 becomes 1 and -1 becomes 0, a volume that is not a
    // number becomes 1, and a negative or infinite length becomes 0. Of two names that differ in
    // case alone, the first entry stays.
    const SCase cases[] = {
        {"<Sounds><Sound File='a.wav'/></Sounds>", 0, 0, 0, 0},
        {"<Sounds><Sound Name='A'/></Sounds>", 0, 0, 0, 0},
        {"<Sounds><Sound Name='A' File='a.wav' Group='7'/></Sounds>", 1, 0, 1.0f, 0},
        {"<Sounds><Sound Name='A' File='a.wav' Group='-1'/></Sounds>", 1, 0, 1.0f, 0},
        {"<Sounds><Sound Name='A' File='a.wav' Volume='4'/></Sounds>", 1, 0, 1.0f, 0},
        {"<Sounds><Sound Name='A' File='a.wav' Volume='-1' Length='-2'/></Sounds>", 1, 0, 0, 0},
        {"<Sounds><Sound Name='A' File='a.wav' Volume='nan' Length='inf'/></Sounds>", 1, 0, 1.0f,
         0},
        {"<Sounds><Sound Name='A' File='a.wav'/><Sound Name='a' File='b.wav'/></Sounds>", 1, 0,
         1.0f, 0},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.xml);
        auto sounds = Read(c.xml);
        // Must be an assert, since the lines below index the first entry.
        ASSERT_EQ(sounds.size(), c.kept);
        if (c.kept != 0) {
            EXPECT_EQ(sounds[0].group, c.group);
            EXPECT_FLOAT_EQ(sounds[0].volume, c.volume);
            EXPECT_FLOAT_EQ(sounds[0].length, c.length);
            EXPECT_EQ(sounds[0].file, L"DataLoc\\Sounds\\a.wav");
        }
    }
}

TEST(SoundDescription, WithoutRootFails) {
    bool ok = true;
    EXPECT_TRUE(Read("<Other/>", &ok).empty());
    EXPECT_FALSE(ok);
}

TEST(SoundDescription, AbsoluteFilesKeepTheirPath) {
    // The doubled backslashes are C escapes: the attribute starts with a single one, which is
    // enough for the folder prefix to be left off.
    auto sounds = Read("<Sounds><Sound Name='A' File='\\music\\a.ogg'/></Sounds>");
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_EQ(sounds[0].file, L"\\music\\a.ogg");
}

}  // namespace
