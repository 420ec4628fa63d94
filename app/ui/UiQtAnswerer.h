#pragma once

#include "app/ui/UiAnswerer.h"

// Answers through real Qt message boxes and file dialogs, i.e. asks the person at the screen.
class UiQtAnswerer : public UiAnswerer {
public:
    UiMessageAnswer messageBox(const UiMessageRequest& request) override;
    std::optional<UiFileChoice> fileDialog(const UiFileRequest& request) override;
};
