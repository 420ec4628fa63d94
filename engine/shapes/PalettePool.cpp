/*
 * Interns palettes. add hashes the 1024 bytes and looks for an equal stored copy among entries
 * with the same hash. When none is found, it stores a new heap copy that is never freed. Because
 * equal palettes come back as the same pointer, callers can compare palettes by address.
 */
#include "engine/shapes/PalettePool.h"

#include <array>
#include <cstring>
#include <memory>
#include <unordered_map>
#include <vector>

namespace {

using Palette = std::array<std::uint8_t, PalettePool::kPaletteBytes>;

struct Pool {
    // Pooled palettes keyed by a hash of their bytes; equal hashes are compared in full.
    std::unordered_multimap<std::uint64_t, std::unique_ptr<Palette>> byHash;
};

Pool& pool() {
    static Pool instance;
    return instance;
}

// Mixes each byte in by xor and then multiply. The hash only picks candidates, so a collision
// costs a memcmp, never a wrong answer.
std::uint64_t hashOf(const std::uint8_t* bytes) {
    std::uint64_t hash = 1469598103934665603ull;
    for (std::size_t i = 0; i < PalettePool::kPaletteBytes; ++i) {
        hash = (hash ^ bytes[i]) * 1099511628211ull;
    }
    return hash;
}

} // namespace

const std::uint8_t* PalettePool::add(const std::uint8_t* palette) {
    if (palette == nullptr) {
        return nullptr;
    }
    const std::uint64_t hash = hashOf(palette);
    auto [first, last] = pool().byHash.equal_range(hash);
    for (auto it = first; it != last; ++it) {
        if (std::memcmp(it->second->data(), palette, kPaletteBytes) == 0) {
            return it->second->data();
        }
    }
    // Each palette gets its own allocation, so its address stays fixed however the map grows.
    auto copy = std::make_unique<Palette>();
    std::memcpy(copy->data(), palette, kPaletteBytes);
    const std::uint8_t* stored = copy->data();
    pool().byHash.emplace(hash, std::move(copy));
    return stored;
}

std::size_t PalettePool::size() {
    return pool().byHash.size();
}
