#pragma once

#include "app/ui/UiAnswerer.h"

// Installs an answerer for the lifetime of the scope and restores the previous one after.
class UiAnswererScope {
public:
    explicit UiAnswererScope(UiAnswerer& answerer) : previous(UiAnswerer::install(&answerer)) {}
    ~UiAnswererScope() { UiAnswerer::install(previous); }

    UiAnswererScope(const UiAnswererScope&) = delete;
    UiAnswererScope& operator=(const UiAnswererScope&) = delete;

private:
    UiAnswerer* previous;
};
