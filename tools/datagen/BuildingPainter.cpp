/*
 * Paints the building pieces of the demo tile sets into ShapeArt pictures: houses with their smoke
 * and lit-window frames, walls and fences, ruins, rubble, landmarks, arches and stairs. Each
 * public method builds a fixed number of pieces in a loop. For each piece it gets a ShapeArt from
 * NaturePainter::objectArt, draws on the picture through an IsoCanvas and outlines it, and most
 * methods also mark in the art's codes which map cells the piece blocks. Variety comes from the
 * loop index taken modulo small numbers and from Noise hashes keyed on that index. The face
 * helpers map positions along the two visible walls of an isometric box to pixels, for doors,
 * windows and beams.
 */
#include "tools/datagen/BuildingPainter.h"

#include "tools/datagen/NaturePainter.h"

#include <algorithm>
#include <cmath>

namespace {

using Ramp = DemoPalette::Ramp;
using Point = IsoCanvas::Point;
// Frames in each animation block of house pieces; drawSmoke's puffs also loop over this period.
constexpr int framesPerBlock = 15;
// houses uses this to put still pieces in blocks 10 and 12 among the 15-frame blocks.
constexpr int blockCount = 10;

// A point on the left (SW-facing) or right (SE-facing) wall of a box footprint, s along the
// face from its left end (0..1), h pixels above the ground.
Point onLeftFace(double cx, double cy, double hw, double hh, double s, double h) {
    // s = 0 gives the box's left corner (cx - hw, cy) and s = 1 its front corner (cx, cy + hh);
    // subtracting h lifts the point on screen.
    return {cx - hw + s * hw, cy + s * hh - h};
}
Point onRightFace(double cx, double cy, double hw, double hh, double s, double h) {
    // s = 0 starts at the front corner (cx, cy + hh) and s = 1 ends at the right corner (cx + hw,
    // cy), so both faces meet at the front corner and s grows rightward on each.
    return {cx + s * hw, cy + hh - s * hh - h};
}

// A window or door: a quad on a face.
void faceOpening(IsoCanvas& c, bool left, double cx, double cy, double hw, double hh, double s0,
                 double s1, double h0, double h1, const IsoCanvas::Shader& shader) {
    // The face is chosen once, so all four corners stay on one wall; with s0 < s1 and h0 < h1 they
    // run bottom-left, bottom-right, top-right, top-left.
    auto at = [&](double s, double h) {
        return left ? onLeftFace(cx, cy, hw, hh, s, h) : onRightFace(cx, cy, hw, hh, s, h);
    };
    c.fillPolygon({at(s0, h0), at(s1, h0), at(s1, h1), at(s0, h1)}, shader);
}

// Per-piece choices for drawHouse: variant sets size, roof and decoration, while smokeFrame and
// lightFrame pick the animation frame, with -1 turning that animation off; smoke is drawn only
// when chimney is also set.
struct HouseDesign {
    int variant = 0;
    bool chimney = false;
    int smokeFrame = -1; // -1: no smoke
    int lightFrame = -1; // -1: windows dark
};

// Draws five puffs rising from (x, y). Each puff's phase t is (frame + 3p) / 15 wrapped to 0..1,
// so puffs are three frames apart and frame 15 would repeat frame 0; e.g. frame 13, p = 1 gives t
// = 16/15 mod 1 ≈ 0.067. As t grows a puff widens from radius 3 to 10, rises 48 px and drifts 10
// px right with a sine wobble, and the pixel threshold falls from 0.95 to 0.35.
void drawSmoke(IsoCanvas& c, double x, double y, int frame, int salt) {
    for (int p = 0; p < 5; ++p) {
        const double t = std::fmod((frame + p * 3) / double(framesPerBlock), 1.0);
        const double r = 3 + t * 7;
        const double px = x + std::sin(t * 5 + p) * 4 + t * 10;
        const double py = y - t * 48;
        const Material smoke{DemoPalette::Grey, 0.75 - t * 0.25, 0.06, 2.0, salt + p};
        c.fillEllipse(px, py, r, r * 0.85, [&](int xx, int yy) {
            // Thin out as it rises, by skipping a growing share of pixels.
            return c.noise().hash(xx, yy, frame) < 0.95 - t * 0.6 ? c.shade(smoke, xx, yy)
                                                                  : std::uint8_t(0);
        });
    }
}

// Draws one house on a footprint centred at x 48, 26 px above the picture's bottom, in painter's
// order: shadow, walls, timbering, door, windows, porch, roof, chimney and smoke, then the
// outline. Example variant 4: 4 % 7 is not 5, so no tower; hw = 38 + 1 * 3 = 41; wallH = 38 + 26 =
// 64, giving two window rows; 4 % 3 == 1 adds flower boxes; 4 % 5 == 4 adds a porch; the door is
// on the left and the roof rise is 26.
void drawHouse(IsoCanvas& c, const BuildingPainter::Style& st, const HouseDesign& desc) {
    const Picture& pic = c.picture();
    const double cx = 48, cy = pic.height - 26.0;
    const int v = desc.variant;
    // Every seventh piece is a narrow tower; the rest are cottages of one or two storeys.
    const bool tower = v % 7 == 5;
    // Cottage half-widths are 38, 41 or 44 by v % 3; hh is half of hw, which keeps the 2:1
    // isometric slope.
    const double hw = tower ? 26 : 38 + (v % 3) * 3, hh = hw / 2;
    // Cottage walls are 38 px or 64 px, switching every three variants; towers are 84 px. The
    // window loop counts a second storey for any wall over 50 px.
    const double wallH = tower ? 84 : 38 + ((v / 3) % 2) * 26;
    const Material wall{st.wall, 0.55, 0.1, 2.5, 10 + v};
    const Material roof{st.roof, 0.5, 0.1, 2.0, 20 + v};
    const Material trim{st.trim, 0.35, 0.1, 2.0, 30};
    // The shadow is shifted down-right and made larger than the footprint, so it shows past the
    // walls.
    c.shadow(cx + 8, cy + 4, hw + 10, hh + 6, 3);
    c.box(cx, cy, hw, hh, wallH, wall, wall, wall);
    if (st.timbered) {
        // Three upright beams at the ends and middle of each face, darker on the right face, then
        // one level beam at half height on the left face only.
        for (double s : {0.02, 0.5, 0.98}) {
            const Point a = onLeftFace(cx, cy, hw, hh, s, 0),
                        b = onLeftFace(cx, cy, hw, hh, s, wallH);
            c.line(a.x, a.y, b.x, b.y, 2.5, c.flat(trim));
            const Point d = onRightFace(cx, cy, hw, hh, s, 0),
                        e = onRightFace(cx, cy, hw, hh, s, wallH);
            c.line(d.x, d.y, e.x, e.y, 2.5, c.flat(trim, -0.15));
        }
        const Point a = onLeftFace(cx, cy, hw, hh, 0, wallH * 0.5),
                    b = onLeftFace(cx, cy, hw, hh, 1, wallH * 0.5);
        c.line(a.x, a.y, b.x, b.y, 2, c.flat(trim));
    }
    // Door on the left face (or right for odd variants), windows on both.
    const bool doorLeft = v % 2 == 0;
    // The door is 0.2 of the face wide and 24 px tall from the ground; the next call puts a small
    // gold knob inside it, 10 to 13 px up.
    faceOpening(c, doorLeft, cx, cy, hw, hh, 0.38, 0.58, 0, 24, c.flat(trim, -0.05));
    faceOpening(c, doorLeft, cx, cy, hw, hh, 0.52, 0.55, 10, 13,
                c.flat(Material{DemoPalette::Gold, 0.7, 0, 1, 0}));
    // Lit windows are gold, with a brightness hashed from the frame and a key built from the
    // window's place, which makes the flicker; dark windows are a fixed dim slate.
    const bool lit = desc.lightFrame >= 0;
    for (int storey = 0; storey < (wallH > 50 ? 2 : 1); ++storey)
        for (int side = 0; side < 2; ++side)
            for (double s0 : {0.12, 0.72}) {
                if (storey == 0 && (side == 0) == doorLeft && s0 > 0.3 && s0 < 0.6)
                    continue;
                // Window rows sit at 14 px and 40 px. Each window is 0.16 of the face wide and 12
                // px tall, and the glass is inset by 0.025 and 1.5 px so the trim shows as a
                // frame.
                const double h0 = 14 + storey * 26;
                const double flicker =
                    lit ? 0.55 + 0.3 * c.noise().hash(desc.lightFrame,
                                                      int(s0 * 10) + side * 7 + storey, 44)
                        : 0.0;
                const Material glass{lit ? DemoPalette::Gold : DemoPalette::Slate,
                                     lit ? flicker : 0.22, 0.05, 1.5, 40};
                faceOpening(c, side == 0, cx, cy, hw, hh, s0, s0 + 0.16, h0, h0 + 12,
                            c.flat(trim, side == 0 ? -0.05 : -0.2));
                faceOpening(c, side == 0, cx, cy, hw, hh, s0 + 0.025, s0 + 0.135, h0 + 1.5,
                            h0 + 10.5, c.flat(glass));
                if (v % 3 == 1 && storey == 0) { // a flower box under the window
                    faceOpening(c, side == 0, cx, cy, hw, hh, s0 - 0.01, s0 + 0.17, h0 - 3, h0,
                                c.flat(trim, -0.1));
                    // Four flower dots, gold for f = 0 and 2 and crimson for 1 and 3, each 0.025
                    // wide and spaced 0.04 apart along the box.
                    for (int f = 0; f < 4; ++f)
                        faceOpening(
                            c, side == 0, cx, cy, hw, hh, s0 + 0.01 + f * 0.04,
                            s0 + 0.035 + f * 0.04, h0, h0 + 2,
                            c.flat(Material{f % 2 ? DemoPalette::Crimson : DemoPalette::Gold, 0.65,
                                            0.05, 1, 1}));
                }
            }
    if (v % 5 == 4 && !tower) { // a porch roof over the door
        // Maps a point on the door's face and pushes it out toward the viewer by out px: left on
        // the left face, right on the right face, and down by half as much to follow the slope.
        auto at = [&](double s, double h, double out) {
            const Point p =
                doorLeft ? onLeftFace(cx, cy, hw, hh, s, h) : onRightFace(cx, cy, hw, hh, s, h);
            return Point{p.x + (doorLeft ? -out : out), p.y + out * 0.5};
        };
        // The porch slab slopes from 30 px at the wall to 24 px at 10 px out; the two posts rise
        // from the ground on that outer line to 24 px, meeting its lower edge.
        c.fillPolygon({at(0.3, 30, 0), at(0.66, 30, 0), at(0.66, 24, 10), at(0.3, 24, 10)},
                      c.flat(Material{st.roof, 0.5, 0.08, 2, 5}, doorLeft ? 0.05 : -0.15));
        const Point p0 = at(0.32, 0, 10), p1 = at(0.64, 0, 10);
        c.line(p0.x, p0.y, p0.x, p0.y - 24, 2, c.flat(trim));
        c.line(p1.x, p1.y, p1.x, p1.y - 24, 2, c.flat(trim));
    }
    // Roof with an overhang.
    const double o = 5, top = cy - wallH;
    // The wall-top diamond grown by the overhang o: L and R keep the wall-top height, while B and
    // T move by o/2 to keep the 2:1 slope.
    const Point L{cx - hw - o, top}, B{cx, top + hh + o / 2}, R{cx + hw + o, top},
        T{cx, top - hh - o / 2};
    // Roof height above the wall top: 26, 31, 36 or 41 by v % 4.
    const double rise = 26 + (v % 4) * 5;
    auto shingles = [&](double light) {
        // The inner shader copies roof, light and top, so it stays usable after the outer lambda
        // returns. A groove darkens every fifth row counted from the wall top; the == 0 test also
        // works above top, where the remainder is negative or zero.
        return [&c, roof, light, top](int x, int y) {
            const bool groove = (y - int(top)) % 5 == 0;
            return c.shade(roof, x, y, light - (groove ? 0.12 : 0.0));
        };
    };
    // Hip-roof styles switch to a gable on variants with v % 4 == 3, mixing both in one set; every
    // other kind is kept.
    const BuildingPainter::RoofKind kind =
        st.roofKind == BuildingPainter::Hip && v % 4 == 3 ? BuildingPainter::Gable : st.roofKind;
    // Default chimney spot for the hip roof, right of centre on the front slope; the other roof
    // kinds move it.
    Point chimneyBase{cx + hw * 0.35, top - rise * 0.45};
    if (kind == BuildingPainter::Hip) {
        const Point apex{cx, top - rise};
        // The back slopes are drawn first and the front slopes over them, and each face gets its
        // own light step so the four read as separate planes.
        c.fillPolygon({L, T, apex}, shingles(0.0));
        c.fillPolygon({T, R, apex}, shingles(-0.15));
        c.fillPolygon({L, B, apex}, shingles(0.12));
        c.fillPolygon({B, R, apex}, shingles(-0.2));
    } else if (kind == BuildingPainter::Gable) {
        // The ridge ends sit rise px above the midpoints of the back-left edge L-T and the
        // front-right edge B-R, so the ridge runs parallel to L-B; the chimney later moves next to
        // the ridge's middle.
        const Point r0{(L.x + T.x) / 2, (L.y + T.y) / 2 - rise},
            r1{(B.x + R.x) / 2, (B.y + R.y) / 2 - rise};
        c.fillPolygon({T, R, r1, r0}, shingles(-0.1));
        // The triangle under the front ridge end is the gable wall, so it takes the wall material,
        // shaded darker.
        c.fillPolygon({B, R, r1}, c.flat(wall, -0.2));
        c.fillPolygon({L, B, r1, r0}, shingles(0.1));
        chimneyBase = {(r0.x + r1.x) / 2 + 8, (r0.y + r1.y) / 2 + 6};
    } else if (kind == BuildingPainter::Flat) {
        // A slab 2 px wider and 1 px deeper than the walls, 6 px high, reaching from 2 px below
        // the wall top to 4 px above it.
        c.box(cx, top + 2, hw + 2, hh + 1, 6, wall, wall, Material{st.roof, 0.45, 0.08, 2, 3});
        chimneyBase = {cx + 10, top - 4};
    } else {
        // Every other kind, Dome included, gets an ellipse centred 6 px above the wall top,
        // lighter toward the upper left: -0.4 dx - 0.3 dy is positive where dx and dy are
        // negative.
        c.fillEllipse(cx, top - 6, hw * 0.8, hw * 0.75, [&](int x, int y) {
            const double dx = (x - cx) / (hw * 0.8), dy = (y - (top - 6)) / (hw * 0.75);
            return c.shade(roof, x, y, -0.4 * dx - 0.3 * dy);
        });
        chimneyBase = {cx + 14, top - 20};
    }
    // The chimney is a 5 by 2.5 box, 14 px tall, with a dark top; smoke starts 18 px above its
    // base, just over that top.
    if (desc.chimney) {
        c.box(chimneyBase.x, chimneyBase.y, 5, 2.5, 14, wall, wall,
              Material{DemoPalette::Grey, 0.1, 0, 1, 0});
        if (desc.smokeFrame >= 0)
            drawSmoke(c, chimneyBase.x, chimneyBase.y - 18, desc.smokeFrame, v);
    }
    c.outline(3);
}

// Gets a ShapeArt from objectArt, paints one house on its picture and blocks all its map codes, so
// every house piece blocks its whole tile, animation frames included.
ShapeArt houseArt(const Noise& noise, const BuildingPainter::Style& st, const HouseDesign& desc,
                  const char* label) {
    ShapeArt art = NaturePainter::objectArt(176, label);
    IsoCanvas c(art.picture, noise);
    drawHouse(c, st, desc);
    art.codes.blockAll();
    return art;
}

} // namespace

