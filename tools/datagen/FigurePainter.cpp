/*
 * Draws NPC frames on a 48 by 72 picture from strokes and fills laid down back to front. Clothes,
 * hair, skin and extras follow from the NPC number, and the pose follows from the frame: frames
 * 0..15 are one walk cycle and 16..31 are one idle cycle. npcFrames collects all 32 frames.
 * stillFigures takes the first idle frame of 24 further numbers and appends the standing stones.
 */
#include "tools/datagen/FigurePainter.h"

#include "tools/datagen/NaturePainter.h"

#include <cmath>

namespace {

using Ramp = DemoPalette::Ramp;

const Ramp tunics[] = {DemoPalette::Crimson, DemoPalette::Slate, DemoPalette::Foliage,
                       DemoPalette::Violet,  DemoPalette::Dirt,  DemoPalette::Gold,
                       DemoPalette::Water,   DemoPalette::Grey,  DemoPalette::RoofRed};
const Ramp hairs[] = {DemoPalette::Dirt, DemoPalette::Gold, DemoPalette::Grey, DemoPalette::Wood};

void limb(IsoCanvas& c, double x0, double y0, double x1, double y1, double w, const Material& m,
          double light) {
    c.line(x0, y0, x1, y1, w, c.flat(m, light));
}

} // namespace

ShapeArt FigurePainter::figure(const Noise& noise, int npc, int frame) {
    ShapeArt art;
    art.picture = Picture(width, height);
    art.label = frame < framesPerAnimation ? "walk" : "idle";
    IsoCanvas c(art.picture, noise);
    const Material skin{DemoPalette::Skin, 0.45 + (npc % 3) * 0.12, 0.03, 2, 1};
    // Nine tunic ramps and four hair ramps: npc 10 gets a Slate tunic, Gold legs ((10 / 9 + 4) % 9
    // = 5), Grey hair and skin at 0.57, because skin steps through 0.45, 0.57 and 0.69 with npc %
    // 3.
    const Material tunic{tunics[npc % 9], 0.5, 0.06, 2, 2 + npc};
    const Material legs{tunics[(npc / 9 + 4) % 9], 0.3, 0.05, 2, 3};
    const Material hair{hairs[npc % 4], 0.35, 0.1, 1.5, 4};
    const bool walking = frame < framesPerAnimation;
    // One full cycle takes 16 frames; frame 20 is idle with phase pi/2, which gives swing 0, bob
    // 0.6 and the largest wave of 14.
    const double phase = (frame % framesPerAnimation) * 2.0 * M_PI / framesPerAnimation;
    const double swing = walking ? std::sin(phase) : 0.0;
    const double bob = walking ? std::abs(std::cos(phase)) * 1.5 : std::sin(phase) * 0.6;
    const double cx = width / 2.0, ground = height - 6.0;
    // Heights are measured up from the ground line at y 66, so a positive bob lifts the hip,
    // shoulders and head together.
    const double hip = ground - 22 - bob, shoulder = hip - 18, head = shoulder - 8;
    const bool robe = npc % 5 == 4;
    c.shadow(cx, ground, 11, 4, 3);
    // Far leg and arm first, darker.
    limb(c, cx - 2, hip, cx - 2 - swing * 7, ground, 5, legs, -0.15);
    // Only the first half of the idle cycle raises the hand, because the negative half of the sine
    // is cut to zero; at wave 14 the arm ends 11 pixels above the shoulder line.
    const double wave = walking ? 0.0 : std::max(0.0, std::sin(phase)) * 14;
    limb(c, cx + 6, shoulder + 2, cx + 6 - swing * 6, shoulder + 17, 4, tunic, -0.2);
    // Robed NPCs (npc % 5 == 4) skip this leg, and the robe fill down to the ground covers most of
    // the far leg.
    if (!robe)
        limb(c, cx + 2, hip, cx + 2 + swing * 7, ground, 5, legs, 0.0);
    // Body.
    if (robe)
        c.fillPolygon(
            {{cx - 7, shoulder}, {cx + 7, shoulder}, {cx + 10, ground}, {cx - 10, ground}},
            [&](int x, int y) { return c.shade(tunic, x, y, x < cx ? 0.08 : -0.12); });
    else
        c.fillPolygon(
            {{cx - 7, shoulder}, {cx + 7, shoulder}, {cx + 8, hip + 4}, {cx - 8, hip + 4}},
            [&](int x, int y) { return c.shade(tunic, x, y, x < cx ? 0.08 : -0.12); });
    // The belt is drawn after the body so it lies over the tunic at hip height.
    c.fillRect(cx - 8, hip, cx + 8, hip + 2, c.flat(Material{DemoPalette::Wood, 0.25, 0, 1, 0}));
    // Near arm, waving while idle.
    limb(c, cx - 6, shoulder + 2, cx - 6 + swing * 6 - wave * 0.3, shoulder + 17 - wave * 2, 4,
         tunic, 0.1);
    // The hand sits one pixel past the end of the near arm and uses the same wave offsets, so it
    // follows the arm.
    c.fillEllipse(cx - 6 + swing * 6 - wave * 0.3, shoulder + 18 - wave * 2, 2.2, 2.2,
                  c.flat(skin));
    // Head and hair.
    c.blob(cx, head, 5.5, 6, skin);
    c.fillEllipse(cx + 0.5, head - 3, 6, 3.5, c.flat(hair));
    if (npc % 7 == 3) // a hat
        c.fillPolygon({{cx - 9, head - 4}, {cx + 9, head - 4}, {cx, head - 15}},
                      c.flat(tunic, -0.1));
    c.fillRect(cx - 3, head, cx - 2, head + 1, c.flat(Material{DemoPalette::Grey, 0.1, 0, 1, 0}));
    c.outline(4);
    return art;
}

std::vector<ShapeArt> FigurePainter::npcFrames(const Noise& noise, int npc) {
    std::vector<ShapeArt> frames;
    for (int f = 0; f < frameCount; ++f)
        frames.push_back(figure(noise, npc, f));
    return frames;
}

std::vector<ShapeArt> FigurePainter::stillFigures(const Noise& noise) {
    std::vector<ShapeArt> shapes;
    for (int i = 0; i < 24; ++i) {
        // Frame 16 is idle at phase 0, so swing, bob and wave are all zero and the arms hang
        // straight.
        ShapeArt art = figure(noise, 100 + i, framesPerAnimation); // idle, arms down
        art.label = "figure";
        // Each still figure blocks only the centre cell of its tile.
        art.codes.block(MapCodes::Centre);
        shapes.push_back(std::move(art));
    }
    for (ShapeArt& stone : NaturePainter::standingStones(noise, false))
        shapes.push_back(std::move(stone));
    return shapes;
}
