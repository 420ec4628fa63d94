/*
 * Paints the small isometric props with IsoCanvas and returns each family as a list of ShapeArt,
 * whose order is its shape numbering. Each public method loops over a fixed number of variants and
 * takes its art from NaturePainter::objectArt or builds a cell-sized picture itself. It derives
 * colour, form and animation frame from the loop index by division and modulo, paints, usually
 * calls outline(3), and may mark codes blocked before pushing the art. Changing a count or a
 * branch therefore shifts every later shape of that family.
 */
#include "tools/datagen/PropPainter.h"

#include "tools/datagen/NaturePainter.h"

#include <cmath>

namespace {

using Ramp = DemoPalette::Ramp;
using Point = IsoCanvas::Point;
// Frames per animation loop. Flag waves and fountain drops advance 1/15 of a cycle per frame, so
// the loop wraps without a jump. fountains() splits its indices with a literal 15, so the two must
// change together.
constexpr int framesPerBlock = 15;

// Ground line, 24 pixels above the bottom: a 120-high fountain picture stands on y = 96.
double footY(const Picture& p) {
    return p.height - 24.0;
}

// Flags take one colour per block; furniture picks one by i % 10.
const Ramp bannerColours[10] = {DemoPalette::Crimson, DemoPalette::Slate,  DemoPalette::Gold,
                                DemoPalette::Foliage, DemoPalette::Violet, DemoPalette::RoofRed,
                                DemoPalette::Water,   DemoPalette::Grey,   DemoPalette::Moss,
                                DemoPalette::Sand};

// A 3-pixel-wide shaft rising `height` from `base`, lit on its left half and shaded on its right,
// with a gold knob 2 pixels above its top.
void pole(IsoCanvas& c, double x, double base, double height) {
    c.fillRect(x - 1.5, base - height, x + 1.5, base, [&](int px, int py) {
        return c.shade(Material{DemoPalette::Wood, 0.35, 0.05, 2, 1}, px, py, px < x ? 0.15 : -0.1);
    });
    c.fillEllipse(x, base - height - 2, 3, 3, c.flat(Material{DemoPalette::Gold, 0.7, 0.05, 2, 1}));
}

// A basin with water, its spray at `frame` (or still when -1).
void fountain(IsoCanvas& c, int style, int frame) {
    // Stone alternates with style parity and the column height with style % 3, so styles 0 to 5
    // get columns of 26, 34, 42, 26, 34 and 42.
    const double cx = 48, fy = footY(c.picture());
    const Material stone{style % 2 ? DemoPalette::Stone : DemoPalette::WarmStone, 0.6, 0.08, 2,
                         50 + style};
    c.box(cx, fy, 40, 20, 12, stone, stone, stone);
    c.fillDiamond(cx, fy - 12, 34, 17, [&](int x, int y) {
        // The ripple advances 0.42 radians a frame, 6.3 over 15 frames, which is close to one full
        // turn, so the surface nearly loops. At frame -1 it is frozen at phase 0.
        const double ripple = std::sin((x + y * 2) * 0.5 + (frame < 0 ? 0 : frame * 0.42));
        return DemoPalette::shadeOf(DemoPalette::Water, 0.45 + ripple * 0.08);
    });
    c.box(cx, fy - 12, 5, 2.5, 26 + (style % 3) * 8, stone, stone, stone);
    // Top of the column, where the jets start: for style 2 it is 12 + 42 = 54 above the ground
    // line.
    const double spout = fy - 12 - 26 - (style % 3) * 8;
    if (frame < 0)
        return;
    // Water arcs falling from the spout, phase moving with the frame.
    for (int jet = 0; jet < 6; ++jet) {
        const double dir = (jet - 2.5) / 2.5;
        for (int d = 0; d < 10; ++d) {
            // Each drop's place t on its arc is its slot d/10 moved on by frame/15 and wrapped to
            // [0, 1), so drops slide down the arc and re-enter at the spout.
            const double t = std::fmod(d / 10.0 + frame / double(framesPerBlock), 1.0);
            const double x = cx + dir * 28 * t;
            // At t = 0.5 the drop is 1 below the spout (10 of lift against 11 of fall); at t = 1
            // it lands 22 below and 28 out.
            const double y = spout - 10 * std::sin(t * M_PI) + t * 22;
            c.fillEllipse(x, y, 1.6, 2.0, c.flat(Material{DemoPalette::Water, 0.85, 0.05, 1, 2}));
        }
    }
}

ShapeArt chest(const Noise& noise, int variant, double scale, int height) {
    ShapeArt art = NaturePainter::objectArt(height, "chest");
    art.picture = Picture(static_cast<int>(96 * scale), height);
    IsoCanvas c(art.picture, noise);
    const double cx = art.picture.width / 2.0, fy = art.picture.height - 24.0 * scale;
    const Material wood{DemoPalette::Wood, 0.45, 0.1, 2, 60 + variant};
    const Material gold{DemoPalette::Gold, 0.6, 0.1, 2, 61};
    c.box(cx, fy, 26 * scale, 13 * scale, 16 * scale, wood, wood, wood);
    c.box(cx, fy - 16 * scale, 26 * scale, 13 * scale, 6 * scale, wood, wood, gold);
    c.fillRect(cx - 2, fy - 14 * scale, cx + 2, fy - 6 * scale, c.flat(gold));
    c.outline(3);
    return art;
}

} // namespace