// Emits k + f still pieces with variants 0 to k + f - 1, then blocks of 15 frames. The labels are
// "chimney" or "house" for the stills, "smoke" for blocks 0 to 3 and "lit" for every later block.
std::vector<ShapeArt> BuildingPainter::houses(const Noise& noise, const Style& style, int k, int f,
                                              bool allBlocks) {
    std::vector<ShapeArt> shapes;
    const int g = k + f;
    for (int i = 0; i < g; ++i) {
        HouseDesign desc;
        desc.variant = i;
        // Exactly the variants k to k + 3 get chimneys; the smoke blocks below redraw those same
        // variants.
        desc.chimney = i >= k && i < k + 4;
        shapes.push_back(houseArt(noise, style, desc, desc.chimney ? "chimney" : "house"));
    }
    // 14 blocks with allBlocks, else only the 4 smoke blocks; each adds framesPerBlock pieces, so
    // allBlocks adds 14 * 15 = 210 pieces after the stills.
    const int blocks = allBlocks ? 14 : 4;
    for (int b = 0; b < blocks; ++b)
        for (int frame = 0; frame < framesPerBlock; ++frame) {
            HouseDesign desc;
            if (b < 4) { // smoke of key shape k + b
                desc.variant = k + b;
                desc.chimney = true;
                desc.smokeFrame = frame;
            } else if (b == blockCount || b == blockCount + 2) { // still pieces
                // Blocks 10 and 12 are still pieces with no chimney and dark windows: variants 30
                // to 44 and 36 to 50.
                desc.variant = b * 3 + frame;
            } else { // windows lit by a flickering fire
                // The lit blocks 4 to 9, 11 and 13 reuse a key variant (b * 5) % k, e.g. k = 8, b
                // = 6 gives 6; max(1, k) keeps the modulo defined when k is 0.
                desc.variant = (b * 5) % std::max(1, k);
                desc.lightFrame = frame;
            }
            shapes.push_back(houseArt(noise, style, desc, b < 4 ? "smoke" : "lit"));
        }
    return shapes;
}

