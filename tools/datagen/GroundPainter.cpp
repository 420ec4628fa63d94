/*
 * Paints ground tiles as 96 by 48 diamonds. paintTile maps each pixel to lattice coordinates u and
 * v in [-0.5, 0.5] and asks a colour function for each pixel inside the diamond. Textures come
 * from surfaceColour, whose broad noise repeats across the tile. Bands and shores are drawn from
 * distance or signed fields around the centre, bent by a wobble that vanishes on the edges. banded
 * and shore emit bandOrder and shoreFields twice in order, so bandExits and shoreWaterCorners
 * recover a shape's layout by taking its number modulo those tables.
 */
#include "tools/datagen/GroundPainter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>

namespace {

using Ramp = DemoPalette::Ramp;
constexpr double half = 0.5;
constexpr int latticeCells = 24; // noise cells per tile period

// Lattice coordinates of a pixel: the tile diamond is the square [-0.5, 0.5]^2, u grows
// toward the SE edge and v toward the NE edge.
struct Lattice {
    double u, v;
};

Lattice latticeOf(int x, int y) {
    // Pixel centres are measured from the tile centre (48, 24) in tile widths and heights, so the
    // diamond is |dx| + |dy| <= 0.5; pixel (94, 24) gives u = 0.495 and lies inside, while (95,
    // 24) gives u = 0.505 and lies outside.
    const double dx = (x + 0.5 - 48.0) / 96.0, dy = (y + 0.5 - 24.0) / 48.0;
    return {dx + dy, dx - dy};
}

bool insideTile(int x, int y) {
    const Lattice l = latticeOf(x, y);
    return std::abs(l.u) <= half && std::abs(l.v) <= half;
}

// Seamless noise on the tile lattice.
double latticeNoise(const Noise& noise, const Lattice& l, int salt, int octaves = 3) {
    // u and v from -0.5 to 0.5 become 0 to 24, with 24 also passed as the period, so opposite
    // edges of the tile read the same noise.
    return noise.fractal((l.u + half) * latticeCells, (l.v + half) * latticeCells, latticeCells,
                         octaves, salt);
}

// The lattice point of each of the nine cells.
const std::array<Lattice, 9> cellPoints = {
    Lattice{0, 0},      Lattice{-0.5, 0.5}, Lattice{0, 0.5},     Lattice{0.5, 0.5}, Lattice{0.5, 0},
    Lattice{0.5, -0.5}, Lattice{0, -0.5},   Lattice{-0.5, -0.5}, Lattice{-0.5, 0}};

// Colour of a surface at a pixel.
std::uint8_t surfaceColour(const Noise& noise, GroundPainter::Surface surface, int x, int y,
                           const Lattice& l) {
    // broad varies smoothly and repeats with the tile, while fine is a separate hash for each
    // pixel.
    const double broad = latticeNoise(noise, l, 11);
    const double fine = noise.hash(x, y, 77);
    switch (surface) {
    case GroundPainter::Grass: {
        double b = 0.38 + (broad - 0.5) * 0.5 + (fine - 0.5) * 0.22;
        if (fine > 0.93)
            b += 0.18; // sunlit blades
        return DemoPalette::shadeOf(DemoPalette::Grass, b);
    }
    case GroundPainter::Scrub: {
        // Dry olive growth over sandy earth, with bare patches.
        const double dry = latticeNoise(noise, l, 21);
        // Where this second noise field is above 0.6, the scrub gives way to bare sand.
        if (dry > 0.6)
            return DemoPalette::shadeOf(DemoPalette::Sand,
                                        0.3 + (broad - 0.5) * 0.3 + (fine - 0.5) * 0.2);
        // Pixels whose hash is above 0.95 become gold flecks with their own, lower base
        // brightness.
        const Ramp ramp = fine > 0.95 ? DemoPalette::Gold : DemoPalette::Moss;
        return DemoPalette::shadeOf(ramp, (ramp == DemoPalette::Gold ? 0.35 : 0.42) +
                                              (broad - 0.5) * 0.4 + (fine - 0.5) * 0.14);
    }
    case GroundPainter::Stony: {
        // Pebbles use three times the lattice frequency with one octave; the mapped coordinates
        // then span -24 to 48, exactly three periods, so the pattern still meets at the edges.
        const double pebble = latticeNoise(noise, Lattice{l.u * 3, l.v * 3}, 31, 1);
        const Ramp ramp = pebble > 0.62 ? DemoPalette::Stone : DemoPalette::WarmStone;
        // Above the threshold the stone brightens with the noise; for example, pebble 0.82 adds
        // 0.3.
        const double shine = pebble > 0.62 ? (pebble - 0.62) * 1.5 : 0.0;
        return DemoPalette::shadeOf(ramp, 0.36 + shine + (broad - 0.5) * 0.3 + (fine - 0.5) * 0.15);
    }
    case GroundPainter::CaveFloor: {
        // Cracks are the thin contour where the noise crosses 0.5; within 0.015 of it the floor is
        // 0.12 darker.
        const double crack = std::abs(latticeNoise(noise, l, 41, 2) - 0.5);
        double b = 0.22 + (broad - 0.5) * 0.25 + (fine - 0.5) * 0.1;
        if (crack < 0.015)
            b -= 0.12;
        return DemoPalette::shadeOf(DemoPalette::Stone, b);
    }
    }
    // Reached only for a value outside Surface; it gives index 0, the transparent index.
    return 0;
}

ShapeArt blankTile(const char* label) {
    ShapeArt art;
    art.picture = Picture(GroundPainter::tileWidth, GroundPainter::tileHeight);
    art.label = label;
    return art;
}

// Paints the tile diamond with `colour(x, y, lattice)`.
template <class F> void paintTile(ShapeArt& art, F colour) {
    // Only pixels inside the diamond are set, so the corners keep what the new Picture holds.
    for (int y = 0; y < art.picture.height; ++y)
        for (int x = 0; x < art.picture.width; ++x)
            if (insideTile(x, y))
                art.picture.set(x, y, colour(x, y, latticeOf(x, y)));
}

// Distance in lattice units from l to the segment from the centre to the midpoint of each
// exit edge (bit 0 NE, 1 SE, 2 SW, 3 NW); a lone centre when no exit is set.
double bandDistance(const Lattice& l, int exits) {
    // These are the edge midpoints of the four exits in bit order: NE is +v, SE is +u, SW is -v
    // and NW is -u.
    static const Lattice ends[4] = {{0, 0.5}, {0.5, 0}, {0, -0.5}, {-0.5, 0}};
    // Starting from the distance to the centre gives a round spot when no exit is set.
    double best = std::hypot(l.u, l.v);
    for (int e = 0; e < 4; ++e) {
        if (!(exits & (1 << e)))
            continue;
        const Lattice& end = ends[e];
        // t projects l onto the arm, 0.25 being the squared arm length, and is clamped to the
        // segment: for l = (0.1, 0.3) and the NE arm, t = 0.6, the nearest point is (0, 0.3) and
        // the distance is 0.1.
        const double t = std::clamp((l.u * end.u + l.v * end.v) / 0.25, 0.0, 1.0);
        best = std::min(best, std::hypot(l.u - end.u * t, l.v - end.v * t));
    }
    return best;
}

// A gentle wobble that is zero on the tile's edges, so bands meet their neighbours.
double wobble(const Noise& noise, const Lattice& l, int salt) {
    // The product of cosines is 1 at the centre and 0 wherever |u| or |v| is 0.5, so the offset of
    // at most 0.04 either way dies out on every edge.
    const double fade = std::cos(l.u * M_PI) * std::cos(l.v * M_PI);
    return (latticeNoise(noise, l, salt, 2) - 0.5) * 0.08 * fade;
}

std::uint8_t waterColour(const Noise& noise, int x, int y, const Lattice& l, double depth,
                         bool cave) {
    // Ripples are stripes across u + v whose phase is bent by broad noise.
    const double ripple = std::sin((l.u + l.v) * 40.0 + latticeNoise(noise, l, 61) * 8.0);
    // Deeper water is darker, and cave water starts from a lower base.
    double b = (cave ? 0.25 : 0.42) - depth * 0.2 + ripple * 0.05;
    if (noise.hash(x, y, 67) > 0.985)
        b += 0.35; // glints
    return DemoPalette::shadeOf(DemoPalette::Water, b);
}

// Water where the signed distance is below 0: a whole tile, four sides, four outer and
// four inner corners.
using Field = double (*)(const Lattice&);
// Index 0 is all water. Indices 1 to 4 put water on the half where u > 0, u < 0, v > 0 or v < 0.
// Indices 5 to 8 use max, so water needs both signs and fills one quarter; indices 9 to 12 use min
// and fill three quarters.
const Field shoreFields[] = {
    [](const Lattice&) { return -1.0; },
    [](const Lattice& l) { return -l.u; },
    [](const Lattice& l) { return l.u; },
    [](const Lattice& l) { return -l.v; },
    [](const Lattice& l) { return l.v; },
    [](const Lattice& l) { return std::max(-l.u, -l.v); },
    [](const Lattice& l) { return std::max(l.u, -l.v); },
    [](const Lattice& l) { return std::max(l.u, l.v); },
    [](const Lattice& l) { return std::max(-l.u, l.v); },
    [](const Lattice& l) { return std::min(-l.u, -l.v); },
    [](const Lattice& l) { return std::min(l.u, -l.v); },
    [](const Lattice& l) { return std::min(l.u, l.v); },
    [](const Lattice& l) { return std::min(-l.u, l.v); },
};

// Straight pieces in both diagonals first, then the other combinations.
const int bandOrder[] = {5, 10, 15, 3, 6, 12, 9, 7, 11, 13, 14, 1, 2, 4, 8};

} // namespace

