/*
 * Generates the nature object sprites. Each function loops over a fixed number of variants; for
 * each it paints a fresh 96-pixel-wide picture through an IsoCanvas, outlines it, marks the map
 * cells it blocks, and collects the results. Variation comes from the Noise hash, keyed by variant
 * index and small constants, and from index arithmetic such as i % 4 that picks colours, forms and
 * decorations; for a given seed the output is therefore reproducible. Within a picture, later
 * fills overwrite earlier ones, so back parts come first and the outline last, where it sees the
 * final silhouette.
 */
#include "tools/datagen/NaturePainter.h"

#include <algorithm>
#include <cmath>

namespace {

using Ramp = DemoPalette::Ramp;

// The footprint diamond is centred 24 rows above the bottom, so its 48-row height fits in the
// picture.
double footY(const Picture& p) {
    return p.height - 24.0;
}

// A vertical bark rectangle standing on baseY. Light falls from +0.15 at the left edge to -0.2 at
// the right. Passing y * 3 makes the texture change three times faster down the trunk than across
// it.
void trunk(IsoCanvas& c, double cx, double baseY, double height, double width, Ramp ramp) {
    const Material bark{ramp, 0.4, 0.12, 2.0, 5};
    c.fillRect(cx - width / 2, baseY - height, cx + width / 2, baseY, [&](int x, int y) {
        const double t = (x + 0.5 - (cx - width / 2)) / width; // 0 left .. 1 right
        return c.shade(bark, x, y * 3, 0.15 - t * 0.35);
    });
}

} // namespace

// A width of 96 matches the footprint diamond's full width (half-width 48).
ShapeArt NaturePainter::objectArt(int height, const char* label) {
    ShapeArt art;
    art.picture = Picture(96, height);
    art.label = label;
    return art;
}