// Builds 24 pieces whose layout cycles every six: four single edges, then the back and front
// corners. Stone kinds use warm stone for pieces 12 to 23. Height and cap thickness are 26 and 2
// for a fence, 34 and 5 for a stone wall, 80 and 9 for a city wall.
std::vector<ShapeArt> BuildingPainter::walls(const Noise& noise, WallKind kind) {
    std::vector<ShapeArt> shapes;
    const double height = kind == WoodFence ? 26 : kind == StoneWall ? 34 : 80;
    const double thick = kind == WoodFence ? 2 : kind == StoneWall ? 5 : 9;
    for (int i = 0; i < 24; ++i) {
        ShapeArt art = NaturePainter::objectArt(kind == CityWall ? 150 : 100, "wall");
        IsoCanvas c(art.picture, noise);
        const double fy = art.picture.height - 24.0;
        // Corners of the 96 by 48 ground diamond centred on (48, fy).
        const Point top{48, fy - 24}, right{96, fy}, bottom{48, fy + 24}, left{0, fy};
        const int layout = i % 6; // NE, NW, SW, SE edge, back corner, front corner
        struct Edge {
            Point a, b;
            MapCodes::Cell cells[3];
        };
        // Each edge holds its two end points and the three cells it blocks: the edge's own cell
        // and the corner cells at its two ends.
        const Edge edges[4] = {{top, right, {MapCodes::N, MapCodes::NE, MapCodes::E}},
                               {left, top, {MapCodes::W, MapCodes::NW, MapCodes::N}},
                               {left, bottom, {MapCodes::W, MapCodes::SW, MapCodes::S}},
                               {bottom, right, {MapCodes::S, MapCodes::SE, MapCodes::E}}};
        std::vector<int> which;
        // Layout 4 draws the NW then the NE edge for the back corner, layout 5 the SW then the SE
        // edge for the front corner; both edges' cells are blocked, so N or S appears twice.
        if (layout < 4)
            which = {layout};
        else if (layout == 4)
            which = {1, 0};
        else
            which = {2, 3};
        const Material mat{kind == WoodFence ? DemoPalette::Wood
                           : i >= 12         ? DemoPalette::WarmStone
                                             : DemoPalette::Stone,
                           0.5, 0.12, 2.0, 4000 + i};
        for (int e : which) {
            const Edge& edge = edges[e];
            // The two left-hand edges, NW and SW, are shaded lighter than the right-hand ones.
            const bool lit = e == 1 || e == 2;
            // Inset the wall a little from the tile's edge toward its centre.
            auto in = [&](Point p) {
                // Moves 8% of the way toward the centre; e.g. top (48, fy - 24) becomes (48, fy -
                // 22.08).
                return Point{p.x + (48 - p.x) * 0.08, p.y + (fy - p.y) * 0.08};
            };
            const Point a = in(edge.a), b = in(edge.b);
            if (kind == WoodFence) {
                // Five posts at quarter steps along the edge, 4 px wide and reaching 1 px below
                // the ground line, then two rails at 35% and 80% of the height.
                for (int p = 0; p <= 4; ++p) {
                    const double t = p / 4.0;
                    const double x = a.x + (b.x - a.x) * t, y = a.y + (b.y - a.y) * t;
                    c.fillRect(x - 2, y - height, x + 2, y + 1, c.flat(mat, 0.05));
                }
                for (double h : {height * 0.35, height * 0.8})
                    c.line(a.x, a.y - h, b.x, b.y - h, 3, c.flat(mat, lit ? 0.1 : -0.1));
            } else {
                // The face is a quad from the ground line up by height. The shader finds the
                // ground y under column x by interpolating from a.y to b.y, with 1e-9 keeping the
                // division defined, and counts 8 px courses up from it.
                c.fillPolygon(
                    {{a.x, a.y}, {b.x, b.y}, {b.x, b.y - height}, {a.x, a.y - height}},
                    [&](int x, int y) {
                        // Courses of stone blocks.
                        const int course =
                            int((a.y + (b.y - a.y) * ((x - a.x) / (b.x - a.x + 1e-9)) - y) / 8);
                        // Each course shifts the 12 px block grid by 7 px so joints stagger; e.g.
                        // on course 1 vertical joints fall where x + 7 is a multiple of 12.
                        const int block = int((x + course * 7) / 12);
                        const bool joint =
                            int(a.y + (b.y - a.y) * ((x - a.x) / (b.x - a.x + 1e-9)) - y) % 8 ==
                                0 ||
                            (x + course * 7) % 12 == 0;
                        // Side shading, plus a per-block tone from the hash of (block, course,
                        // piece) spread over ±0.075, minus 0.2 on mortar joints.
                        return c.shade(mat, x, y,
                                       (lit ? 0.05 : -0.15) +
                                           (noise.hash(block, course, i) - 0.5) * 0.15 -
                                           (joint ? 0.2 : 0.0));
                    });
                // A lighter cap strip of thickness thick on top of the face.
                c.fillPolygon({{a.x, a.y - height},
                               {b.x, b.y - height},
                               {b.x, b.y - height - thick},
                               {a.x, a.y - height - thick}},
                              c.flat(mat, 0.2));
                if (kind == CityWall) // crenellations
                    for (int m = 0; m < 6; m += 2) {
                        // Merlons fill the first, third and fifth sixths of the edge (m = 0, 2,
                        // 4), each 10 px tall above the cap.
                        const double t0 = m / 6.0, t1 = (m + 1) / 6.0;
                        c.fillPolygon(
                            {{a.x + (b.x - a.x) * t0, a.y + (b.y - a.y) * t0 - height - thick},
                             {a.x + (b.x - a.x) * t1, a.y + (b.y - a.y) * t1 - height - thick},
                             {a.x + (b.x - a.x) * t1, a.y + (b.y - a.y) * t1 - height - thick - 10},
                             {a.x + (b.x - a.x) * t0,
                              a.y + (b.y - a.y) * t0 - height - thick - 10}},
                            c.flat(mat, lit ? 0.1 : -0.1));
                    }
            }
            for (MapCodes::Cell cell : edge.cells)
                art.codes.block(cell);
        }
        c.outline(3);
        shapes.push_back(std::move(art));
    }
    return shapes;
}

