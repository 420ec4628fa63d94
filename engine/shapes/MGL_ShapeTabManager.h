#pragma once

#include "engine/shapes/NYM_ShapeTabManager.h"

// The shape-table manager on picture tables read through an open-file cache (by default the
// manager's own program-wide cache).
class MGL_ShapeTabManager : public NYM_ShapeTabManager {
public:
    explicit MGL_ShapeTabManager(int slotCount, OpenFileCache* cache = nullptr);
    ~MGL_ShapeTabManager() override;

    int loadSlot(int index) override;
};
