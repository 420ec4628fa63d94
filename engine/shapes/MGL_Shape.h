#pragma once

#include "engine/gfx/MGL_Color.h"
#include "engine/shapes/MGL_BitmapHeader.h"
#include "engine/shapes/MGL_RunData.h"
#include "engine/shapes/NYM_Shape.h"

#include <array>
#include <functional>
#include <memory>
#include <vector>

class ShapeDisplayCache;

// The engine's picture. Bitmap form: an 8-bit palette bitmap (loaded from a PCX or Windows
// bitmap file, read from a table, or handed over in memory). Run form, after
// convertToRuns(): per-row spans of 16-bit display pixels, drawn by copying straight into
// the surface; leading transparent rows are trimmed, so callers place shapes by their
// bottom edge.
//
// Making a shape from a picture in memory (what the data-tree generator does):
//   auto* shape = new MGL_Shape();
//   shape->setPicture(96, 48, indexes, paletteBGRA, transparentIndex);  // -1: opaque
// then wrap it in an NYM_MapShape or put it straight into a table and saveTable().
class MGL_Shape : public NYM_Shape {
public:
    // Conversion limits of the run form.
    static constexpr int kMaxRunWidth = 255;
    static constexpr int kMaxRunHeight = 254;
    static constexpr int kMaxRunBytes = 400000;
    // savePCX writes nothing wider or higher than this.
    static constexpr int kMaxPcxDimension = 5000;
    // Passed as transparent index of setPicture for an opaque picture.
    static constexpr int kOpaque = -1;

    MGL_Shape();
    // Sharing copy: same pixel buffer, palette and pixel format, bitmap form (a run-form
    // shape, which has no bitmap, is copied with its spans).
    MGL_Shape(const MGL_Shape& other);
    MGL_Shape& operator=(const MGL_Shape&) = delete;
    ~MGL_Shape() override;

    // Deep copy: its own pixel buffer and pixel format, bitmap form.
    std::unique_ptr<MGL_Shape> deepCopy() const;

    // Loads a PCX (a name containing ".pcx" or ".PCX") or Windows bitmap picture as an
    // opaque shape; 1 on success, 0 on failure (the shape is then empty).
    int loadOpaque(const char* filename);
    // Loads a picture whose pixels of colour `colour` (as palette index or colour value)
    // are transparent; 0 without a current graphics system.
    int loadTransparent(const char* filename, const MGL_Color& colour);

    // Takes an 8-bit picture from memory: `pixels` holds height rows of width palette
    // indexes, `palette` 256 entries of blue, green, red, reserved bytes. With a
    // transparentIndex of 0..255 that index is transparent, with kOpaque the picture is
    // opaque. Returns 1, or 0 for a bad size or missing data.
    int setPicture(int width, int height, const std::uint8_t* pixels, const std::uint8_t* palette,
                   int transparentIndex);

    int width() override { return width_; }
    int height() override { return height_; }
    void draw(int x, int y) override;
    void drawTransparent(int x, int y) override;
    void drawStretched(int left, int top, int right, int bottom) override;
    int hasTransparency() override { return opaque == 0 ? 1 : 0; }
    const NYM_Color& transparentColor() override { return transparentColour; }
    const std::uint8_t* palette() override;
    int isTransparentAt(int x, int y) override;
    int savePCX(const char* filename) override;
    int convertToRuns() override;
    int isRunForm() override { return runForm; }
    void opaqueBounds(int& left, int& top, int& right, int& bottom) override;
    int serialize(RecordSink& file) override;
    int deserialize(RecordSource& file) override;
    int serializeC(RecordSink& stream) override;
    int deserializeC(RecordSource& stream) override;
    int serializedSize() override;

    // Gives the bitmap a palette (pooled) and recomputes the transparent colour.
    void setPalette(const std::uint8_t* palette);
    // A new copy of the palette (1024 bytes), empty without one.
    std::vector<std::uint8_t> copyPalette() const;
    // Passes every opaque colour (8-bit components) through `change`; transparent pixels
    // stay transparent. Only this shape changes, not the ones it shares pixels with.
    void recolour(const std::function<void(int& red, int& green, int& blue)>& change);
    // Transparent colour from the palette entry of the transparent value.
    void computeTransparentColour();

    const MGL_BitmapHeader* bitmap() const { return bitmap_.get(); }
    const MGL_RunData& runs() const { return runs_; }
    int transparentValue() const { return transparentValue_; }
    int isOpaque() const { return opaque; }
    // Shapes sharing this shape's pixel buffer, this one included (0 without pixels).
    long sharedCount() const;

    static int objectCount;

private:
    int loadPicture(const char* filename);
    void releaseBitmap();
    int writeRecord(RecordSink& sink, bool packed);
    int readRecord(RecordSource& source, bool packed);
    bool readBitmapRecord(RecordSource& source, std::int32_t opaqueFlag, bool packed);
    bool readRunRecord(RecordSource& source, bool packed);
    void drawRunForm(int x, int y, bool skipTransparent);
    void drawBitmapForm(int x, int y, bool skipTransparent);
    const ShapeDisplayCache& displayPixels();
    // 16-bit display value of every palette index (grey levels without a palette).
    std::array<std::uint16_t, 256> colourTable() const;
    std::uint16_t key() const { return static_cast<std::uint16_t>(transparentColour.value()); }

    int width_ = 0;
    int height_ = 0;
    MGL_Color transparentColour;
    int transparentValue_ = 0;
    int opaque = 0;
    int runForm = 0;
    std::unique_ptr<MGL_BitmapHeader> bitmap_;
    MGL_RunData runs_;
    std::unique_ptr<ShapeDisplayCache> displayCache;
};