// Builds 24 ruined corners, each the two back walls of a 38 by 19 footprint with a jagged top, an
// empty window hole, fallen stones and, on every third piece, ivy; only the style's wall ramp is
// read.
std::vector<ShapeArt> BuildingPainter::ruins(const Noise& noise, const Style& style) {
    std::vector<ShapeArt> shapes;
    for (int i = 0; i < 24; ++i) {
        ShapeArt art = NaturePainter::objectArt(150, "ruin");
        IsoCanvas c(art.picture, noise);
        const double cx = 48, cy = art.picture.height - 26.0;
        const Material wall{style.wall, 0.58, 0.14, 2.5, 5000 + i};
        const double hw = 38, hh = 19;
        // Two broken walls: the back-left and back-right faces of a house, jagged on top.
        for (int side = 0; side < 2; ++side) {
            std::vector<Point> poly;
            // Side 0 runs from the left corner to the back corner, side 1 from the back corner to
            // the right corner.
            const Point a = side == 0 ? Point{cx - hw, cy} : Point{cx, cy - hh};
            const Point b = side == 0 ? Point{cx, cy - hh} : Point{cx + hw, cy};
            poly.push_back(a);
            poly.push_back(b);
            // Top points go from the b end back to the a end, so the outline runs a, b, then back
            // along the top without crossing itself. Each height is 20 plus a hash times 40, 60 or
            // 80 by i % 3.
            for (int s = 8; s >= 0; --s) {
                const double t = s / 8.0;
                const double h = 20 + noise.hash(i, s + side * 10, 1) * (40 + (i % 3) * 20);
                poly.push_back({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t - h});
            }
            c.fillPolygon(poly, c.flat(wall, side == 0 ? 0.1 : -0.06));
            // An empty window arch.
            const double t = 0.5;
            // The window hole is at the middle of each wall, centred 18 px above the ground line.
            const Point w{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t - 18};
            c.fillEllipse(w.x, w.y, 5, 8, c.flat(Material{DemoPalette::Grey, 0.12, 0.05, 2, 1}));
        }
        // Fallen stones.
        for (int s = 0; s < 4; ++s)
            c.blob(20 + noise.hash(i, s, 3) * 56, cy + noise.hash(i, s, 4) * 14 - 4, 5, 4, wall);
        if (i % 3 == 0) // creeping ivy
            for (int d = 0; d < 40; ++d)
                c.fillEllipse(8 + noise.hash(i, d, 5) * 40, cy - noise.hash(i, d, 6) * 40, 1.5, 1.5,
                              c.flat(Material{DemoPalette::Foliage, 0.5, 0.2, 1, 2}));
        c.outline(3);
        // Blocks the back and side cells where the walls stand; Centre and the southern cells stay
        // open.
        art.codes.block(MapCodes::N);
        art.codes.block(MapCodes::NW);
        art.codes.block(MapCodes::NE);
        art.codes.block(MapCodes::W);
        art.codes.block(MapCodes::E);
        shapes.push_back(std::move(art));
    }
    return shapes;
}

