#pragma once

#include "engine/shapes/NYM_BaseTable.h"

#include <optional>
#include <string>
#include <vector>

// A whole table of shapes kept in memory, saved plain (.stb) or through a compressed file.
// A named table reads its file on first use (MGL_ShapeTable).
class NYM_ShapeTable : public NYM_BaseTable {
public:
    // Room for the compressed file's own bookkeeping beyond the records.
    static constexpr int kCompressedSlack = 80240;

    NYM_ShapeTable() = default;
    NYM_ShapeTable(const NYM_ShapeTable&) = delete;
    NYM_ShapeTable& operator=(const NYM_ShapeTable&) = delete;
    ~NYM_ShapeTable() override;

    int saveTable(const char* name) override;
    int saveTableCompressed(const char* name) override;
    int maxCompressedSize() override;
    int getCount() override;
    void setShape(int index, NYM_Shape* shape) override;
    NYM_Shape* getShape(int index) override;
    int firstFreeIndex() override;
    void makeMapShapes() override;
    virtual void loadTable(const char* name);
    virtual void ensureLoaded();

    // Size and drawing of the shape at an index (nothing for empty or out-of-range entries).
    int shapeWidth(int index);
    int shapeHeight(int index);
    void drawShape(int index, int x, int y);
    void drawShapeStretched(int index, int left, int top, int right, int bottom);

    // Hands the shapes over: the table stops deleting them.
    void releaseOwnership() { ownsShapes = 0; }
    // Hands every entry's shape over (as getShape gives it) and stops deleting them. Hollow
    // entries referring into this table are replaced by the shape they refer to and their
    // wrappers deleted, since nobody else could; any other hollow entry is handed over as
    // the wrapper, because the shape it refers to belongs to its own table.
    std::vector<NYM_Shape*> handOverShapes();
    const std::optional<std::string>& fileName() const { return name; }
    bool isLoaded() const { return loaded != 0; }

protected:
    // Reads the file first when the table is named and not loaded yet.
    void loadIfNeeded();
    // Drops every entry (deleting the shapes when owned).
    void clearShapes();
    NYM_Shape* entry(int index) const;

    std::vector<NYM_Shape*> shapes;
    std::optional<std::string> name;
    int loaded = 0;
    int ownsShapes = 1;
};
