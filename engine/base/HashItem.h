#pragma once

#include "engine/base/ListItem.h"

#include <cstdint>

// One key/value pair of NYM_HashTable. The key is an object address or any integer.
class HashItem : public ListItem {
public:
    HashItem(std::uintptr_t key, std::int32_t value);
    ~HashItem() override;

    // Items are identical when their keys are equal.
    bool isIdentical(const ListItem* other) const override;

    std::uintptr_t getKey() const { return key; }
    std::int32_t getValue() const { return value; }
    void setValue(std::int32_t newValue) { value = newValue; }

    static int objectCount;

private:
    std::uintptr_t key;
    std::int32_t value;
};
