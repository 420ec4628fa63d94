/*
 * Deterministic value noise keyed by a seed. hash turns an integer lattice point and a salt into a
 * value in [0, 1). periodic blends the four surrounding lattice values with a smoothstep, wrapping
 * lattice coordinates so the pattern tiles every period cells. fractal averages several octaves of
 * periodic.
 */
#include "tools/datagen/Noise.h"

#include <cmath>

namespace {

std::uint32_t mix(std::uint32_t h) {
    h ^= h >> 16;
    h *= 0x7feb352dU;
    h ^= h >> 15;
    h *= 0x846ca68bU;
    h ^= h >> 16;
    return h;
}

// Non-negative remainder: wrap(-1, 512) = 511, so negative coordinates tile like positive ones.
int wrap(int value, int period) {
    const int r = value % period;
    return r < 0 ? r + period : r;
}

// Smoothstep: maps 0 to 0 and 1 to 1 with zero slope at both ends, which hides the lattice lines.
double smooth(double t) {
    return t * t * (3.0 - 2.0 * t);
}

} // namespace

double Noise::hash(int x, int y, int salt) const {
    std::uint32_t h = seed_ * 0x9E3779B1U;
    h = mix(h ^ static_cast<std::uint32_t>(x) * 0x85EBCA77U);
    h = mix(h ^ static_cast<std::uint32_t>(y) * 0xC2B2AE3DU);
    h = mix(h ^ static_cast<std::uint32_t>(salt) * 0x27D4EB2FU);
    // The top 24 bits divided by 2^24 give a value in [0, 1).
    return (h >> 8) / 16777216.0;
}

double Noise::periodic(double x, double y, int period, int salt) const {
    const double fx = std::floor(x);
    const double fy = std::floor(y);
    const int x0 = static_cast<int>(fx);
    const int y0 = static_cast<int>(fy);
    const double tx = smooth(x - fx);
    const double ty = smooth(y - fy);
    auto at = [&](int gx, int gy) { return hash(wrap(gx, period), wrap(gy, period), salt); };
    const double top = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * tx;
    const double bottom = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * tx;
    return top + (bottom - top) * ty;
}

double Noise::fractal(double x, double y, int period, int octaves, int salt) const {
    double sum = 0.0;
    double weight = 1.0;
    double total = 0.0;
    double scale = 1.0;
    for (int o = 0; o < octaves; ++o) {
        // Each octave doubles the frequency and the period, so it tiles over the same span, and
        // halves the weight. Dividing by the total keeps the result in [0, 1); three octaves weigh
        // 1, 0.5 and 0.25 over a total of 1.75.
        sum += weight * periodic(x * scale, y * scale, period * static_cast<int>(scale), salt + o);
        total += weight;
        weight *= 0.5;
        scale *= 2.0;
    }
    return sum / total;
}