// Clumps get 16 variants and other kinds 24. The kind value goes into the hashes and salts, so
// kinds with the same index differ.
std::vector<ShapeArt> NaturePainter::trees(const Noise& noise, TreeKind kind) {
    std::vector<ShapeArt> shapes;
    const int count = kind == Clump ? 16 : 24;
    for (int i = 0; i < count; ++i) {
        // The scale for each variant lies between 0.8 and 1.2.
        const double scale = 0.8 + noise.hash(i, 1, kind) * 0.4;
        ShapeArt art = objectArt(kind == Clump ? 150 : 168, "tree");
        IsoCanvas c(art.picture, noise);
        const double fy = footY(art.picture);
        const int salt = 1000 + kind * 100 + i;
        // Seasons and kinds by shape number: summer, autumn, dark, blossoming.
        static const Ramp crowns[] = {DemoPalette::Foliage, DemoPalette::Grass, DemoPalette::Moss,
                                      DemoPalette::Gold};
        // The crown ramp is chosen in groups of six variants: 0–5 Foliage, 6–11 Grass, 12–17 Moss,
        // 18–23 Gold. Weird trees replace this with Violet and Crimson by parity.
        Ramp crown = crowns[(i / 6) % 4];
        if (kind == Weird)
            crown = i % 2 ? DemoPalette::Violet : DemoPalette::Crimson;
        c.shadow(48, fy + 2, 30 * scale, 12 * scale, 4);
        if (kind == Conifer) {
            trunk(c, 48, fy + 4, 30 * scale, 7, DemoPalette::Wood);
            const Material needles{i % 6 == 5 ? DemoPalette::Grey : DemoPalette::Foliage, 0.35,
                                   0.12, 2.0, salt};
            for (int tier = 0; tier < 4; ++tier) {
                // Four kite-shaped tiers narrow upward. Tier 0 has half-width 34 * scale with its
                // top at fy - 30 * scale; tier 3 has 13 * scale at fy - 108 * scale. They are
                // drawn bottom-up, so each upper tier overlaps the one below.
                const double w = (34 - tier * 7) * scale, top = fy - (30 + tier * 26) * scale;
                const double bottom = top + 42 * scale;
                c.fillPolygon(
                    {{48, top - 10 * scale}, {48 + w, bottom}, {48, bottom + 6}, {48 - w, bottom}},
                    [&](int x, int y) {
                        const double side = (x + 0.5 - 48) / w;
                        // Needles are brighter left of the centre line, darker to the right, and
                        // gain (y - top) / 200 lower down.
                        return c.shade(needles, x, y, 0.12 - side * 0.22 + (y - top) / 200.0);
                    });
            }
        } else if (kind == Clump) {
            // Three trunks near x = 24, 48 and 72, jittered by ±5; the middle one stands 6 pixels
            // higher.
            for (int t = 0; t < 3; ++t) {
                const double tx = 24 + t * 24 + (noise.hash(i, t, 3) - 0.5) * 10;
                trunk(c, tx, fy + 6 - t % 2 * 6, 50, 6, DemoPalette::Wood);
            }
            const Material leaves{crown, 0.45, 0.18, 2.0, salt};
            // Nine blobs are scattered over x 22..74 and from 44 to 88 pixels above the foot line.
            for (int b = 0; b < 9; ++b) {
                const double bx = 22 + noise.hash(i, b, 5) * 52,
                             by = fy - 44 - noise.hash(i, b, 6) * 44;
                c.blob(bx, by, 17, 15, leaves);
            }
        } else {
            // The crown sits above this height: 50 * scale for Weird, 45 * scale otherwise.
            const double h = (kind == Weird ? 50 : 45) * scale;
            if (kind == Weird) {
                // A twisted trunk of stacked, leaning segments.
                double x = 48;
                // Six segments each rise h/6 and drift up to ±6 sideways, starting where the last
                // one ended. Thickness falls from 9 to 4.
                for (int s = 0; s < 6; ++s) {
                    const double nx = x + (noise.hash(i, s, 9) - 0.5) * 12;
                    c.line(x, fy + 2 - s * h / 6, nx, fy - (s + 1) * h / 6, 9 - s,
                           c.flat(Material{DemoPalette::Wood, 0.3, 0.15, 2.0, 3}));
                    x = nx;
                }
            } else {
                trunk(c, 48, fy + 4, h + 6, 10 * scale, DemoPalette::Wood);
                const Material bark{DemoPalette::Wood, 0.32, 0.1, 2.0, 6};
                // Two branches, to the upper left and upper right, leave the trunk at 60% and 70%
                // of h.
                c.line(48, fy - h * 0.6, 48 - 16 * scale, fy - h - 10 * scale, 4, c.flat(bark));
                c.line(48, fy - h * 0.7, 48 + 18 * scale, fy - h - 8 * scale, 4,
                       c.flat(bark, -0.1));
            }
            const Material leaves{crown, 0.45, 0.2, 2.5, salt};
            const double cy = fy - h - 16 * scale;
            // Back blobs first, darker; then the front of the crown.
            for (int b = 0; b < 7; ++b) {
                const double a = b * 0.9 + noise.hash(i, b, 1) * 0.6;
                c.blob(48 + std::cos(a) * 22 * scale, cy + std::sin(a) * 14 * scale - 6, 22 * scale,
                       19 * scale, leaves);
            }
            c.blob(48, cy - 10 * scale, 26 * scale, 22 * scale, leaves);
            // Fruit dots appear on Gold crowns (non-Weird variants 18–23) and on every variant
            // with i % 5 == 1.
            if (crown == DemoPalette::Gold || i % 5 == 1) {
                // Fruit or blossom dots.
                for (int d = 0; d < 14; ++d)
                    c.fillEllipse(48 + (noise.hash(i, d, 7) - 0.5) * 60 * scale,
                                  cy + (noise.hash(i, d, 8) - 0.5) * 40 * scale, 1.6, 1.6,
                                  c.flat(Material{DemoPalette::Crimson, 0.6, 0.1, 2, 1}));
            }
        }
        c.outline(3);
        // Every tree blocks its own cell; clumps also block the W and E neighbours.
        art.codes.block(MapCodes::Centre);
        if (kind == Clump) {
            art.codes.block(MapCodes::W);
            art.codes.block(MapCodes::E);
        }
        shapes.push_back(std::move(art));
    }
    return shapes;
}

