/*
 * Builds every editor tool once, on first use, and hands out plain pointers to them in the order
 * makeTools pushes them; find looks one up by id.
 */
#include "editor/tools/ToolRegistry.h"

#include "editor/tools/EraserTool.h"
#include "editor/tools/FloodFillTool.h"
#include "editor/tools/ObjectTool.h"
#include "editor/tools/PaintTool.h"
#include "editor/tools/PathTool.h"
#include "editor/tools/PickerTool.h"
#include "editor/tools/RectangleFillTool.h"
#include "editor/tools/SelectTool.h"
#include "editor/tools/TerrainTool.h"

namespace {

std::vector<std::unique_ptr<EditorTool>> makeTools() {
    std::vector<std::unique_ptr<EditorTool>> made;
    made.push_back(std::make_unique<PaintTool>());
    made.push_back(std::make_unique<EraserTool>());
    made.push_back(std::make_unique<RectangleFillTool>());
    made.push_back(std::make_unique<FloodFillTool>());
    made.push_back(std::make_unique<PickerTool>());
    made.push_back(std::make_unique<SelectTool>());
    made.push_back(std::make_unique<TerrainTool>());
    made.push_back(std::make_unique<PathTool>());
    made.push_back(std::make_unique<ObjectTool>());
    return made;
}

} // namespace

const std::vector<EditorTool*>& ToolRegistry::tools() {
    // Function-local statics are built once, safely even across threads, and live until the
    // program exits, so the pointers in all stay valid while it runs.
    static const std::vector<std::unique_ptr<EditorTool>> owned = makeTools();
    // Built after owned and from it, so its order matches makeTools; its first entry, PaintTool,
    // is what defaultTool returns.
    static const std::vector<EditorTool*> all = [] {
        std::vector<EditorTool*> pointers;
        for (const auto& tool : owned)
            pointers.push_back(tool.get());
        return pointers;
    }();
    return all;
}

EditorTool* ToolRegistry::find(const std::string& id) {
    // A linear scan; if two tools shared an id, the earlier one would win.
    for (EditorTool* tool : tools())
        if (tool->id() == id)
            return tool;
    return nullptr;
}
