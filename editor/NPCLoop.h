#pragma once

#include "engine/base/NYM_Callback.h"

class NPCSprite;

// The mark callback an NPC sprite installs on the animation it shows: each mark tells the
// sprite, which decides whether to switch animations.
class NPCLoop : public NYM_Callback {
public:
    explicit NPCLoop(NPCSprite* sprite);
    NPCLoop(const NPCLoop&) = delete;
    NPCLoop& operator=(const NPCLoop&) = delete;
    ~NPCLoop() override;

    void fire(std::int32_t param) override;

    static int objectCount;

private:
    NPCSprite* sprite;
};