std::vector<ShapeArt> NaturePainter::bushes(const Noise& noise, bool hedge) {
    std::vector<ShapeArt> shapes;
    for (int i = 0; i < 24; ++i) {
        ShapeArt art = objectArt(hedge ? 96 : 72, hedge ? "hedge" : "bush");
        IsoCanvas c(art.picture, noise);
        const double fy = footY(art.picture);
        const Material leaves{i % 4 == 3 ? DemoPalette::Moss : DemoPalette::Foliage, 0.48, 0.2, 2.0,
                              2000 + i};
        if (hedge) {
            // A clipped hedge along one of the four edges (or two for corners).
            const int side = i % 6;
            const double hh = 38;
            auto wall = [&](double x0, double y0, double x1, double y1) {
                // Blobs are placed every 0.08 along the edge, raised by 0.6 * hh = 22.8. That
                // gives 13 blobs, the last at about t = 0.96, because the next step passes 1.0.
                for (double t = 0; t <= 1.0; t += 0.08)
                    c.blob(x0 + (x1 - x0) * t, y0 + (y1 - y0) * t - hh * 0.6, 13, 22, leaves);
            };
            // Corners of the footprint diamond, which spans the full 96-pixel width and 48 rows.
            const IsoCanvas::Point top{48, fy - 24}, right{96, fy}, bottom{48, fy + 24},
                left{0, fy};
            if (side == 0 || side == 4)
                wall(top.x, top.y, right.x, right.y);
            if (side == 1 || side == 4)
                wall(left.x, left.y, top.x, top.y);
            if (side == 2 || side == 5)
                wall(left.x, left.y, bottom.x, bottom.y);
            if (side == 3 || side == 5)
                wall(bottom.x, bottom.y, right.x, right.y);
            // Blocking follows the drawn edges: each edge blocks its diagonal cell and the two
            // side cells it touches. Example: the top-to-right edge blocks NE, N and E.
            if (side == 0 || side == 4)
                art.codes.block(MapCodes::NE), art.codes.block(MapCodes::N),
                    art.codes.block(MapCodes::E);
            if (side == 1 || side == 4)
                art.codes.block(MapCodes::NW), art.codes.block(MapCodes::N),
                    art.codes.block(MapCodes::W);
            if (side == 2 || side == 5)
                art.codes.block(MapCodes::SW), art.codes.block(MapCodes::S),
                    art.codes.block(MapCodes::W);
            if (side == 3 || side == 5)
                art.codes.block(MapCodes::SE), art.codes.block(MapCodes::S),
                    art.codes.block(MapCodes::E);
        } else {
            // A free-standing bush has 3 to 6 blobs and blocks no map cells.
            c.shadow(48, fy + 2, 26, 10, 3);
            const int blobs = 3 + i % 4;
            for (int b = 0; b < blobs; ++b)
                c.blob(48 + (noise.hash(i, b, 1) - 0.5) * 36, fy - 12 - noise.hash(i, b, 2) * 16,
                       12 + noise.hash(i, b, 3) * 6, 10 + noise.hash(i, b, 4) * 5, leaves);
            // Flower dots appear when i % 3 == 1, crimson for odd i and violet for even i.
            if (i % 3 == 1)
                for (int d = 0; d < 10; ++d)
                    c.fillEllipse(
                        30 + noise.hash(i, d, 5) * 36, fy - 30 + noise.hash(i, d, 6) * 24, 1.5, 1.5,
                        c.flat(Material{i % 2 ? DemoPalette::Crimson : DemoPalette::Violet, 0.7,
                                        0.1, 2, 1}));
        }
        c.outline(3);
        shapes.push_back(std::move(art));
    }
    return shapes;
}

std::vector<ShapeArt> NaturePainter::boulders(const Noise& noise) {
    std::vector<ShapeArt> shapes;
    for (int i = 0; i < 24; ++i) {
        ShapeArt art = objectArt(96, "boulder");
        IsoCanvas c(art.picture, noise);
        const double fy = footY(art.picture);
        const Material rock{i % 3 == 2 ? DemoPalette::WarmStone : DemoPalette::Stone, 0.5, 0.16,
                            3.0, 3000 + i};
        c.shadow(50, fy + 2, 34, 12, 3);
        // One to four stones. A lone stone has radius 26; in a group, stone s has 20 - 2s. Each
        // radius is scaled by 0.8 to 1.2.
        const int stones = 1 + i % 4;
        for (int s = 0; s < stones; ++s) {
            const double r = (stones == 1 ? 26 : 20 - s * 2) * (0.8 + noise.hash(i, s, 1) * 0.4);
            // The first stone sits on the centre line; the others shift up to ±25 sideways and up
            // to 8 lower.
            const double sx = 48 + (s == 0 ? 0 : (noise.hash(i, s, 2) - 0.5) * 50);
            // Centring the blob r * 0.6 above the foot line puts its bottom (ry = 0.8r) at fy +
            // 0.2r, just below the foot line.
            const double sy = fy - r * 0.6 + (s == 0 ? 0 : noise.hash(i, s, 3) * 8);
            c.blob(sx, sy, r, r * 0.8, rock);
        }
        if (i % 4 == 3) // moss on top
            c.fillEllipse(44, fy - 36, 14, 5, c.flat(Material{DemoPalette::Moss, 0.5, 0.2, 2, 9}));
        c.outline(3);
        art.codes.block(MapCodes::Centre);
        // Groups of three or four stones also block the NE and SW neighbours.
        if (stones > 2) {
            art.codes.block(MapCodes::NE);
            art.codes.block(MapCodes::SW);
        }
        shapes.push_back(std::move(art));
    }
    return shapes;
}