// Builds 16 low piles of 10 to 14 stone blobs (10 + i % 5), alternating warm and cool stone; only
// pieces with i % 4 == 3 block their centre cell, and the rest block nothing.
std::vector<ShapeArt> BuildingPainter::rubble(const Noise& noise) {
    std::vector<ShapeArt> shapes;
    for (int i = 0; i < 16; ++i) {
        ShapeArt art = NaturePainter::objectArt(72, "rubble");
        IsoCanvas c(art.picture, noise);
        const double fy = art.picture.height - 24.0;
        const Material stone{i % 2 ? DemoPalette::WarmStone : DemoPalette::Stone, 0.5, 0.15, 2,
                             6000 + i};
        for (int s = 0; s < 10 + i % 5; ++s)
            c.blob(16 + noise.hash(i, s, 1) * 64, fy - 6 + (noise.hash(i, s, 2) - 0.5) * 24,
                   4 + noise.hash(i, s, 3) * 7, 3 + noise.hash(i, s, 4) * 5, stone);
        c.outline(3);
        if (i % 4 == 3)
            art.codes.block(MapCodes::Centre);
        shapes.push_back(std::move(art));
    }
    return shapes;
}

// Builds 24 variants of one landmark kind, passing 190 to objectArt for Palace and 150 otherwise.
// Great squares block only the centre cell, while palaces and arenas block the whole tile.
std::vector<ShapeArt> BuildingPainter::landmark(const Noise& noise, Landmark which) {
    std::vector<ShapeArt> shapes;
    for (int i = 0; i < 24; ++i) {
        ShapeArt art = NaturePainter::objectArt(which == Palace ? 190 : 150, "landmark");
        IsoCanvas c(art.picture, noise);
        const double cx = 48, cy = art.picture.height - 26.0;
        if (which == GreatSquare) {
            const Material pave{DemoPalette::Sand, 0.55, 0.1, 2, 7000 + i};
            c.box(cx, cy, 44, 22, 6, pave, pave, pave);
            const Material marble{DemoPalette::Grey, 0.75, 0.08, 2, 7100 + i};
            // Pieces cycle by i % 3: obelisk, statue on a plinth, then bare paving.
            if (i % 3 == 0) {
                c.box(cx, cy - 6, 12, 6, 60, marble, marble, marble); // obelisk
                // A gold cap from the obelisk top at cy - 66 up to a point at cy - 84.
                c.fillPolygon(
                    {{cx - 12, cy - 66}, {cx, cy - 84}, {cx + 12, cy - 66}, {cx, cy - 60}},
                    c.flat(Material{DemoPalette::Gold, 0.7, 0.1, 2, 1}));
            } else if (i % 3 == 1) {
                c.box(cx, cy - 6, 16, 8, 20, marble, marble, marble); // statue on a plinth
                // Body and head blobs sit above the 20 px plinth, which itself stands on the 6 px
                // paving.
                c.blob(cx, cy - 40, 7, 9, Material{DemoPalette::Gold, 0.55, 0.1, 2, 2});
                c.blob(cx, cy - 56, 5, 6, Material{DemoPalette::Gold, 0.6, 0.1, 2, 3});
            }
            art.codes.block(MapCodes::Centre);
        } else if (which == Palace) {
            const Material wall{DemoPalette::Grey, 0.78, 0.06, 3, 7200 + i};
            // Only st.roof is read from this style: gold domes on odd pieces, slate on even ones.
            const Style st{DemoPalette::Grey, i % 2 ? DemoPalette::Gold : DemoPalette::Slate,
                           DemoPalette::Gold, Dome, false};
            // Wall heights are 70, 90 or 110 by i % 3; top repeats the same sum to find the wall
            // top.
            c.box(cx, cy, 44, 22, 70 + (i % 3) * 20, wall, wall, wall);
            const double top = cy - 70 - (i % 3) * 20;
            for (int col = 0; col < 5; ++col) {
                // Five columns on the left face at s = 0.1, 0.3 and so on up to 0.9, each 4 px
                // wide and 60 px tall.
                const Point p = onLeftFace(cx, cy, 44, 22, 0.1 + col * 0.2, 0);
                c.fillRect(p.x - 2, p.y - 60, p.x + 2, p.y, c.flat(wall, 0.2));
            }
            // The dome is centred 8 px above the wall top with radii 26 by 28, lit from the upper
            // left like drawHouse's dome roof.
            c.fillEllipse(cx, top - 8, 26, 28, [&](int x, int y) {
                const double dx = (x - cx) / 26.0, dy = (y - (top - 8)) / 28.0;
                return c.shade(Material{st.roof, 0.55, 0.05, 2, 1}, x, y, -0.4 * dx - 0.3 * dy);
            });
            // The spire runs from top - 50 to top - 34, overlapping the dome's crown at top - 36
            // by 2 px.
            c.fillRect(cx - 1, top - 50, cx + 1, top - 34,
                       c.flat(Material{DemoPalette::Gold, 0.7, 0, 1, 0}));
            art.codes.blockAll();
        } else {
            // Arena: tiers of curved stone seating with an arched outer wall.
            const Material stone{DemoPalette::WarmStone, 0.55, 0.1, 2, 7300 + i};
            c.box(cx, cy, 46, 23, 60, stone, stone, stone);
            // Two rows of five dark arches on each face, at s = 0.1 to 0.82 in steps of 0.18,
            // spanning 8 to 30 px and 38 to 52 px up.
            for (int a = 0; a < 5; ++a)
                for (int side = 0; side < 2; ++side) {
                    const double s = 0.1 + a * 0.18;
                    faceOpening(c, side == 0, cx, cy, 46, 23, s, s + 0.1, 8, 30,
                                c.flat(Material{DemoPalette::Grey, 0.15, 0.05, 2, 1}));
                    faceOpening(c, side == 0, cx, cy, 46, 23, s, s + 0.1, 38, 52,
                                c.flat(Material{DemoPalette::Grey, 0.2, 0.05, 2, 1}));
                }
            // Four seating rings on top of the 60 px wall, each 8 px narrower in half-width, 3 px
            // lower and darker; they are drawn outer first, so the inner ones step down into a
            // bowl.
            for (int tier = 0; tier < 4; ++tier)
                c.fillDiamond(cx, cy - 60 + tier * 3, 40 - tier * 8, 20 - tier * 4,
                              c.flat(stone, 0.1 - tier * 0.1));
            art.codes.blockAll();
        }
        c.outline(3);
        shapes.push_back(std::move(art));
    }
    return shapes;
}