std::array<bool, 4> GroundPainter::shoreWaterCorners(int shape) {
    static const Lattice corners[4] = {{-half, half}, {half, half}, {half, -half}, {-half, -half}};
    // Shapes 13..25 repeat 0..12 in the second texture, hence the modulo; for shape 5 only the
    // east corner (0.5, 0.5) lies below zero, and for shape 9 every corner except west does.
    const Field field = shoreFields[shape % std::size(shoreFields)];
    std::array<bool, 4> water{};
    for (int k = 0; k < 4; ++k)
        water[k] = field(corners[k]) < 0.0;
    return water;
}

int GroundPainter::bandExits(int shape) {
    // banded() emits bandOrder twice in order, so shape s has the exits bandOrder[s % 15]. All
    // fifteen non-zero masks appear: straight pieces 5 and 10, crossroads 15, bends, three-way
    // pieces, and the single-exit ends 1, 2, 4 and 8.
    return bandOrder[shape % std::size(bandOrder)];
}

std::vector<ShapeArt> GroundPainter::ground(const Noise& noise, Surface surface) {
    std::vector<ShapeArt> shapes;
    const int count = 32;
    for (int i = 0; i < count; ++i) {
        ShapeArt art = blankTile("ground");
        const int salt = 100 + i;
        // Shapes 12..15 are plain, the start-up ground among them; others carry features.
        const bool plain = i >= 12 && i < 16;
        const int feature = plain ? -1 : i % 4;
        paintTile(art, [&](int x, int y, const Lattice& l) -> std::uint8_t {
            std::uint8_t c = surfaceColour(noise, surface, x, y, l);
            if (feature < 0)
                return c;
            // Features stay away from the edges so tiles still meet seamlessly.
            const double inner = 1.0 - 2.0 * std::max(std::abs(l.u), std::abs(l.v));
            const double n = latticeNoise(noise, l, salt, 2);
            switch (feature) {
            case 0: // a patch of bare earth
                if (n + inner * 0.35 > 0.78)
                    return DemoPalette::shadeOf(
                        surface == CaveFloor ? DemoPalette::Stone : DemoPalette::Dirt,
                        0.4 + (noise.hash(x, y, 5) - 0.5) * 0.2 + (n - 0.78) * 0.8);
                break;
            case 1: // tufts and pebbles
                // Hashing x / 3 and y / 2 makes each tuft a block of 3 by 2 pixels.
                if (inner > 0.1 && noise.hash(x / 3, y / 2, salt) > 0.93)
                    return DemoPalette::shadeOf(surface == Grass ? DemoPalette::Foliage
                                                                 : DemoPalette::WarmStone,
                                                0.55 + noise.hash(x, y, 9) * 0.3);
                break;
            case 2: // flowers or glittering stones
                if (inner > 0.05 && noise.hash(x / 2, y / 2, salt) > 0.965) {
                    static const Ramp blooms[] = {DemoPalette::Gold, DemoPalette::Crimson,
                                                  DemoPalette::Violet, DemoPalette::Grey};
                    return DemoPalette::shadeOf(blooms[(x / 2 + y) % 4], 0.85);
                }
                break;
            default: // darker, lusher hollows
                if (n + inner * 0.3 > 0.7)
                    return DemoPalette::darker(c, 2);
                break;
            }
            return c;
        });
        shapes.push_back(std::move(art));
    }
    return shapes;
}