// Ten blocks of 15 frames give 150 animated shapes, then come 6 still poles, 156 in all. A tall
// set has a 110 pole in a 160-high picture, a short one a 64 pole in 110.
std::vector<ShapeArt> PropPainter::flags(const Noise& noise, bool tall) {
    std::vector<ShapeArt> shapes;
    const double height = tall ? 110 : 64;
    for (int block = 0; block < 10; ++block)
        for (int frame = 0; frame < framesPerBlock; ++frame) {
            ShapeArt art = NaturePainter::objectArt(tall ? 160 : 110, "flag");
            IsoCanvas c(art.picture, noise);
            const double base = footY(art.picture), x = 44;
            c.shadow(48, base + 2, 8, 3, 2);
            pole(c, x, base, height);
            const Material cloth{bannerColours[block], 0.55, 0.05, 2, 70 + block};
            const double phase = frame * 2.0 * M_PI / framesPerBlock;
            const double w = tall ? 40 : 30, h = tall ? 24 : 18;
            c.fillPolygon(
                [&] {
                    std::vector<Point> pts;
                    // Top edge from hoist (t = 0) to fly (t = 1). The wave offset is multiplied by
                    // t, so the cloth stays fixed at the pole and swings up to 4 pixels at the
                    // free end.
                    for (int s = 0; s <= 12; ++s) {
                        const double t = s / 12.0;
                        pts.push_back(
                            {x + 2 + t * w, base - height + 2 + std::sin(phase + t * 5) * 4 * t});
                    }
                    // Odd blocks add one point three quarters along and halfway down, between the
                    // two edges. Its phase 3.75 is 5 * 0.75, the wave's phase at that column, so
                    // the notch moves with the cloth.
                    if (block % 2) // a swallow-tailed banner: a notch in the fly end
                        pts.push_back({x + 2 + w * 0.75,
                                       base - height + 2 + h / 2 + std::sin(phase + 3.75) * 3});
                    for (int s = 12; s >= 0; --s) {
                        const double t = s / 12.0;
                        pts.push_back({x + 2 + t * w,
                                       base - height + 2 + h + std::sin(phase + t * 5) * 4 * t});
                    }
                    return pts;
                }(),
                [&](int px, int py) {
                    // Light follows the wave's slope, the cosine of the same phase, scaled by t so
                    // folds show most toward the fly.
                    const double t = (px - x - 2) / w;
                    const double slope = std::cos(phase + t * 5);
                    return c.shade(cloth, px, py, slope * 0.15 * t);
                });
            // An emblem in the middle of the cloth.
            c.fillEllipse(x + 2 + w * 0.45, base - height + 2 + h / 2 + std::sin(phase + 2.25) * 2,
                          4, 4,
                          c.flat(Material{block == 2 ? DemoPalette::Crimson : DemoPalette::Gold,
                                          0.7, 0.05, 1, 3}));
            c.outline(3);
            art.codes.block(MapCodes::Centre);
            shapes.push_back(std::move(art));
        }
    for (int i = 0; i < 6; ++i) { // still poles beyond the animated blocks
        ShapeArt art = NaturePainter::objectArt(tall ? 160 : 110, "pole");
        IsoCanvas c(art.picture, noise);
        pole(c, 44, footY(art.picture), height);
        c.outline(3);
        art.codes.block(MapCodes::Centre);
        shapes.push_back(std::move(art));
    }
    return shapes;
}