std::vector<ShapeArt> NaturePainter::stalagmites(const Noise& noise) {
    std::vector<ShapeArt> shapes;
    for (int i = 0; i < 16; ++i) {
        ShapeArt art = objectArt(140, "stalagmite");
        IsoCanvas c(art.picture, noise);
        const double fy = footY(art.picture);
        const Material rock{DemoPalette::WarmStone, 0.4, 0.12, 2.0, 3100 + i};
        // One to three spikes, 22 pixels apart and centred on x = 48; three spikes stand at 26, 48
        // and 70.
        const int spikes = 1 + i % 3;
        for (int s = 0; s < spikes; ++s) {
            // Height is 60..110, reduced by 15 for each later spike.
            const double h = 60 + noise.hash(i, s, 1) * 50 - s * 15;
            const double w = 12 + noise.hash(i, s, 2) * 8;
            const double x = 48 + (s - (spikes - 1) / 2.0) * 22;
            c.fillPolygon({{x - w, fy + 4}, {x - 2, fy - h}, {x + 2, fy - h}, {x + w, fy + 4}},
                          [&](int px, int py) {
                              // t runs from 0 at the spike's left base corner to 1 at its right.
                              // Light falls from +0.2 to -0.2 across it, and py * 2 makes the
                              // texture change twice as fast vertically.
                              const double t = (px + 0.5 - (x - w)) / (2 * w);
                              return c.shade(rock, px, py * 2, 0.2 - t * 0.4);
                          });
        }
        c.outline(3);
        art.codes.block(MapCodes::Centre);
        shapes.push_back(std::move(art));
    }
    return shapes;
}

