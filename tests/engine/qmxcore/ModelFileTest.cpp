/*
 * Feeds small glTF documents, built as JSON text, to ParseModelFile and checks what comes out.
 * SPieces holds the parts that vary, Document joins them into one text, and Parse runs it with a
 * file reader that finds nothing. The unchanged pieces must give one node with its triangle; the
 * malformed texts must be refused with a message and leave no nodes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qmxcore/ModelFile.h"

namespace {

// One triangle: node "Tri" moved to (1, 2, 3), positions (0,0,0) (1,0,0) (0,0,1), indices
// 0 1 2, in an embedded 44-byte buffer. Each bad case below changes one piece of it.
const char* const kBuffer = "AAAAAAAAAAAAAAAAAACAPwAAAAAAAAAAAAAAAAAAAAAAAIA/AAABAAIAAAA=";
// For the case of an index past the last vertex: with three positions only 0, 1 and 2 are valid.
const char* const kBufferIndexSeven =
    "AAAAAAAAAAAAAAAAAACAPwAAAAAAAAAAAAAAAAAAAAAAAIA/AAABAAcAAAA=";

// Each field is raw JSON put into the document unescaped, so a string value brings its own quotes.
// The defaults together form a valid file.
struct SPieces {
    std::string buffer = std::string("\"data:application/octet-stream;base64,") + kBuffer + "\"";
    // Positions take 3 * 3 * 4 = 36 bytes and the indices 3 * 2 = 6; two spare bytes make 44.
    std::string byteLength = "44";
    std::string positionCount = "3";
    std::string positionType = "\"VEC3\"";
    std::string positionView = "{\"buffer\":0,\"byteOffset\":0,\"byteLength\":36}";
    std::string indexComponent = "5123";
    std::string mode = "4";
    std::string translation = "[1,2,3]";
    std::string children = "[]";
    // Lands inside the position accessor right after its type, so a value must start with a comma.
    std::string extraAccessor = "";
};

std::string Document(const SPieces& p) {
    return std::string(
               "{\"asset\":{\"version\":\"2.0\"},\"scene\":0,\"scenes\":[{\"nodes\":[0]}],") +
           "\"nodes\":[{\"name\":\"Tri\",\"mesh\":0,\"translation\":" + p.translation +
           ",\"children\":" + p.children + "}]," +
           "\"meshes\":[{\"primitives\":[{\"attributes\":{\"POSITION\":0},\"indices\":1,"
           "\"mode\":" +
           p.mode + "}]}]," +
           "\"accessors\":[{\"bufferView\":0,\"componentType\":5126,\"count\":" + p.positionCount +
           ",\"type\":" + p.positionType + p.extraAccessor +
           "},{\"bufferView\":1,\"componentType\":" + p.indexComponent +
           ",\"count\":3,\"type\":\"SCALAR\"}]," + "\"bufferViews\":[" + p.positionView +
           ",{\"buffer\":0,\"byteOffset\":36,\"byteLength\":6}]," +
           "\"buffers\":[{\"byteLength\":" + p.byteLength + ",\"uri\":" + p.buffer + "}]}";
}

bool Parse(const std::string& text, qmxcore::SModelFile& model, std::string& error) {
    // Every outside file is reported as missing, so only embedded buffers can load; the
    // missing.bin case relies on this.
    const auto noFiles = [](const std::string&, std::vector<uint8_t>&) { return false; };
    return qmxcore::ParseModelFile(reinterpret_cast<const uint8_t*>(text.data()), text.size(),
                                   noFiles, model, error);
}

TEST(ModelFileTest, TheBaseDocumentParses) {
    qmxcore::SModelFile model;
    std::string error;
    ASSERT_TRUE(Parse(Document({}), model, error)) << error;
    ASSERT_EQ(model.nodes.size(), 1u);
    // The node is named Tri: Find ignores case.
    ASSERT_NE(model.Find(L"TRI"), nullptr);
    EXPECT_EQ(model.nodes[0].transform.GetTranslation(), (qmxmath::Vec3{1, 2, 3}));
    ASSERT_EQ(model.nodes[0].parts.size(), 1u);
    EXPECT_EQ(model.nodes[0].parts[0].indices, (std::vector<uint32_t>{0, 1, 2}));
    // The largest value on each axis of the three positions, without the node's translation: the
    // box is in the node's own space.
    EXPECT_EQ(model.nodes[0].box.max, (qmxmath::Vec3{1, 0, 1}));
}

TEST(ModelFileTest, MalformedFilesFailWithAMessage) {
    struct SCase {
        const char* what;
        std::string text;
    };
    // Starts from fresh default pieces each time, so one case's change cannot leak into another.
    auto with = [](auto change) {
        SPieces p;
        change(p);
        return Document(p);
    };
    // The numbers just break a limit: a view at 40 with 36 bytes ends at 76 of 44, four positions
    // need 48 of 36 bytes, and 1e39 is too large for a float. The huge count times 12 bytes does
    // not fit in 32 bits.
    const SCase cases[] = {
        {"empty", ""},
        {"not JSON", "{\"asset\":"},
        {"binary header cut short", "glTF\x02\x00\x00\x00"},
        {"buffer file missing", with([](SPieces& p) { p.buffer = "\"missing.bin\""; })},
        {"buffer shorter than declared", with([](SPieces& p) { p.byteLength = "4000"; })},
        {"view past the buffer", with([](SPieces& p) {
             p.positionView = "{\"buffer\":0,\"byteOffset\":40,\"byteLength\":36}";
         })},
        {"view of a missing buffer",
         with([](SPieces& p) { p.positionView = "{\"buffer\":5,\"byteLength\":36}"; })},
        {"accessor past its view", with([](SPieces& p) { p.positionCount = "4"; })},
        {"huge accessor", with([](SPieces& p) { p.positionCount = "4000000000"; })},
        {"index past the last vertex", with([](SPieces& p) {
             p.buffer =
                 std::string("\"data:application/octet-stream;base64,") + kBufferIndexSeven + "\"";
         })},
        {"signed indices", with([](SPieces& p) { p.indexComponent = "5122"; })},
        {"positions of two components", with([](SPieces& p) { p.positionType = "\"VEC2\""; })},
        {"sparse accessor", with([](SPieces& p) {
             p.extraAccessor =
                 ",\"sparse\":{\"count\":1,\"indices\":{\"bufferView\":1,"
                 "\"componentType\":5123},\"values\":{\"bufferView\":0}}";
         })},
        {"lines", with([](SPieces& p) { p.mode = "1"; })},
        {"node that is its own child", with([](SPieces& p) { p.children = "[0]"; })},
        {"child out of range", with([](SPieces& p) { p.children = "[7]"; })},
        {"transform not finite", with([](SPieces& p) { p.translation = "[1e39,0,0]"; })},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        qmxcore::SModelFile model;
        std::string error;
        EXPECT_FALSE(Parse(c.text, model, error));
        EXPECT_FALSE(error.empty());
        // A late failure, such as a bad child index, must not leave a half-read model behind.
        EXPECT_TRUE(model.nodes.empty());
    }
}

}  // namespace