// Builds 91 shapes: styles 0 to 3 loop 15 frames each at 0 to 59, and style 4 loops 14 frames at
// 60 to 73. Indices 74 and 75 are still basins of styles 0 and 1, and style 5 loops 15 frames at
// 76 to 90.
std::vector<ShapeArt> PropPainter::fountains(const Noise& noise) {
    std::vector<ShapeArt> shapes;
    for (int i = 0; i <= 90; ++i) {
        int style = -1, frame = -1;
        if (i < 60) {
            style = i / 15;
            frame = i % 15;
        } else if (i < 74) {
            style = 4;
            frame = i - 60;
        } else if (i >= 76) {
            style = 5;
            frame = i - 76;
        } else {
            style = i - 74; // 74, 75: still basins
        }
        ShapeArt art = NaturePainter::objectArt(120, frame < 0 ? "basin" : "fountain");
        IsoCanvas c(art.picture, noise);
        fountain(c, style, frame);
        c.outline(3);
        // Fountains and basins call blockAll rather than blocking only the centre.
        art.codes.blockAll();
        shapes.push_back(std::move(art));
    }
    return shapes;
}

// Stone alternates with parity. Every fourth well (3, 7, 11, 15) is a bare rim without posts, roof
// or rope, and the roof is red for the first eight and slate after.
std::vector<ShapeArt> PropPainter::wells(const Noise& noise) {
    std::vector<ShapeArt> shapes;
    for (int i = 0; i < 16; ++i) {
        ShapeArt art = NaturePainter::objectArt(130, "well");
        IsoCanvas c(art.picture, noise);
        const double cx = 48, fy = footY(art.picture);
        const Material stone{i % 2 ? DemoPalette::Stone : DemoPalette::WarmStone, 0.55, 0.14, 2,
                             80 + i};
        const Material wood{DemoPalette::Wood, 0.4, 0.1, 2, 81};
        c.shadow(cx, fy + 2, 30, 12, 3);
        c.fillEllipse(cx, fy - 8, 22, 14,
                      [&](int x, int y) { return c.shade(stone, x, y, x < cx ? 0.05 : -0.15); });
        c.fillEllipse(cx, fy - 20, 22, 11, c.flat(stone, 0.15));
        c.fillEllipse(cx, fy - 20, 16, 7, c.flat(Material{DemoPalette::Water, 0.15, 0.05, 2, 1}));
        if (i % 4 != 3) {
            c.fillRect(cx - 22, fy - 64, cx - 18, fy - 18, c.flat(wood, 0.1));
            c.fillRect(cx + 18, fy - 64, cx + 22, fy - 18, c.flat(wood, -0.1));
            c.fillPolygon({{cx - 30, fy - 60}, {cx, fy - 84}, {cx + 30, fy - 60}, {cx, fy - 52}},
                          c.flat(Material{i < 8 ? DemoPalette::RoofRed : DemoPalette::Slate, 0.5,
                                          0.1, 2, 3}));
            c.line(cx, fy - 56, cx, fy - 30, 1, c.flat(Material{DemoPalette::Sand, 0.5, 0, 1, 0}));
            c.fillRect(cx - 3, fy - 32, cx + 3, fy - 26, c.flat(wood));
        }
        c.outline(3);
        art.codes.block(MapCodes::Centre);
        shapes.push_back(std::move(art));
    }
    return shapes;
}

