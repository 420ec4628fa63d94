#pragma once

#include <cstdint>

// The program's random numbers: an R250 shift-register generator (250 words, taps 0 and
// 103) filled from a small 15-bit linear congruential source, the C run-time generator
// of the original platform, so that the words are the same on every system.
class NYM_Random {
public:
    static constexpr int wordCount = 250;
    static constexpr int secondTap = 103;

    // The first instance fills the state, seeded with the time of day.
    NYM_Random();
    ~NYM_Random();

    // A value in [min(lo, hi), max(lo, hi)]; reseeds from the tick count on every call.
    static std::uint32_t random(std::uint32_t lo, std::uint32_t hi);
    // The next word of the R250 generator.
    static std::uint32_t next();
    // Seeds the 15-bit source and refills the R250 state from it.
    static void fill(std::uint32_t seed);

    // The 15-bit source (0..32767) and its seed.
    static void crtSrand(std::uint32_t seed);
    static int crtRand();

    static int objectCount;

private:
    static std::uint32_t words[wordCount];
    static int i;
    static int j;
    static bool filled;
    static std::uint32_t crtState;
    static std::uint32_t reseedCount;
};
