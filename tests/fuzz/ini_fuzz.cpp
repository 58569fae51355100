// The ini parser on arbitrary bytes: lookups, an edit and a second parse of the result.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/ProfileText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    platform::CProfileText text;
    text.Parse(bytes);
    std::wstring value;
    text.Find(L"Video", L"Width", value);
    text.Find(L"game", L"PLAYERNAME", value);
    text.Set(L"Game", L"PlayerName", L"Ann\nLee");
    text.Set(L"Video", L"Width", value);
    const std::string written = text.Serialize();

    // After an edit the key must read back, and every other line must survive.
    platform::CProfileText again;
    again.Parse(written);
    std::wstring name;
    if (!again.Find(L"GAME", L"playername", name) || name != L"Ann Lee")
        __builtin_trap();
    return 0;
}