// i % 6 chooses the kind, so each of the six kinds appears four times. i % 3 == 2 exactly when i %
// 6 is 2 or 5, so the red wood goes to every bed frame and to the rug, which draws no wood.
std::vector<ShapeArt> PropPainter::furniture(const Noise& noise) {
    std::vector<ShapeArt> shapes;
    for (int i = 0; i < 24; ++i) {
        ShapeArt art = NaturePainter::objectArt(100, "furniture");
        IsoCanvas c(art.picture, noise);
        const double cx = 48, fy = footY(art.picture);
        const Material wood{i % 3 == 2 ? DemoPalette::RoofRed : DemoPalette::Wood, 0.45, 0.08, 2,
                            90 + i};
        const Material cloth{bannerColours[i % 10], 0.55, 0.08, 2, 91};
        switch (i % 6) {
        case 0: // table
            c.box(cx, fy, 26, 13, 18, wood, wood, wood);
            c.box(cx, fy - 18, 30, 15, 4, wood, wood, wood);
            break;
        case 1: // chair
            c.box(cx, fy, 10, 5, 12, wood, wood, wood);
            c.box(cx - 8, fy - 4, 2, 6, 30, wood, wood, wood);
            break;
        case 2: // bed
            c.box(cx, fy, 30, 15, 10, wood, wood, wood);
            c.box(cx + 4, fy - 10, 26, 13, 4, cloth, cloth, cloth);
            c.box(cx - 18, fy - 10, 8, 6, 6, Material{DemoPalette::Grey, 0.9, 0.02, 2, 1},
                  Material{DemoPalette::Grey, 0.9, 0.02, 2, 1},
                  Material{DemoPalette::Grey, 0.95, 0.02, 2, 1});
            break;
        case 3: // cupboard
            c.box(cx, fy, 20, 10, 52, wood, wood, wood);
            break;
        case 4: // bench
            c.box(cx, fy, 28, 8, 10, wood, wood, wood);
            break;
        default: // rug
            c.fillDiamond(cx, fy, 34, 17, [&](int x, int y) {
                const bool border = std::abs(x - cx) / 34.0 + std::abs(y - fy) / 17.0 > 0.8;
                return c.shade(border ? Material{DemoPalette::Gold, 0.55, 0.05, 2, 1} : cloth, x,
                               y);
            });
            break;
        }
        c.outline(3);
        // Rugs (i % 6 == 5) alone keep their centre unblocked.
        if (i % 6 != 5)
            art.codes.block(MapCodes::Centre);
        shapes.push_back(std::move(art));
    }
    return shapes;
}

// Each pile holds 1 + i % 4 items: a larger centre crate, then one to the left, one to the right,
// then one raised on top. From index 12 the odd slots, left and top, are barrels.
std::vector<ShapeArt> PropPainter::crates(const Noise& noise) {
    std::vector<ShapeArt> shapes;
    for (int i = 0; i < 24; ++i) {
        ShapeArt art = NaturePainter::objectArt(110, "crate");
        IsoCanvas c(art.picture, noise);
        const double cx = 48, fy = footY(art.picture);
        const Material wood{DemoPalette::Wood, 0.5 + (i % 3) * 0.06, 0.1, 2, 100 + i};
        const int count = 1 + i % 4;
        for (int k = 0; k < count; ++k) {
            const double s = 12 + (k == 0 ? 4 : 0);
            const double x = cx + (k == 1 ? -18 : k == 2 ? 18 : 0);
            // Side items sit 4 further back; the fourth is lifted 2 * s = 24, just over the first
            // crate's 16 * 1.4 = 22.4 height.
            const double y = fy + (k == 1 || k == 2 ? -4 : 0) - (k == 3 ? 2 * s : 0);
            if (i >= 12 && k % 2 == 1) { // barrels
                c.fillRect(x - 9, y - 26, x + 9, y, [&](int px, int py) {
                    const bool hoop = (int(y) - py) % 9 == 2;
                    return c.shade(hoop ? Material{DemoPalette::Grey, 0.3, 0.05, 2, 1} : wood, px,
                                   py, (px < x ? 0.1 : -0.15) - std::abs(px - x) / 40.0);
                });
                c.fillEllipse(x, y - 26, 9, 4, c.flat(wood, 0.2));
            } else {
                c.box(x, y, s, s / 2, s * 1.4, wood, wood, wood);
            }
        }
        c.outline(3);
        art.codes.block(MapCodes::Centre);
        shapes.push_back(std::move(art));
    }
    return shapes;
}