std::vector<ShapeArt> NaturePainter::rockWalls(const Noise& noise, Ramp ramp, bool edge,
                                               bool mouth) {
    std::vector<ShapeArt> shapes;
    for (int i = 0; i < 24; ++i) {
        // An edge piece is 80 rows tall, a full wall 160.
        ShapeArt art = objectArt(edge ? 80 : 160, mouth ? "cave mouth" : "rock wall");
        IsoCanvas c(art.picture, noise);
        const double fy = footY(art.picture);
        const Material rock{ramp, edge ? 0.3 : 0.5, 0.18, 2.5, 3200 + i};
        // Forms: a whole block of rock, a ridge along the NE or NW edge, or a corner.
        const int form = i % 4;
        if (edge) // the void beyond the edge of the world
            c.fillDiamond(48, fy, 48, 24, c.flat(Material{DemoPalette::Grey, 0.03, 0.02, 4, 2}));
        // Lumps on a 4 x 4 grid of the footprint, stacked into columns of varied height;
        // drawn back to front and bottom to top so the craggy tops show.
        const int grid = 4;
        const double peak = edge ? 18 : 80 + noise.hash(i, 0, 1) * 40;
        // Lumps are visited by increasing gu + gv, from 0 to 6. Since x = 48 + 48(u + v), this
        // runs across the screen from x = 12 to x = 84.
        for (int depth = 0; depth <= 2 * (grid - 1); ++depth)
            for (int gu = 0; gu < grid; ++gu) {
                const int gv = depth - gu;
                if (gv < 0 || gv >= grid)
                    continue;
                const bool keep = form == 0 || (form == 1 && gu == 0) ||
                                  (form == 2 && gv == grid - 1) ||
                                  (form == 3 && (gu == 0 || gv == grid - 1));
                if (!keep)
                    continue;
                // Cell centres map into footprint coordinates -0.375..0.375 and then to the
                // screen. Example: gu = 0, gv = 3 gives x = 48 and y = fy - 18.
                const double u = (gu + 0.5) / grid - 0.5, v = (gv + 0.5) / grid - 0.5;
                const double x = 48 + 48 * (u + v), y = fy + 24 * (u - v);
                // A column reaches 55% to 100% of peak. peak is 18 for edges and 80..120 for full
                // walls.
                const double height = peak * (0.55 + 0.45 * noise.hash(gu, gv, i + 7));
                // One rock every 18 pixels up the column, starting at h = 0. A column of height 80
                // gets rocks at 0, 18, 36, 54 and 72.
                for (double h = 0; h <= height; h += 18) {
                    // Rock radius is 15..23. The salt passed to rock mixes variant, cell and
                    // level, so stacked rocks get different shapes.
                    const double r = 15 + noise.hash(gu * 31 + int(h), gv, i) * 8;
                    c.rock(x + (noise.hash(gu, gv + int(h), 3) - 0.5) * 8, y - h - r * 0.45, r,
                           r * 0.8, rock, i * 977 + gu * 31 + gv * 7 + int(h));
                }
            }
        // The cave opening is drawn only on full blocks. Its brightness rises downward, from 0.02
        // at fy - 30 to 0.14 at fy + 6.
        if (mouth && form == 0)
            c.fillEllipse(38, fy - 20, 15, 26, [&](int, int y) {
                return DemoPalette::shadeOf(DemoPalette::Grey,
                                            0.02 + std::max(0.0, (y - fy + 30) / 300.0));
            });
        c.outline(3);
        // A solid block blocks everything. A cave mouth leaves the centre and SW open, so the
        // mouth can be entered.
        if (form == 0 && !mouth) {
            art.codes.blockAll();
        } else if (form == 0) {
            for (MapCodes::Cell cell : {MapCodes::N, MapCodes::NE, MapCodes::E, MapCodes::NW,
                                        MapCodes::W, MapCodes::SE, MapCodes::S})
                art.codes.block(cell);
        } else {
            // Each ridge blocks the three cells along its edge; a corner blocks both sets.
            if (form == 1 || form == 3)
                for (MapCodes::Cell cell : {MapCodes::W, MapCodes::NW, MapCodes::N})
                    art.codes.block(cell);
            if (form == 2 || form == 3)
                for (MapCodes::Cell cell : {MapCodes::N, MapCodes::NE, MapCodes::E})
                    art.codes.block(cell);
        }
        shapes.push_back(std::move(art));
    }
    return shapes;
}

std::vector<ShapeArt> NaturePainter::standingStones(const Noise& noise, bool henge) {
    std::vector<ShapeArt> shapes;
    for (int i = 0; i < 16; ++i) {
        ShapeArt art = objectArt(160, henge ? "trilithon" : "monolith");
        IsoCanvas c(art.picture, noise);
        const double fy = footY(art.picture);
        const Material stone{i % 2 ? DemoPalette::Stone : DemoPalette::WarmStone, 0.5, 0.14, 3.0,
                             3300 + i};
        c.shadow(52, fy + 2, 30, 10, 3);
        if (henge) {
            // Two pillars 80 tall with their tops near fy - 84, and a lintel box centred above
            // them.
            c.box(26, fy - 4, 10, 5, 80, stone, stone, stone);
            c.box(70, fy - 4, 10, 5, 80, stone, stone, stone);
            c.box(48, fy - 92, 34, 10, 12, stone, stone, stone);
        } else {
            // Monolith height is 70, 84, 98 or 112, by i % 4.
            const double h = 70 + (i % 4) * 14;
            c.box(48, fy, 14, 7, h, stone, stone, stone);
            // Five gold bars, 12 pixels apart, on the left face (x 39..44, left of centre 48),
            // starting 14 below the top.
            if (i % 4 == 1) // carved runes
                for (int r = 0; r < 5; ++r)
                    c.fillRect(39, fy - h + 14 + r * 12, 44, fy - h + 17 + r * 12,
                               c.flat(Material{DemoPalette::Gold, 0.55, 0.1, 2, 1}));
        }
        c.outline(3);
        art.codes.block(MapCodes::Centre);
        shapes.push_back(std::move(art));
    }
    return shapes;
}
