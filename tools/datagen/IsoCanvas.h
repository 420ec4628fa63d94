#pragma once

#include "tools/datagen/DemoPalette.h"
#include "tools/datagen/Noise.h"
#include "tools/datagen/Picture.h"

#include <functional>
#include <vector>

// A textured material: a palette ramp, a base brightness and noise on top.
struct Material {
    DemoPalette::Ramp ramp = DemoPalette::Grey;
    double base = 0.5;
    double texture = 0.15; // brightness range of the noise
    double grain = 4.0;    // pixels per noise cell
    int salt = 0;
};

// Drawing primitives for isometric art on one picture. Every fill takes a shader that
// gives the palette index of a pixel (0 leaves the pixel alone); light comes from the
// upper left, so left faces are lit and right faces shaded.
class IsoCanvas {
public:
    struct Point {
        double x, y;
    };
    using Shader = std::function<std::uint8_t(int x, int y)>;

    IsoCanvas(Picture& picture, const Noise& noise) : pic_(picture), noise_(noise) {}

    Picture& picture() { return pic_; }
    const Noise& noise() const { return noise_; }

    // The index of `material` at (x, y) with extra brightness `light`.
    std::uint8_t shade(const Material& material, int x, int y, double light = 0.0) const;
    Shader flat(const Material& material, double light = 0.0) const;

    void fillPolygon(const std::vector<Point>& points, const Shader& shader);
    void fillDiamond(double cx, double cy, double halfWidth, double halfHeight,
                     const Shader& shader);
    void fillEllipse(double cx, double cy, double rx, double ry, const Shader& shader);
    void fillRect(double x0, double y0, double x1, double y1, const Shader& shader);
    void line(double x0, double y0, double x1, double y1, double thickness, const Shader& shader);

    // A box standing on the diamond footprint (cx, cy, hw, hh), `height` pixels tall.
    void box(double cx, double cy, double hw, double hh, double height, const Material& left,
             const Material& right, const Material& top);

    // A prism on any convex footprint given as its left, front, right and back corners.
    void prism(const std::vector<Point>& footprint, double height, const Material& left,
               const Material& right, const Material& top);

    // A sphere-lit blob, the building block of foliage and boulders.
    void blob(double cx, double cy, double rx, double ry, const Material& material);

    // An angular rock: a jittered polygon cut into facets around an off-centre peak, each
    // facet lit by the way it faces; `salt` picks the shape.
    void rock(double cx, double cy, double rx, double ry, const Material& material, int salt);

    // Darkens every opaque pixel that touches a transparent one, for a crisp sprite edge.
    void outline(int steps = 4);

    // A soft shadow on the ground: darkens existing pixels inside the ellipse.
    void shadow(double cx, double cy, double rx, double ry, int steps = 3);

private:
    Picture& pic_;
    const Noise& noise_;
};