// Clay and pot count both follow i % 3, so red pots stand alone, sand ones in pairs and slate ones
// in threes; no code is blocked.
std::vector<ShapeArt> PropPainter::pottery(const Noise& noise) {
    std::vector<ShapeArt> shapes;
    for (int i = 0; i < 16; ++i) {
        ShapeArt art = NaturePainter::objectArt(80, "pot");
        IsoCanvas c(art.picture, noise);
        const double cx = 48, fy = footY(art.picture);
        const Material clay{i % 3 == 0   ? DemoPalette::RoofRed
                            : i % 3 == 1 ? DemoPalette::Sand
                                         : DemoPalette::Slate,
                            0.55, 0.06, 2, 110 + i};
        for (int k = 0; k < 1 + i % 3; ++k) {
            // Offsets centre the group on cx: -20, 0 and 20 for three pots, -10 and 10 for two.
            // Heights cycle 18, 24 and 30 with (k + i) % 3.
            const double x = cx + (k - (i % 3) / 2.0) * 20, h = 18 + (k + i) % 3 * 6;
            c.blob(x, fy - h * 0.55, 9, h * 0.55, clay);
            c.fillEllipse(x, fy - h * 1.1, 5, 2.5, c.flat(clay, -0.3));
        }
        c.outline(3);
        shapes.push_back(std::move(art));
    }
    return shapes;
}

// Sacks, haystack, campfire and anvil cycle by i % 4; only the campfire is left unblocked.
std::vector<ShapeArt> PropPainter::miscObjects(const Noise& noise) {
    std::vector<ShapeArt> shapes;
    for (int i = 0; i < 24; ++i) {
        ShapeArt art = NaturePainter::objectArt(90, "object");
        IsoCanvas c(art.picture, noise);
        const double cx = 48, fy = footY(art.picture);
        switch (i % 4) {
        case 0: { // sacks
            const Material sack{DemoPalette::Sand, 0.5, 0.12, 2, 120 + i};
            c.blob(cx - 8, fy - 10, 12, 12, sack);
            c.blob(cx + 8, fy - 8, 11, 11, sack);
            break;
        }
        case 1: { // haystack
            c.blob(cx, fy - 14, 26, 18, Material{DemoPalette::Gold, 0.5, 0.2, 1.5, 121 + i});
            break;
        }
        case 2: { // campfire
            for (int l = 0; l < 4; ++l)
                c.line(cx - 14 + l * 8, fy + 4, cx + 10 - l * 6, fy - 4, 4,
                       c.flat(Material{DemoPalette::Wood, 0.3, 0.1, 2, 1}));
            c.blob(cx, fy - 10, 8, 12, Material{DemoPalette::Gold, 0.8, 0.1, 1, 2});
            c.blob(cx, fy - 6, 5, 7, Material{DemoPalette::Grey, 0.95, 0.02, 1, 2});
            break;
        }
        default: { // anvil on a stump
            c.box(cx, fy, 10, 5, 14, Material{DemoPalette::Wood, 0.4, 0.1, 2, 1},
                  Material{DemoPalette::Wood, 0.4, 0.1, 2, 1},
                  Material{DemoPalette::Wood, 0.6, 0.1, 2, 1});
            c.box(cx, fy - 14, 14, 5, 8, Material{DemoPalette::Grey, 0.35, 0.05, 2, 1},
                  Material{DemoPalette::Grey, 0.35, 0.05, 2, 1},
                  Material{DemoPalette::Grey, 0.6, 0.05, 2, 1});
            break;
        }
        }
        c.outline(3);
        if (i % 4 != 2)
            art.codes.block(MapCodes::Centre);
        shapes.push_back(std::move(art));
    }
    return shapes;
}

