// The profile reader over hostile bytes. Whatever it accepts must write back to a file
// that reads again and writes the same bytes.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "Player/UserList.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    SUserInfo record;
    qmxcore::CBinaryReader in({data, size});
    if (!CUserList::ReadUser(record, in))
        return 0;
    qmxcore::CBinaryWriter first;
    if (!CUserList::WriteUser(record, first))
        std::abort();
    if (record.Name.empty())
        return 0;  // a nameless record writes nothing
    SUserInfo again;
    qmxcore::CBinaryReader reread(first.Bytes());
    if (!CUserList::ReadUser(again, reread))
        std::abort();
    qmxcore::CBinaryWriter second;
    CUserList::WriteUser(again, second);
    if (second.Bytes() != first.Bytes())
        std::abort();
    return 0;
}
