#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Writes 8-bit palette pictures as version-5 run-length PCX files.
class PcxWriter {
public:
    // Longest repeat one token can carry.
    static constexpr int kMaxRepeat = 63;

    // Writes `rows` (height rows of exactly width bytes) and `palette` (256 entries of blue,
    // green, red, reserved) to `name`. Returns 0, or -1 after "Failed to open %s\n".
    static int write(const std::string& name, int width, int height, const std::uint8_t* rows,
                     const std::uint8_t* palette);

    // Appends the run-length tokens of one row. A token of n > 0 repeats is 0xC0 | n and
    // the byte, and the last byte of such a run starts the next token; a lone byte of 192
    // or more is escaped as 0xC1 and the byte.
    static void encodeRow(const std::uint8_t* row, int width, std::vector<std::uint8_t>& out);
};
