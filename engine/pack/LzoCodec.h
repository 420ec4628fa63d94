#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// The program's one door to LZO1X: packing with LZO1X-999 into a shared packing buffer, and
// checked unpacking into a buffer of known length. The work area and the packing buffer are
// allocated once and reused for the whole run; like every compressed-file user they belong
// to the one GUI thread. packInto alone brings its own memory, for work on another thread.
class LzoCodec {
public:
    // Work memory LZO1X-999 needs (0x70000 bytes).
    static constexpr std::size_t kWorkAreaSize = 458752;

    // Largest packed size of `length` input bytes: incompressible data grows by one
    // sixteenth plus a small constant (input + input/16 + 64 + 3, rounded up here).
    static std::size_t worstCasePackedSize(std::size_t length);

    // Largest unpacked length a stream of `packedLength` bytes can honestly stand for.
    // One LZO1X byte never stands for more than 255 output bytes: a long match or literal
    // run grows its length by 255 per extra zero byte, and every other instruction yields
    // far less per byte. Declared lengths above packed * 256 are therefore damage.
    static std::size_t plausibleUnpackedLimit(std::size_t packedLength);

    // The shared packing buffer, grown to hold at least `capacity` bytes (never shrinks).
    // Returns nullptr only when memory runs out.
    static unsigned char* packingBuffer(std::size_t capacity);

    // Packs source[0 .. length) with LZO1X-999 into the shared packing buffer. On success
    // *packed points into that buffer (valid until the next packing) and *packedLength is
    // set; on failure returns false and prints one trace line.
    static bool pack(const unsigned char* source, std::size_t length, const unsigned char** packed,
                     std::size_t* packedLength);

    // Packs like pack, but into `packed` with work memory of its own, so any thread may call it.
    static bool packInto(const unsigned char* source, std::size_t length,
                         std::vector<unsigned char>& packed);

    // Unpacks a stream that must yield exactly `expectedLength` bytes into `destination`
    // (which holds that many). Never writes past it; any damage, shortfall or leftover
    // input makes it return false. `why` (if given) receives a static reason text;
    // `overrun` (if given) tells whether the stream wanted to go on past `expectedLength`.
    static bool unpack(const unsigned char* packed, std::size_t packedLength,
                       unsigned char* destination, std::size_t expectedLength,
                       const char** why = nullptr, bool* overrun = nullptr);

private:
    static bool ensureInitialised();
};