std::vector<ShapeArt> GroundPainter::banded(const Noise& noise, Surface surface, Band band) {
    std::vector<ShapeArt> shapes;
    const bool water = band == Stream || band == CaveStream;
    // Half-widths are in lattice units, and rim adds a verge or bank beyond them.
    const double width = band == Trail ? 0.08 : band == Road ? 0.19 : 0.14;
    const double rim = band == Trail ? 0.03 : 0.05;
    for (int round = 0; round < 2; ++round)
        for (int exits : bandOrder) {
            ShapeArt art = blankTile(water ? "stream" : "road");
            // The second round shifts the salt by 20, so its wobble differs from the first round's
            // for the same exits.
            const int salt = 300 + exits + round * 20;
            paintTile(art, [&](int x, int y, const Lattice& l) -> std::uint8_t {
                // The wobble is added to the distance rather than the position, and it is zero on
                // the edges, so each exit still meets its neighbour at full width.
                const double d = bandDistance(l, exits) + wobble(noise, l, salt);
                std::uint8_t c = surfaceColour(noise, surface, x, y, l);
                if (d > width + rim)
                    return c;
                if (water) {
                    if (d > width)
                        return DemoPalette::shadeOf(surface == CaveFloor ? DemoPalette::Stone
                                                                         : DemoPalette::Sand,
                                                    0.35 + noise.hash(x, y, 3) * 0.2);
                    // depth runs from 1 on the centre line to 0 at the bank, so the middle of the
                    // stream is darkest.
                    return waterColour(noise, x, y, l, 1.0 - d / width, band == CaveStream);
                }
                if (d > width)
                    return DemoPalette::darker(c, 3); // worn verge
                // With the road width of 0.19, the ruts lie at distance 0.1045 from the centre
                // line, one on each side, each about 0.024 wide.
                const double rut = std::abs(d - width * 0.55);
                double b = 0.45 + (latticeNoise(noise, l, 91) - 0.5) * 0.25 +
                           (noise.hash(x, y, 93) - 0.5) * 0.16;
                if (band == Road && rut < 0.012)
                    b -= 0.14;
                return DemoPalette::shadeOf(DemoPalette::Dirt, b);
            });
            // Blocking is tested on the unwobbled distance at the nine cellPoints, whose index is
            // cast directly to MapCodes::Cell; exits 5 blocks the centre and the NE and SW
            // midpoints, while the other six points lie 0.5 away.
            if (water)
                for (int cell = 0; cell < 9; ++cell)
                    if (bandDistance(cellPoints[cell], exits) < width)
                        art.codes.block(static_cast<MapCodes::Cell>(cell));
            shapes.push_back(std::move(art));
        }
    return shapes;
}

