// Drives CBinaryReader through every kind of read, steered by the input itself: each step
// reads an op byte (and a size byte where the op needs one) and then performs the op.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "qmxcore/BinaryStream.h"

namespace {

void Check(bool condition) {
    if (!condition)
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    qmxcore::CBinaryReader reader({data, size});
    uint8_t op = 0;
    while (reader.ReadBytes(&op, 1)) {
        uint8_t arg = 0;
        int32_t i = 0;
        uint32_t u = 0;
        float f = 0;
        uint8_t buffer[32];
        std::wstring text;
        switch (op % 8) {
            case 0:
                reader.ReadInt32(i);
                break;
            case 1:
                reader.ReadUInt32(u);
                break;
            case 2:
                reader.ReadFloat(f);
                break;
            case 3:
                if (reader.ReadBytes(&arg, 1))
                    reader.ReadBytes(buffer, arg % sizeof buffer);
                break;
            case 4:
                if (reader.ReadBytes(&arg, 1))
                    reader.Skip(arg);
                break;
            case 5:
                if (reader.ReadBytes(&arg, 1) && reader.ReadFixedText(text, arg)) {
                    // What was read always fits back into the same field.
                    qmxcore::CBinaryWriter writer;
                    Check(writer.WriteFixedText(text, arg));
                    Check(writer.Size() == arg);
                }
                break;
            case 6: {
                // A name reads the same line alike, whichever road its length takes.
                qmxcore::CBinaryReader nameReader = reader;
                qmxcore::CSmallWString name;
                const bool nameRead = nameReader.ReadLine(name);
                if (reader.ReadLine(text)) {
                    qmxcore::CBinaryWriter writer;
                    Check(writer.WriteLine(text));
                }
                Check(nameRead == !reader.Failed());
                Check(!nameRead || (name == text && nameReader.Position() == reader.Position()));
                break;
            }
            case 7:
                if (reader.ReadBytes(&arg, 1) && reader.ReadCount(i, arg % 16)) {
                    Check(i >= 0);
                    // The count was checked against the bytes left: this loop is bounded.
                    for (int32_t k = 0; k < i; ++k)
                        Check(reader.Skip(arg % 16));
                }
                break;
        }
        Check(reader.Position() <= size);
        if (reader.Failed()) {
            Check(reader.Remaining() == 0);
            Check(!reader.ReadInt32(i));
            break;
        }
    }
    return 0;
}