// Builds 16 gateways of two pillars and a lintel. Pieces with i % 4 < 2 run along the left
// diagonal and the rest along the right; the stone alternates by i % 2, even pieces add a closed
// wooden door and odd ones stay open. Every piece blocks its W and E cells.
std::vector<ShapeArt> BuildingPainter::doorsAndArches(const Noise& noise) {
    std::vector<ShapeArt> shapes;
    for (int i = 0; i < 16; ++i) {
        ShapeArt art = NaturePainter::objectArt(130, "arch");
        IsoCanvas c(art.picture, noise);
        const double cx = 48, cy = art.picture.height - 26.0;
        const Material stone{i % 2 ? DemoPalette::Stone : DemoPalette::WarmStone, 0.55, 0.1, 2,
                             7400 + i};
        const bool left = i % 4 < 2;
        // Two pillars and a lintel along one diagonal, with an open or closed door.
        const Point a = left ? Point{cx - 40, cy - 4} : Point{cx - 6, cy + 14};
        const Point b = left ? Point{cx + 6, cy + 19} : Point{cx + 40, cy - 4};
        c.box(a.x, a.y, 8, 4, 70, stone, stone, stone);
        c.box(b.x, b.y, 8, 4, 70, stone, stone, stone);
        // The lintel spans the outer sides of both pillars, 70 to 84 px above their bases.
        c.fillPolygon(
            {{a.x - 8, a.y - 70}, {b.x + 8, b.y - 70}, {b.x + 8, b.y - 84}, {a.x - 8, a.y - 84}},
            c.flat(stone, 0.1));
        if (i % 2 == 0)
            c.fillPolygon(
                {{a.x + 8, a.y + 4}, {b.x - 8, b.y - 4}, {b.x - 8, b.y - 66}, {a.x + 8, a.y - 62}},
                [&](int x, int y) {
                    // Planks: every eighth pixel column is darker.
                    return c.shade(Material{DemoPalette::Wood, 0.4, 0.1, 2, 3}, x, y,
                                   (x % 8 == 0) ? -0.15 : 0.0);
                });
        c.outline(3);
        art.codes.block(MapCodes::W);
        art.codes.block(MapCodes::E);
        shapes.push_back(std::move(art));
    }
    return shapes;
}