std::vector<ShapeArt> GroundPainter::shore(const Noise& noise, Surface surface) {
    // The shore shapes in two textures.
    std::vector<ShapeArt> shapes;
    for (int round = 0; round < 2; ++round)
        for (Field field : shoreFields) {
            ShapeArt art = blankTile("shore");
            const int salt = 500 + round;
            paintTile(art, [&](int x, int y, const Lattice& l) -> std::uint8_t {
                const double d = field(l) + wobble(noise, l, salt);
                // Below -0.03 the pixel is water, reaching full depth at d = -0.33; the next 0.09
                // is a sand beach that brightens toward the water.
                if (d < -0.03)
                    return waterColour(noise, x, y, l, std::min(1.0, -d * 3.0),
                                       surface == CaveFloor);
                if (d < 0.06)
                    return DemoPalette::shadeOf(DemoPalette::Sand,
                                                0.5 + (noise.hash(x, y, 7) - 0.5) * 0.2 - d);
                return surfaceColour(noise, surface, x, y, l);
            });
            // For shape 1 (-u), only the three cells with u = 0.5 block; the centre gives -0.0,
            // which is not below zero.
            for (int cell = 0; cell < 9; ++cell)
                if (field(cellPoints[cell]) < 0.0)
                    art.codes.block(static_cast<MapCodes::Cell>(cell));
            shapes.push_back(std::move(art));
        }
    return shapes;
}

