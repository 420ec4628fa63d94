#pragma once

#include <QIcon>

// The toolbar's 16 by 16 pictures, drawn here rather than loaded, one per command.
class ToolbarIcons {
public:
    static constexpr int size = 16;

    // The picture of a toolbar command; an empty icon for any other id.
    static QIcon icon(int commandId);
};
