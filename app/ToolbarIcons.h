#pragma once

#include <QIcon>

#include <string>

// The toolbar's 16 by 16 pictures, drawn here rather than loaded, one per command.
class ToolbarIcons {
public:
    static constexpr int size = 16;

    // The picture of a toolbar command; an empty icon for any other id.
    static QIcon icon(int commandId);
    // The picture of a designer tool by its id; a tool without a drawing of its own shows
    // its initial.
    static QIcon toolIcon(const std::string& toolId);
};