// Twelve signposts come first, their arms alternating left (even) and right (odd), then four
// sphinx statues at 12 to 15; all block their centre.
std::vector<ShapeArt> PropPainter::signs(const Noise& noise) {
    std::vector<ShapeArt> shapes;
    for (int i = 0; i < 16; ++i) {
        ShapeArt art = NaturePainter::objectArt(120, i < 12 ? "sign" : "sphinx");
        IsoCanvas c(art.picture, noise);
        const double cx = 48, fy = footY(art.picture);
        if (i < 12) {
            const Material wood{DemoPalette::Wood, 0.45, 0.1, 2, 130 + i};
            c.fillRect(cx - 2, fy - 50, cx + 2, fy, c.flat(wood));
            const bool left = i % 2 == 0;
            c.fillPolygon({{cx, fy - 48},
                           {cx + (left ? -26 : 26), fy - 48 + (left ? 6 : 6)},
                           {cx + (left ? -26 : 26), fy - 36},
                           {cx, fy - 40}},
                          c.flat(wood, 0.15));
            c.line(cx + (left ? -6 : 6), fy - 43, cx + (left ? -20 : 20), fy - 40, 1,
                   c.flat(Material{DemoPalette::Grey, 0.2, 0, 1, 0}));
        } else {
            const Material stone{DemoPalette::Sand, 0.55, 0.1, 2, 140 + i};
            c.box(cx, fy, 36, 18, 14, stone, stone, stone);
            c.blob(cx + 8, fy - 26, 22, 12, stone); // body
            c.blob(cx - 16, fy - 42, 9, 11, stone); // head
            c.fillRect(cx - 24, fy - 40, cx - 8, fy - 30, c.flat(stone, -0.1));
        }
        c.outline(3);
        art.codes.block(MapCodes::Centre);
        shapes.push_back(std::move(art));
    }
    return shapes;
}

// Pieces alternate between two directions by parity. railOnly drops the deck and uses an 80-high
// picture instead of 70. No code is blocked.
std::vector<ShapeArt> PropPainter::bridges(const Noise& noise, bool railOnly) {
    std::vector<ShapeArt> shapes;
    for (int i = 0; i < 16; ++i) {
        ShapeArt art = NaturePainter::objectArt(railOnly ? 80 : 70, "bridge");
        IsoCanvas c(art.picture, noise);
        const double cx = 48, fy = footY(art.picture);
        const Material wood{DemoPalette::Wood, 0.45, 0.08, 2, 150 + i};
        const bool ne = i % 2 == 0;
        if (!railOnly)
            c.fillDiamond(cx, fy, 48, 24, [&](int x, int y) {
                // `along` runs across the planks; every fourth band of along * 40 is darkened as
                // the gap between two planks.
                const double along = ne ? (x / 96.0 - y / 48.0) : (x / 96.0 + y / 48.0);
                const bool gap = int(along * 40) % 4 == 0;
                return c.shade(wood, x, y, gap ? -0.25 : 0.0);
            });
        // Rails on both long sides.
        for (int side = 0; side < 2; ++side) {
            const Point a = ne ? (side ? Point{4, fy + 2} : Point{44, fy - 22})
                               : (side ? Point{52, fy + 22} : Point{4, fy - 2});
            const Point b = ne ? (side ? Point{52, fy + 22} : Point{92, fy - 2})
                               : (side ? Point{92, fy + 2} : Point{44, fy - 22});
            // Four posts 18 high stand at t = 0, 1/3, 2/3 and 1, joined by a 3-pixel top rail.
            for (int p = 0; p <= 3; ++p) {
                const double t = p / 3.0;
                c.fillRect(a.x + (b.x - a.x) * t - 1.5, a.y + (b.y - a.y) * t - 18,
                           a.x + (b.x - a.x) * t + 1.5, a.y + (b.y - a.y) * t, c.flat(wood, -0.05));
            }
            c.line(a.x, a.y - 18, b.x, b.y - 18, 3, c.flat(wood, 0.1));
        }
        c.outline(3);
        shapes.push_back(std::move(art));
    }
    return shapes;
}