std::vector<ShapeArt> GroundPainter::floor(const Noise& noise, Pattern pattern, Ramp main,
                                           Ramp accent) {
    std::vector<ShapeArt> shapes;
    for (int i = 0; i < 24; ++i) {
        ShapeArt art = blankTile("floor");
        // divisions cycles 2, 3, 4, swap flips every three tiles, and worn covers tiles 12 to 23,
        // so the 24 tiles hold each combination twice.
        const int divisions = 2 + (i % 3); // tiles per edge
        const bool swap = (i / 3) % 2 == 1;
        const Ramp a = swap ? accent : main, b = swap ? main : accent;
        const bool worn = i >= 12;
        paintTile(art, [&](int x, int y, const Lattice& l) -> std::uint8_t {
            const double su = (l.u + half) * divisions, sv = (l.v + half) * divisions;
            // For divisions 3 and l.u = 0.1, su is 1.8, so iu is 1 and fu is 0.8; grout is then
            // the distance to the nearest cell edge in cell units.
            const int iu = static_cast<int>(su), iv = static_cast<int>(sv);
            const double fu = su - iu, fv = sv - iv;
            const double grout = std::min({fu, fv, 1.0 - fu, 1.0 - fv});
            double b0 = 0.55 + (noise.hash(x, y, 13) - 0.5) * 0.1;
            if (worn)
                b0 += (latticeNoise(noise, l, 17) - 0.5) * 0.3;
            Ramp ramp = a;
            double groutWidth = 0.06;
            switch (pattern) {
            case Checker:
                ramp = (iu + iv) % 2 ? a : b;
                break;
            case Bricks: {
                // Bricks use two rows per division with odd rows shifted half a brick. Mortar
                // within 0.07 of a brick edge is drawn at 0.25, and each brick gets its own
                // brightness. Only ramp a is used, and the case returns before the shared grout.
                const double sv2 = sv * 2.0;
                const int row = static_cast<int>(sv2);
                const double shifted = su + (row % 2) * 0.5;
                const double bu = shifted - std::floor(shifted), bv = sv2 - row;
                return DemoPalette::shadeOf(a, std::min({bu, 1 - bu, bv, 1 - bv}) < 0.07
                                                   ? 0.25
                                                   : b0 + (noise.hash(int(shifted), row, 5) - 0.5) *
                                                              0.2);
            }
            case Flagstones:
                // Each stone gets its own brightness and a wider grout.
                b0 += (noise.hash(iu, iv, 23) - 0.5) * 0.3;
                groutWidth = 0.08;
                break;
            case Mosaic: {
                const double cu = fu - 0.5, cv = fv - 0.5;
                // r is the diamond distance from the cell centre: below 0.3 the inset uses ramp b,
                // and below 0.12 it turns gold.
                const double r = std::abs(cu) + std::abs(cv);
                ramp = r < 0.3 ? b : a;
                if (r < 0.12)
                    ramp = DemoPalette::Gold;
                break;
            }
            case Scales: {
                const double cu = fu - 0.5, cv = fv;
                // The disc is centred on the middle of the cell's fv = 0 edge with a radius of
                // about 0.55, and brightness falls as fv grows.
                ramp = (cu * cu + cv * cv < 0.3) ? b : a;
                b0 += (0.5 - fv) * 0.2;
                break;
            }
            case Planks: {
                const double sv3 = sv * 3.0;
                const double pv = sv3 - std::floor(sv3);
                // There are three planks per division along v, with a dark seam where pv < 0.08.
                // The grain is a sine along u whose phase is hashed per plank, and odd-numbered
                // tiles are 0.05 darker.
                const double grain = std::sin(su * 30.0 + noise.hash(int(sv3), 0, 3) * 6.0);
                return DemoPalette::shadeOf(a, (pv < 0.08 ? 0.2 : b0 - 0.05 + grain * 0.05) -
                                                   (i % 2) * 0.05);
            }
            }
            // Only Checker, Flagstones, Mosaic and Scales reach this point; Bricks and Planks
            // return earlier.
            if (grout < groutWidth)
                return DemoPalette::shadeOf(DemoPalette::Grey, 0.3);
            return DemoPalette::shadeOf(ramp, b0 + (0.5 - fv) * 0.06);
        });
        shapes.push_back(std::move(art));
    }
    return shapes;
}

std::vector<ShapeArt> GroundPainter::impassable(const Noise& noise) {
    std::vector<ShapeArt> shapes;
    for (int i = 0; i < 16; ++i) {
        ShapeArt art = blankTile("impassable");
        paintTile(art, [&](int x, int y, const Lattice& l) -> std::uint8_t {
            const double n = latticeNoise(noise, l, 700 + i);
            // Even tiles are near-black grey chasms and odd tiles are dense dark foliage; both
            // block every cell.
            const bool chasm = i % 2 == 0;
            return chasm ? DemoPalette::shadeOf(DemoPalette::Grey,
                                                0.08 + n * 0.12 + noise.hash(x, y, 1) * 0.04)
                         : DemoPalette::shadeOf(DemoPalette::Foliage,
                                                0.15 + n * 0.35 + noise.hash(x, y, 2) * 0.1);
        });
        art.codes.blockAll();
        shapes.push_back(std::move(art));
    }
    return shapes;
}
