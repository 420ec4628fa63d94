#pragma once

#include <cstdint>

// Deterministic value noise from a seed. `periodic` noise repeats every `period` grid cells
// in both coordinates, so textures laid on the isometric tile lattice meet without seams.
class Noise {
public:
    explicit Noise(std::uint32_t seed) : seed_(seed) {}

    // A hash of integers in [0, 1).
    double hash(int x, int y, int salt = 0) const;

    // Smooth noise in [0, 1) at (x, y) in grid units, repeating every `period` cells.
    double periodic(double x, double y, int period, int salt = 0) const;

    // Sum of octaves of periodic noise (periods period, 2*period, ...) scaled to [0, 1).
    double fractal(double x, double y, int period, int octaves, int salt = 0) const;

    std::uint32_t seed() const { return seed_; }

private:
    std::uint32_t seed_;
};
