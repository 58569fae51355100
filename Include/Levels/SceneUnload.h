#pragma once
#include <cstdint>

// UnLoad flags of a scene that is left.
inline constexpr uint32_t kUnloadLeft = 3;
