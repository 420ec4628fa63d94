/*
 * Checks NYM_Random: crtSrand and crtRand reproduce a fixed 15-bit sequence, fill seeds an R250
 * table from that source, next returns the table's words, and random maps draws into an inclusive
 * range given in either order. expectedWords rebuilds the seeded words step by step in the test
 * itself, so any change to the seeding or to the recurrence shows up as a mismatching word. The
 * last test freezes the tick source to show that draws differ even when the clock does not move.
 */
#include "engine/base/NYM_Random.h"
#include "engine/base/NYM_TimeVal.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Returns one value forever, so the tick never advances while the last test draws.
std::int32_t fixedTick() {
    return 123456;
}

// The R250 words after seeding, worked out the long way: the 750 draws of the 15-bit
// source, the table built back to front, the 32 independent words, then the recurrence
// x[n] = x[n-250] ^ x[n-147].
std::vector<std::uint32_t> expectedWords(std::uint32_t seed, int count) {
    // Mirrors the 15-bit source: each step advances the 32-bit state and keeps bits 16 to 30.
    std::vector<std::uint32_t> draws;
    std::uint32_t state = seed;
    for (int k = 0; k < 750; ++k) {
        state = state * 214013u + 2531011u;
        draws.push_back((state >> 16) % 32768u);
    }
    std::vector<std::uint32_t> x(250);
    // Three draws make one word, filling the table from slot 249 down: a gives the low 15 bits and
    // b the next 15, the sum is shifted left by two, and c supplies the bottom two bits.
    for (int slot = 249, d = 0; slot >= 0; --slot, d += 3) {
        std::uint64_t a = draws[d], b = draws[d + 1], c = draws[d + 2];
        x[slot] = static_cast<std::uint32_t>(((a + b * 32768u) * 4u + c % 4u) & 0xFFFFFFFFu);
    }
    // Word 7k + 3 gets bit 31 - k set and every bit above it cleared. For example k = 0 sets bit
    // 31 of word 3, and k = 1 clears bit 31 and sets bit 30 of word 10.
    for (int k = 0; k < 32; ++k) {
        std::uint32_t& w = x[7 * k + 3];
        for (int bit = 31; bit > 31 - k; --bit)
            w &= ~(1u << bit);
        w |= 1u << (31 - k);
    }
    for (int n = 250; n < 250 + count; ++n)
        x.push_back(x[n - 250] ^ x[n - 147]);
    // Only the generated words are returned; the 250 seed entries are dropped.
    return {x.begin() + 250, x.end()};
}

} // namespace

TEST(NYM_RandomTest, FifteenBitSourceMatchesTheClassicRunTimeSequence) {
    NYM_Random::crtSrand(1);
    const int expected[] = {41, 18467, 6334, 26500, 19169, 15724, 11478, 29358, 26962, 24464};
    for (int value : expected)
        EXPECT_EQ(NYM_Random::crtRand(), value);
}

TEST(NYM_RandomTest, WordsAfterAKnownSeed) {
    for (std::uint32_t seed : {1u, 20261213u}) {
        NYM_Random::fill(seed);
        // Past 250 words both taps have wrapped around the table.
        const std::vector<std::uint32_t> expected = expectedWords(seed, 600);
        for (size_t n = 0; n < expected.size(); ++n)
            ASSERT_EQ(NYM_Random::next(), expected[n]) << "seed " << seed << " word " << n;
    }
}

TEST(NYM_RandomTest, RangeCoversBothOrdersAndNeverDividesByZero) {
    NYM_Random instance;
    EXPECT_GE(NYM_Random::objectCount, 1);
    // When both bounds are equal the only possible result is that bound.
    EXPECT_EQ(NYM_Random::random(5, 5), 5u);

    struct Case {
        // The bounds go in as unsigned bit patterns and the result is cast back to signed, so the
        // range is judged in signed terms. The full-range cases span 2^32 values, which does not
        // fit in 32 bits, and random must still return a value.
        std::int32_t lo, hi, min, max;
    } cases[] = {
        {7, 3, 3, 7},
        {3, 7, 3, 7},
        {-5, 5, -5, 5},
        {INT32_MIN, INT32_MAX, INT32_MIN, INT32_MAX}, // the whole 32-bit range
        {INT32_MAX, INT32_MIN, INT32_MIN, INT32_MAX},
    };
    for (const Case& c : cases) {
        for (int draw = 0; draw < 50; ++draw) {
            auto value = static_cast<std::int32_t>(NYM_Random::random(
                static_cast<std::uint32_t>(c.lo), static_cast<std::uint32_t>(c.hi)));
            ASSERT_GE(value, c.min) << c.lo << ".." << c.hi;
            ASSERT_LE(value, c.max) << c.lo << ".." << c.hi;
        }
    }
}

TEST(NYM_RandomTest, CallsWithinOneTickStillVary) {
    // With the tick frozen, 200 draws over 100 values must hit more than 50 of them, so the result
    // cannot depend on the tick alone.
    NYM_TimeVal::setTickSource(&fixedTick);
    std::vector<bool> seen(100);
    for (int draw = 0; draw < 200; ++draw)
        seen[NYM_Random::random(0, 99)] = true;
    // Restores the tick source so later tests see a running clock.
    NYM_TimeVal::setTickSource(nullptr);
    int distinct = 0;
    for (bool s : seen)
        distinct += s;
    EXPECT_GT(distinct, 50);
}
