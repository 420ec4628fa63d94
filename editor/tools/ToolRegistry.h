#pragma once

#include "editor/tools/EditorTool.h"

#include <memory>
#include <string>
#include <vector>

// Every tool of the editor, in the order of the Tools menu and toolbar; the first is the
// tool a new editor starts with. A new tool is one class and one line in ToolRegistry.cpp.
class ToolRegistry {
public:
    static const std::vector<EditorTool*>& tools();
    // Null for an unknown id.
    static EditorTool* find(const std::string& id);
    static EditorTool& defaultTool() { return *tools().front(); }
};
