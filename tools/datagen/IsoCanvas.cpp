/*
 * Rasterises filled shapes onto the referenced picture, taking every pixel's palette index from a
 * Shader callback; a zero return leaves the pixel untouched, so shaders can mask. fillPolygon is
 * the core scanline filler, and the diamond, rectangle and thick-line fills only build corner
 * lists for it, while fillEllipse tests pixel centres directly. The solid-object helpers box,
 * prism, blob and rock choose per-face or per-pixel light offsets and pass them to shade, which
 * adds fractal noise from the shared Noise to the material's base brightness before the ramp
 * lookup. outline and shadow change only pixels that already hold a non-zero index.
 */
#include "tools/datagen/IsoCanvas.h"

#include <algorithm>
#include <cmath>

namespace {
// Period of the texture noise in noise cells; at the default grain of 4 pixels per cell the
// pattern repeats every 2048 pixels.
constexpr int noisePeriod = 512;
}

// Noise from fractal lies in [0, 1); centring it on zero and scaling by twice texture spreads it
// over about ±texture. Example: base 0.5, light 0.15, noise 0.7, texture 0.15 gives 0.5 + 0.15 +
// 0.2 * 0.3 = 0.71 for shadeOf. Dividing x and y by grain sets the noise cell size in pixels.
std::uint8_t IsoCanvas::shade(const Material& m, int x, int y, double light) const {
    const double n = noise_.fractal(x / m.grain, y / m.grain, noisePeriod, 3, m.salt) - 0.5;
    return DemoPalette::shadeOf(m.ramp, m.base + light + n * 2.0 * m.texture);
}

// The lambda captures this, a copy of the material and the light, so a temporary Material argument
// is fine, but the shader must not outlive the canvas.
IsoCanvas::Shader IsoCanvas::flat(const Material& material, double light) const {
    return [this, material, light](int x, int y) { return shade(material, x, y, light); };
}

// Even-odd scanline fill. Each row is sampled at its pixel-centre height y + 0.5, the x positions
// where polygon edges cross that line are collected and sorted, and the spans between pairs are
// filled. This also handles concave outlines. Fewer than three points draw nothing.
void IsoCanvas::fillPolygon(const std::vector<Point>& points, const Shader& shader) {
    if (points.size() < 3)
        return;
    double minY = points[0].y, maxY = points[0].y;
    for (const Point& p : points) {
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    // Clamps the row range to the picture. Rows the polygon doesn't reach simply find no
    // crossings.
    const int y0 = std::max(0, static_cast<int>(std::floor(minY)));
    const int y1 = std::min(pic_.height - 1, static_cast<int>(std::ceil(maxY)));
    std::vector<double> crossings;
    for (int y = y0; y <= y1; ++y) {
        const double sy = y + 0.5;
        crossings.clear();
        for (size_t i = 0; i < points.size(); ++i) {
            const Point& a = points[i];
            const Point& b = points[(i + 1) % points.size()];
            // The half-open test counts a vertex lying exactly on the sample line once rather than
            // twice. It also skips horizontal edges, so the division below never has b.y == a.y.
            if ((a.y <= sy && b.y > sy) || (b.y <= sy && a.y > sy))
                crossings.push_back(a.x + (sy - a.y) * (b.x - a.x) / (b.y - a.y));
        }
        std::sort(crossings.begin(), crossings.end());
        for (size_t i = 0; i + 1 < crossings.size(); i += 2) {
            // A pixel is filled when its centre x + 0.5 lies in [left, right). Example: crossings
            // 2.3 and 5.7 give xa = ceil(1.8) = 2 and xb = ceil(5.2) - 1 = 5, so pixels 2..5 are
            // filled, whose centres 2.5..5.5 lie inside.
            const int xa = std::max(0, static_cast<int>(std::ceil(crossings[i] - 0.5)));
            const int xb =
                std::min(pic_.width - 1, static_cast<int>(std::ceil(crossings[i + 1] - 0.5)) - 1);
            // A zero from the shader skips the pixel. This is how shadow's shader leaves empty
            // pixels empty.
            for (int x = xa; x <= xb; ++x)
                if (std::uint8_t c = shader(x, y))
                    pic_.set(x, y, c);
        }
    }
}

// Corners in order top, right, bottom, left: the isometric footprint with half-width hw and
// half-height hh.
void IsoCanvas::fillDiamond(double cx, double cy, double hw, double hh, const Shader& shader) {
    fillPolygon({{cx, cy - hh}, {cx + hw, cy}, {cx, cy + hh}, {cx - hw, cy}}, shader);
}

// The bounding box is truncated and then widened by one pixel; the per-pixel centre test below
// does the real clipping.
void IsoCanvas::fillEllipse(double cx, double cy, double rx, double ry, const Shader& shader) {
    const int y0 = std::max(0, static_cast<int>(cy - ry));
    const int y1 = std::min(pic_.height - 1, static_cast<int>(cy + ry) + 1);
    const int x0 = std::max(0, static_cast<int>(cx - rx));
    const int x1 = std::min(pic_.width - 1, static_cast<int>(cx + rx) + 1);
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            // Normalised offset of the pixel centre; the pixel is inside when this offset lies
            // within the unit circle.
            const double dx = (x + 0.5 - cx) / rx, dy = (y + 0.5 - cy) / ry;
            if (dx * dx + dy * dy <= 1.0)
                if (std::uint8_t c = shader(x, y))
                    pic_.set(x, y, c);
        }
}

