/*
 * Wraps the LZO1X library. pack compresses with LZO1X-999 into one process-wide packing buffer,
 * using one process-wide work area, and both are set up lazily. packInto allocates both for each
 * call instead. unpack decodes with the bounds-checked decompressor and turns its result code into
 * a static reason text. ensureInitialised runs lzo_init before any compression. CompressedFile
 * also uses packingBuffer to hold a file image while reading it. None of the globals is guarded by
 * a lock.
 */
#include "engine/pack/LzoCodec.h"

#include <cstdio>
#include <cstdlib>
#include <lzo/lzo1x.h>
#include <lzo/lzoconf.h>
#include <mutex>
#include <new>

namespace {

// Example: 1600 input bytes can pack to at most 1600 + 100 + 67 = 1767 bytes, which is the room
// pack and packInto reserve.
constexpr std::size_t kExpansionDivisor = 16;
constexpr std::size_t kExpansionConstant = 64 + 3;
constexpr std::size_t kMaxBytesPerPackedByte = 256;

std::once_flag gInitialisation;
bool gInitFailed = false;
unsigned char* gWorkArea = nullptr;
unsigned char* gPackingBuffer = nullptr;
std::size_t gPackingCapacity = 0;

// Returns static strings, so CompressedFile can keep the pointer after unpack returns.
const char* describeLzoResult(int result) {
    switch (result) {
    case LZO_E_INPUT_OVERRUN:
        return "packed stream ends early";
    case LZO_E_OUTPUT_OVERRUN:
        return "packed stream unpacks to more than the declared length";
    case LZO_E_LOOKBEHIND_OVERRUN:
        return "packed stream refers before its start";
    case LZO_E_INPUT_NOT_CONSUMED:
        return "packed stream has bytes after its end marker";
    case LZO_E_EOF_NOT_FOUND:
        return "packed stream has no end marker";
    default:
        return "packed stream is damaged";
    }
}

} // namespace

std::size_t LzoCodec::worstCasePackedSize(std::size_t length) {
    return length + length / kExpansionDivisor + kExpansionConstant;
}

std::size_t LzoCodec::plausibleUnpackedLimit(std::size_t packedLength) {
    return packedLength * kMaxBytesPerPackedByte;
}

// Once only, also when a worker thread packs first.
bool LzoCodec::ensureInitialised() {
    std::call_once(gInitialisation, [] {
        if (lzo_init() != LZO_E_OK) {
            std::printf("lzo_init() failed !!!\n");
            std::fflush(stdout);
        }
        gWorkArea = static_cast<unsigned char*>(std::malloc(kWorkAreaSize));
        gInitFailed = gWorkArea == nullptr;
    });
    return !gInitFailed;
}

unsigned char* LzoCodec::packingBuffer(std::size_t capacity) {
    // The buffer never shrinks. A failed realloc leaves the old buffer and capacity untouched, but
    // after the buffer grows, a pointer from an earlier call may be stale.
    if (capacity <= gPackingCapacity)
        return gPackingBuffer;
    auto* grown = static_cast<unsigned char*>(std::realloc(gPackingBuffer, capacity));
    if (!grown)
        return nullptr;
    gPackingBuffer = grown;
    gPackingCapacity = capacity;
    return gPackingBuffer;
}

bool LzoCodec::pack(const unsigned char* source, std::size_t length, const unsigned char** packed,
                    std::size_t* packedLength) {
    if (!ensureInitialised()) {
        std::printf("LzoCodec::pack - no memory for the LZO work area\n");
        std::fflush(stdout);
        return false;
    }
    // Sized to the worst case so that lzo1x_999_compress cannot run out of output room.
    unsigned char* out = packingBuffer(worstCasePackedSize(length));
    if (!out) {
        std::printf("LzoCodec::pack - no memory to pack %zu bytes\n", length);
        std::fflush(stdout);
        return false;
    }
    lzo_uint outLength = 0;
    int result = lzo1x_999_compress(source, length, out, &outLength, gWorkArea);
    if (result != LZO_E_OK) {
        std::printf("LzoCodec::pack - lzo1x_999_compress failed (%d)\n", result);
        std::fflush(stdout);
        return false;
    }
    *packed = out;
    *packedLength = outLength;
    return true;
}

bool LzoCodec::packInto(const unsigned char* source, std::size_t length,
                        std::vector<unsigned char>& packed) {
    std::vector<unsigned char> workArea;
    try {
        workArea.resize(kWorkAreaSize);
        packed.resize(worstCasePackedSize(length));
    } catch (const std::bad_alloc&) {
        std::printf("LzoCodec::packInto - no memory to pack %zu bytes\n", length);
        std::fflush(stdout);
        return false;
    }
    // Called only so that lzo_init runs once. Its result is not needed, because the work area here
    // is the local vector.
    ensureInitialised();
    lzo_uint outLength = 0;
    const int result =
        lzo1x_999_compress(source, length, packed.data(), &outLength, workArea.data());
    if (result != LZO_E_OK) {
        std::printf("LzoCodec::packInto - lzo1x_999_compress failed (%d)\n", result);
        std::fflush(stdout);
        return false;
    }
    // Shrinks the vector from the worst-case reservation to the real packed size.
    packed.resize(outLength);
    return true;
}

bool LzoCodec::unpack(const unsigned char* packed, std::size_t packedLength,
                      unsigned char* destination, std::size_t expectedLength, const char** why,
                      bool* overrun) {
    // On entry outLength is the room in destination. The safe decoder never writes past it and
    // sets outLength to the number of bytes it produced.
    lzo_uint outLength = expectedLength;
    int result = lzo1x_decompress_safe(packed, packedLength, destination, &outLength, nullptr);
    const char* reason = nullptr;
    if (result != LZO_E_OK)
        reason = describeLzoResult(result);
    else if (outLength != expectedLength)
        reason = "packed stream unpacks to fewer bytes than declared";
    if (why)
        *why = reason;
    if (overrun)
        *overrun = result == LZO_E_OUTPUT_OVERRUN;
    return reason == nullptr;
}
