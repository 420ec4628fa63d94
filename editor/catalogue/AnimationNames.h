#pragma once

#include <string>

// The 159 character and monster animation names, printed at start-up beside the shape
// table of each animation's first frames (animation i uses character tables 6i..6i+5).
class AnimationNames {
public:
    static constexpr int count = 159;
    static constexpr int tablesPerAnimation = 6;

    // "ANIM_M_KNIGHT" for 0, "ANIM_M_PALADIN_SW" for 11, ...; "" outside 0..158.
    static std::string name(int index);

    // The shape table of animation `index`'s first frames (287 + 6 * index).
    static int firstTableOf(int index);
};
