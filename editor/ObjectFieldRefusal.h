#pragma once

#include <string>

// Why a field's new value was not taken, in the words (and caption) of the object's dialog;
// an empty caption stands for the application's name.
struct ObjectFieldRefusal {
    std::string message;
    std::string caption;
};
