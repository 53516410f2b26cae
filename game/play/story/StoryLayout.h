#pragma once

#include <cstdint>

// The screen the story screens lay their envelope out on, and how far the
// opened flap stands above the envelope's body.
inline constexpr int32_t kStoryScreenWidth = 800;
inline constexpr int32_t kStoryScreenHeight = 600;
inline constexpr int32_t kStoryFlapAbove = 202;