// Every fourth piece (0, 4, 8, 12) is a half-scale chest. The others cycle gold pile, gems and
// star, each drawn into a 48 by 40 picture made here, labelled treasure, with no code set.
std::vector<ShapeArt> PropPainter::treasure(const Noise& noise) {
    std::vector<ShapeArt> shapes;
    for (int i = 0; i < 16; ++i) {
        if (i % 4 == 0) {
            shapes.push_back(chest(noise, i, 0.5, 40));
            continue;
        }
        ShapeArt art;
        art.picture = Picture(48, 40);
        art.label = "treasure";
        IsoCanvas c(art.picture, noise);
        const double cx = 24, fy = 28;
        if (i % 4 == 1) { // gold pile
            // Coin places come from hash(i, k, salt) with three salts, so they are fixed for a
            // seed. Each coin lies within 10 of centre in x and up to 8 up, with brightness from
            // 0.6 to 0.9.
            for (int k = 0; k < 14; ++k)
                c.fillEllipse(cx + (noise.hash(i, k, 1) - 0.5) * 20, fy - noise.hash(i, k, 2) * 8,
                              3, 1.8,
                              c.flat(Material{DemoPalette::Gold, 0.6 + noise.hash(i, k, 3) * 0.3,
                                              0.05, 1, 1}));
        } else if (i % 4 == 2) { // gems
            static const Ramp gems[] = {DemoPalette::Crimson, DemoPalette::Water,
                                        DemoPalette::Foliage, DemoPalette::Violet};
            for (int k = 0; k < 5; ++k)
                c.fillDiamond(cx - 10 + k * 5, fy - (k % 2) * 4, 3, 4,
                              c.flat(Material{gems[(i + k) % 4], 0.7, 0.1, 1, 1}));
        } else { // quest marker: a glowing star
            c.fillPolygon({{cx, fy - 24},
                           {cx + 5, fy - 12},
                           {cx + 16, fy - 12},
                           {cx + 7, fy - 5},
                           {cx + 11, fy + 6},
                           {cx, fy - 1},
                           {cx - 11, fy + 6},
                           {cx - 7, fy - 5},
                           {cx - 16, fy - 12},
                           {cx - 5, fy - 12}},
                          c.flat(Material{i < 8 ? DemoPalette::Gold : DemoPalette::Violet, 0.75,
                                          0.05, 1, 1}));
        }
        c.outline(3);
        shapes.push_back(std::move(art));
    }
    return shapes;
}

std::vector<ShapeArt> PropPainter::markers(const Noise& noise) {
    // One 48 by 24 marker is made per colour in this order, so the crimson one is shape 1.
    static const Ramp colours[] = {DemoPalette::Grass, DemoPalette::Crimson, DemoPalette::Water,
                                   DemoPalette::Gold};
    std::vector<ShapeArt> shapes;
    for (Ramp ramp : colours) {
        ShapeArt art;
        art.picture = Picture(48, 24);
        art.label = "marker";
        IsoCanvas c(art.picture, noise);
        // A hatched diamond lets the map show through; its rim is solid.
        c.fillDiamond(24, 12, 24, 12, [&](int x, int y) {
            // d is the pixel centre's normalised diamond distance from (24, 12): 0 at the centre,
            // 1 on the rim.
            const double d = std::abs(x + 0.5 - 24) / 24.0 + std::abs(y + 0.5 - 12) / 12.0;
            if (d > 0.82)
                return DemoPalette::shadeOf(ramp, 0.45);
            // Only every third diagonal is coloured; the rest get index 0, the transparent index.
            // No outline is drawn, so the hatching stays open.
            return (x + y) % 3 == 0 ? DemoPalette::shadeOf(ramp, 0.7) : std::uint8_t(0);
        });
        shapes.push_back(std::move(art));
    }
    return shapes;
}