// Passing the rectangle as a polygon gives its edges the same pixel-centre rule as every other
// fill.
void IsoCanvas::fillRect(double x0, double y0, double x1, double y1, const Shader& shader) {
    fillPolygon({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}, shader);
}

// Builds a quadrilateral of width t around the segment, where (nx, ny) is the unit normal scaled
// to half the thickness. Example: (0,0) to (10,0) with t = 4 gives ny = 2, a band from y = -2 to
// 2. The 1e-6 floor avoids dividing by zero; a zero-length line then collapses to a single point
// and fills nothing.
void IsoCanvas::line(double x0, double y0, double x1, double y1, double t, const Shader& shader) {
    const double dx = x1 - x0, dy = y1 - y0;
    const double len = std::max(1e-6, std::hypot(dx, dy));
    const double nx = -dy / len * t / 2.0, ny = dx / len * t / 2.0;
    fillPolygon({{x0 + nx, y0 + ny}, {x1 + nx, y1 + ny}, {x1 - nx, y1 - ny}, {x0 - nx, y0 - ny}},
                shader);
}

// Draws the left face, then the right face, then the top diamond, so the top covers the faces'
// shared upper edge. Each side face darkens toward its lower part.
void IsoCanvas::box(double cx, double cy, double hw, double hh, double height, const Material& left,
                    const Material& right, const Material& top) {
    // Left face: from the left corner to the bottom corner, raised by the height.
    fillPolygon({{cx - hw, cy}, {cx, cy + hh}, {cx, cy + hh - height}, {cx - hw, cy - height}},
                [&](int x, int y) {
                    // fromBottom is 0 on the front-bottom row and rises upward, divided by height
                    // + hh (floored at 1). Example: height 80, hh 5, 40 rows up gives 40/85 ≈ 0.47
                    // and light ≈ 0.05 - 0.08 * 0.53 ≈ 0.008.
                    const double fromBottom = (cy + hh - y) / std::max(1.0, height + hh);
                    return shade(left, x, y, 0.05 - 0.08 * (1.0 - fromBottom));
                });
    // The right face mirrors the left across the front corner, with light from -0.24 at the bottom
    // to -0.18 at the top, so it reads as shaded.
    fillPolygon({{cx, cy + hh}, {cx + hw, cy}, {cx + hw, cy - height}, {cx, cy + hh - height}},
                [&](int x, int y) {
                    const double fromBottom = (cy + hh - y) / std::max(1.0, height + hh);
                    return shade(right, x, y, -0.18 - 0.06 * (1.0 - fromBottom));
                });
    fillDiamond(cx, cy - height, hw, hh, flat(top, 0.15));
}

