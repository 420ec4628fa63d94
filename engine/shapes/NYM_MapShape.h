#pragma once

#include "engine/shapes/NYM_Shape.h"

// A tile of the map: an image shape plus the walk codes of the nine cells it covers. Every
// drawing and query slot forwards to the wrapped image; one image may be wrapped by several
// map shapes without copying pixels.
//
// Sides, in storage order, each list three cells from one corner to the other:
// A = N, NE, E (upper right); B = W, SW, S (lower left); C = N, NW, W (upper left);
// D = E, SE, S (lower right). Code 0 is free; the editor treats 6 as impassable.
//
// Building a table of map shapes in memory (the data-tree generator does this):
//   auto* image = new MGL_Shape();
//   image->setPicture(width, height, pixels, palette, transparentIndex);
//   auto* tile = new NYM_MapShape(image);          // owns the image
//   tile->setCentreCode(0);
//   tile->setEdgeCode(NYM_MapShape::kSideA, 1, NYM_MapShape::kImpassable);
//   table.setShape(i, tile);                        // NYM_PicTable table(count)
//   table.saveTable("Pshapes\\Wrld\\house01.ptb");
class NYM_MapShape : public NYM_Shape {
public:
    static constexpr int kSideCount = 4;
    static constexpr int kCellsPerSide = 3;
    static constexpr int kSideA = 0;
    static constexpr int kSideB = 1;
    static constexpr int kSideC = 2;
    static constexpr int kSideD = 3;
    // The code the editor treats as a blocked cell.
    static constexpr int kImpassable = 6;
    // Bytes the map-shape part adds to the wrapped shape's record.
    static constexpr int kRecordOverhead = 60;

    // Wraps `shape` and owns it; kind, centre code and edge codes start at 0.
    explicit NYM_MapShape(NYM_Shape* shape);
    // Shares other's image (not owned) and copies kind and codes.
    NYM_MapShape(const NYM_MapShape& other);
    NYM_MapShape& operator=(const NYM_MapShape&) = delete;
    ~NYM_MapShape() override;

    int width() override;
    int height() override;
    void drawTransparent(int x, int y) override;
    void drawStretched(int left, int top, int right, int bottom) override;
    int hasTransparency() override;
    const NYM_Color& transparentColor() override;
    const std::uint8_t* palette() override;
    int isTransparentAt(int x, int y) override;
    int savePCX(const char* filename) override;
    int convertToRuns() override;
    int isRunForm() override;
    void opaqueBounds(int& left, int& top, int& right, int& bottom) override;
    NYM_MapShape* asMapShape() override { return this; }
    int serialize(RecordSink& file) override;
    int deserialize(RecordSource& file) override;
    int serializeC(RecordSink& stream) override;
    int deserializeC(RecordSource& stream) override;
    int serializedSize() override;

    // Copies kind, centre code and the twelve edge codes; the image stays.
    void copyCodes(const NYM_MapShape& other);
    NYM_Shape* getInner() const { return inner; }
    int getCentreCode() const { return centreCode; }
    // side 0..3 = A..D, i = 0..2; 0 for indices out of range.
    int getEdgeCode(int side, int i) const;
    int getKind() const { return kind; }

    void setCentreCode(int code) { centreCode = code; }
    // Ignored for indices out of range.
    void setEdgeCode(int side, int i, int code);
    void setKind(int value) { kind = value; }

    static int objectCount;

private:
    int writeCodes(RecordSink& sink);
    int readCodes(RecordSource& source);

    int ownsInner = 1;
    NYM_Shape* inner = nullptr;
    int kind = 0;
    int centreCode = 0;
    int edgeCodes[kSideCount][kCellsPerSide] = {};
};
