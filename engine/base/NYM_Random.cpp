#include "engine/base/NYM_Random.h"

#include "engine/base/NYM_TimeVal.h"

#include <ctime>

int NYM_Random::objectCount = 0;
std::uint32_t NYM_Random::words[NYM_Random::wordCount] = {};
int NYM_Random::i = 0;
int NYM_Random::j = NYM_Random::secondTap;
bool NYM_Random::filled = false;
std::uint32_t NYM_Random::crtState = 1;
std::uint32_t NYM_Random::reseedCount = 0;

namespace {
// The classic C run-time generator: 15-bit results from a 32-bit linear congruence.
constexpr std::uint32_t crtMultiplier = 214013;
constexpr std::uint32_t crtIncrement = 2531011;
constexpr int crtShift = 16;
constexpr std::uint32_t crtMask = 0x7FFF;

constexpr int independentWords = 32;
constexpr int independentStride = 7;
constexpr int independentOffset = 3;
constexpr int highPartShift = 15;
constexpr int lowBitsShift = 2;
constexpr std::uint32_t lowBitsMask = 3;

// Mixed into the tick so that reseeds within one millisecond still draw different values.
constexpr std::uint32_t reseedSpread = 0x9E3779B9u;
} // namespace

// The program-wide instance: fills the state once at start-up.
static NYM_Random programRandom;

NYM_Random::NYM_Random() {
    if (!filled)
        fill(static_cast<std::uint32_t>(std::time(nullptr)));
    ++objectCount;
}

NYM_Random::~NYM_Random() {
    --objectCount;
}

void NYM_Random::crtSrand(std::uint32_t seed) {
    crtState = seed;
}

int NYM_Random::crtRand() {
    crtState = crtState * crtMultiplier + crtIncrement;
    return static_cast<int>((crtState >> crtShift) & crtMask);
}

void NYM_Random::fill(std::uint32_t seed) {
    crtSrand(seed);
    for (int k = wordCount - 1; k >= 0; --k) {
        std::uint32_t a = static_cast<std::uint32_t>(crtRand());
        std::uint32_t b = static_cast<std::uint32_t>(crtRand());
        std::uint32_t c = static_cast<std::uint32_t>(crtRand());
        words[k] = (c & lowBitsMask) | ((a | (b << highPartShift)) << lowBitsShift);
    }
    // Force 32 words to be linearly independent: word 7k+3 gets its k highest bits
    // cleared and bit 31-k set.
    std::uint32_t keep = 0xFFFFFFFFu;
    std::uint32_t top = 0x80000000u;
    for (int k = 0; k < independentWords; ++k) {
        std::uint32_t& word = words[independentStride * k + independentOffset];
        word = (word & keep) | top;
        keep >>= 1;
        top >>= 1;
    }
    i = 0;
    j = secondTap;
    filled = true;
}

std::uint32_t NYM_Random::next() {
    if (!filled)
        fill(static_cast<std::uint32_t>(std::time(nullptr)));
    std::uint32_t word = words[i] ^ words[j];
    words[i] = word;
    i = (i + 1) % wordCount;
    j = (j + 1) % wordCount;
    return word;
}

std::uint32_t NYM_Random::random(std::uint32_t lo, std::uint32_t hi) {
    std::uint32_t tick = static_cast<std::uint32_t>(NYM_TimeVal::getCurrent());
    fill(tick ^ (reseedCount++ * reseedSpread));
    if (lo == hi)
        return lo;
    std::uint32_t c = static_cast<std::uint32_t>(crtRand());
    bool ascending = static_cast<std::int32_t>(lo) < static_cast<std::int32_t>(hi);
    std::uint32_t base = ascending ? lo : hi;
    // Zero when the range covers all 2^32 values: then any offset is in range.
    std::uint32_t span = (ascending ? hi - lo : lo - hi) + 1;
    return base + (span ? c % span : c);
}