// Needs exactly four corners in left, front, right, back order; any other count draws nothing.
// Only the faces on edges 0–1 and 1–2 are drawn, then the raised top over them.
void IsoCanvas::prism(const std::vector<Point>& f, double height, const Material& left,
                      const Material& right, const Material& top) {
    if (f.size() != 4)
        return;
    // Subtracting height moves a point up the screen, because y grows downward.
    auto raised = [height](Point p) { return Point{p.x, p.y - height}; };
    fillPolygon({f[0], f[1], raised(f[1]), raised(f[0])}, flat(left, 0.02));
    fillPolygon({f[1], f[2], raised(f[2]), raised(f[1])}, flat(right, -0.2));
    fillPolygon({raised(f[0]), raised(f[1]), raised(f[2]), raised(f[3])}, flat(top, 0.15));
}

// Shades the ellipse as a sphere: dz is the height of a unit hemisphere over the normalised pixel,
// so (dx, dy, dz) is its normal.
void IsoCanvas::blob(double cx, double cy, double rx, double ry, const Material& m) {
    fillEllipse(cx, cy, rx, ry, [&](int x, int y) {
        const double dx = (x + 0.5 - cx) / rx, dy = (y + 0.5 - cy) / ry;
        const double dz = std::sqrt(std::max(0.0, 1.0 - dx * dx - dy * dy));
        // Light from the upper left and a little in front.
        const double lambert = std::max(0.0, -0.55 * dx - 0.6 * dy + 0.58 * dz);
        // Shifting and compressing the lambert term gives about +0.32 on the brightest spot,
        // -0.385 where it is 0, and 0.021 at the centre (lambert 0.58).
        return shade(m, x, y, (lambert - 0.55) * 0.7);
    });
}

// Eight rim points sit at jittered angles, with radii of 0.8 to 1.1 times rx and ry. Each is
// derived from hash(j, salt, ...), so a given seed and salt reproduce the same outline.
void IsoCanvas::rock(double cx, double cy, double rx, double ry, const Material& m, int salt) {
    constexpr int corners = 8;
    const Point peak{cx - rx * 0.15, cy - ry * 0.25};
    std::vector<Point> rim;
    for (int j = 0; j < corners; ++j) {
        // The jitter is (hash - 0.5) * 0.6 of a 45° step, so each corner moves by up to ±13.5°
        // from even spacing.
        const double a = (j + (noise_.hash(j, salt, 1) - 0.5) * 0.6) * 2.0 * M_PI / corners;
        const double r = 0.8 + noise_.hash(j, salt, 2) * 0.3;
        rim.push_back({cx + std::cos(a) * rx * r, cy + std::sin(a) * ry * r});
    }
    // Each facet is a triangle from the off-centre peak to one rim edge.
    for (int j = 0; j < corners; ++j) {
        const Point& a = rim[j];
        const Point& b = rim[(j + 1) % corners];
        // Facets facing up and to the left catch the light.
        const double fx = (a.x + b.x) / 2 - peak.x, fy = (a.y + b.y) / 2 - peak.y;
        const double len = std::max(1e-6, std::hypot(fx, fy));
        // Light depends on the direction from the peak to the facet's midpoint. A facet straight
        // above the peak gets 1.4 * 0.16 - 0.04 = 0.184; one straight below gets -0.264.
        const double light = (-fx - 1.4 * fy) / len * 0.16 - 0.04;
        fillPolygon({peak, a, b}, flat(m, light));
    }
}

// Edge tests read a snapshot, so pixels already darkened in this pass don't change what their
// neighbours see, and the result doesn't depend on scan order.
void IsoCanvas::outline(int steps) {
    Picture copy = pic_;
    for (int y = 0; y < pic_.height; ++y)
        for (int x = 0; x < pic_.width; ++x) {
            const std::uint8_t c = copy.at(x, y);
            if (c == 0)
                continue;
            const bool edge = copy.at(x - 1, y) == 0 || copy.at(x + 1, y) == 0 ||
                              copy.at(x, y - 1) == 0 || copy.at(x, y + 1) == 0;
            if (edge)
                pic_.set(x, y, DemoPalette::darker(c, steps));
        }
}

// The shader returns the darkened existing index, or 0 for an empty pixel, so empty pixels stay
// empty. It reads pic_ while fillEllipse writes it, but it reads each pixel only once, before that
// pixel is written.
void IsoCanvas::shadow(double cx, double cy, double rx, double ry, int steps) {
    fillEllipse(cx, cy, rx, ry, [&](int x, int y) {
        const std::uint8_t c = pic_.at(x, y);
        return c ? DemoPalette::darker(c, steps) : std::uint8_t(0);
    });
}
