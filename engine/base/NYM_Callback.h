#pragma once

#include <cstdint>

// What a timed request calls when it is due. Often mixed in as a second base.
class NYM_Callback {
public:
    virtual void fire(std::int32_t param) = 0;
    virtual ~NYM_Callback() = default;
};