// Builds 16 flights of 5, 6 or 7 steps (5 + i % 3), warm stone for the first eight; even pieces
// climb toward the NW edge and odd ones toward the NE. Stairs mark no blocked cells.
std::vector<ShapeArt> BuildingPainter::stairs(const Noise& noise) {
    std::vector<ShapeArt> shapes;
    for (int i = 0; i < 16; ++i) {
        ShapeArt art = NaturePainter::objectArt(110, "stairs");
        IsoCanvas c(art.picture, noise);
        const double cx = 48, cy = art.picture.height - 24.0;
        const Material stone{i < 8 ? DemoPalette::WarmStone : DemoPalette::Stone, 0.55, 0.08, 2,
                             7500 + i};
        const int steps = 5 + i % 3;
        const double rise = 7;
        const bool towardNw = i % 2 == 0; // climbing toward the NW or the NE edge
        // Each step is a slab on the one below, reaching from its front edge to the back.
        for (int k = 0; k < steps; ++k) {
            // Step k runs from front = 0.5 - k / steps back to -0.5 in tile units, so each higher
            // step is shorter; with 5 steps the fronts are 0.5, 0.3, 0.1, -0.1 and -0.3.
            const double front = 0.5 - double(k) / steps, back = -0.5, w = 0.42;
            auto at = [&](double depth, double across) {
                const double u = towardNw ? depth : across, v = towardNw ? across : -depth;
                // u and v are the two ground axes in tile units: one unit is 48 px across and 24
                // px down, and step k is raised by k times rise.
                return Point{cx + 48 * (u + v), cy + 24 * (u - v) - k * rise};
            };
            // The corner order differs by direction so both list the slab's left, bottom, right
            // and top screen corners in turn; each prism is rise px tall and rests on the step
            // below.
            c.prism({at(towardNw ? back : front, -w), at(front, towardNw ? -w : w),
                     at(towardNw ? front : back, w), at(back, towardNw ? w : -w)},
                    rise, stone, stone, stone);
        }
        c.outline(3);
        shapes.push_back(std::move(art));
    }
    return shapes;
}
