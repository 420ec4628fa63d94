/*
 * Decodes a DCL stream in one pass on the stack. run reads the two header bytes through the same
 * bit reader used for the tokens. decodeTokens then pulls flag bits, codes and raw bits from input
 * chunks and writes literals and back-reference copies into an output window. The window is handed
 * to write when it fills and keeps its last kHistory bytes for later references. run flushes
 * whatever remains once decoding stops, whether at the end marker or on an error.
 */
#include "engine/pack/PkwareExplode.h"

#include <algorithm>
#include <cstring>

namespace pkware {

namespace {

constexpr int kInputChunk = 2048;
constexpr int kHistory = kMaxDictionary;
constexpr int kOutputChunk = 4096;
// Room for the history, one output chunk and one more token of up to kEndOfStream bytes, written
// before the next slide check.
constexpr int kOutputSize = kHistory + kOutputChunk + kEndOfStream;
// refill stops once more than 56 bits are held, so one more byte always fits in the 64-bit buffer.
constexpr int kFullBits = 56;

// The decoder's state: a bit reader over input chunks and an output window that keeps the
// last dictionary's worth of bytes for back references.
class Exploder {
public:
    Exploder(ReadFunction read, WriteFunction write, void* param)
        : read(read), write(write), param(param), codes(PkwareFormat::tables()) {}

    unsigned int run() {
        unsigned int type = 0, bits = 0;
        // The header is read through the bit reader, which works because the stream starts
        // byte-aligned.
        if (!takeBits(8, type) || !takeBits(8, bits))
            return kBadData;
        if (type != kBinary && type != kAscii)
            return kInvalidMode;
        // 4, 5 and 6 low distance bits go with dictionaries of 1024, 2048 and 4096 bytes.
        if (bits < 4 || bits > 6)
            return kInvalidDictSize;
        ascii = type == kAscii;
        dictionaryBits = static_cast<int>(bits);
        unsigned int result = decodeTokens();
        flushOutput();
        return result;
    }

private:
    unsigned int decodeTokens() {
        while (true) {
            // Sliding only here, before each token, leaves room for the next literal or match in
            // the output buffer.
            if (outputEnd >= kHistory + kOutputChunk)
                slideOutput();
            unsigned int isMatch = 0;
            if (!takeBits(1, isMatch))
                return kBadData;
            if (!isMatch) {
                unsigned int literal = 0;
                if (!(ascii ? takeCode(codes.literalDecode, kMaxLiteralBits, literal)
                            : takeBits(8, literal)))
                    return kBadData;
                output[outputEnd++] = static_cast<unsigned char>(literal);
                ++produced;
                continue;
            }
            int length = 0;
            if (!takeLength(length))
                return kBadData;
            // Length 519 is the end marker and carries no distance.
            if (length == kEndOfStream)
                return kNoError;
            unsigned int distance = 0;
            // produced counts every byte decoded so far, across slides; a distance beyond it would
            // reach before the first byte.
            if (!takeDistance(length, distance) || distance > produced)
                return kBadData;
            copyMatch(static_cast<int>(distance), length);
        }
    }

    bool takeLength(int& length) {
        unsigned int symbol = 0, extra = 0;
        if (!takeCode(codes.lengthDecode, kMaxLengthBits, symbol) ||
            !takeBits(PkwareFormat::lengthExtraBits(static_cast<int>(symbol)), extra))
            return false;
        length = PkwareFormat::lengthBase(static_cast<int>(symbol)) + static_cast<int>(extra);
        return true;
    }

    bool takeDistance(int length, unsigned int& distance) {
        // Two-byte matches carry 2 low distance bits, longer ones the dictionary's 4 to 6. Example
        // with 6 bits: symbol 1 and low bits 35 give (1 << 6) + 35 + 1 = 100.
        int lowBits = length == kMinMatch ? kShortMatchLowBits : dictionaryBits;
        unsigned int symbol = 0, low = 0;
        if (!takeCode(codes.distanceDecode, kMaxDistanceBits, symbol) || !takeBits(lowBits, low))
            return false;
        distance = (symbol << lowBits) + low + 1;
        return true;
    }

    // Overlapping copies repeat the bytes just written, as the format intends.
    void copyMatch(int distance, int length) {
        unsigned char* to = output + outputEnd;
        // from stays inside output: distance is at most 4096 and never more than produced, and
        // after a slide kHistory bytes sit before outputEnd.
        const unsigned char* from = to - distance;
        for (int i = 0; i < length; ++i)
            to[i] = from[i];
        outputEnd += length;
        produced += static_cast<unsigned int>(length);
    }

    void slideOutput() {
        flushOutput();
        // Only called once outputEnd is at least kHistory + kOutputChunk, so the kept tail is
        // whole.
        std::memmove(output, output + outputEnd - kHistory, kHistory);
        outputEnd = kHistory;
        flushedEnd = kHistory;
    }

    void flushOutput() {
        if (outputEnd == flushedEnd)
            return;
        unsigned int size = static_cast<unsigned int>(outputEnd - flushedEnd);
        write(reinterpret_cast<char*>(output + flushedEnd), &size, param);
        flushedEnd = outputEnd;
    }

    void refill() {
        // Stops when input runs out, leaving fewer bits than requested; the callers then fail.
        while (bitCount <= kFullBits) {
            if (inputPosition == inputLength && !fetchInput())
                return;
            bitBuffer |= static_cast<std::uint64_t>(input[inputPosition++]) << bitCount;
            bitCount += 8;
        }
    }

    bool fetchInput() {
        if (endOfInput)
            return false;
        unsigned int wanted = kInputChunk;
        unsigned int given = read(reinterpret_cast<char*>(input), &wanted, param);
        // Clamps a read that reports more bytes than were asked for.
        inputLength = static_cast<int>(std::min(given, wanted));
        inputPosition = 0;
        // A read of 0 marks the end; later calls return false without calling read again.
        endOfInput = inputLength == 0;
        return !endOfInput;
    }

    bool takeBits(int count, unsigned int& value) {
        if (bitCount < count)
            refill();
        if (bitCount < count)
            return false;
        // Counts here are at most 8, so the 32-bit mask shift stays in range.
        value = static_cast<unsigned int>(bitBuffer & ((1u << count) - 1));
        bitBuffer >>= count;
        bitCount -= count;
        return true;
    }

    // Decodes one prefix code; missing bits past the end of input read as zero and then
    // fail the length check.
    bool takeCode(const DecodeEntry* table, int tableBits, unsigned int& symbol) {
        if (bitCount < tableBits)
            refill();
        const DecodeEntry& entry = table[bitBuffer & ((1u << tableBits) - 1)];
        // Length 0 marks an index that no code's bits match; a length above bitCount means the
        // code ran past the input.
        if (entry.length == 0 || entry.length > bitCount)
            return false;
        symbol = entry.symbol;
        bitBuffer >>= entry.length;
        bitCount -= entry.length;
        return true;
    }

    ReadFunction read;
    WriteFunction write;
    void* param;
    const PkwareFormat& codes;
    bool ascii = false;
    int dictionaryBits = 0;

    unsigned char input[kInputChunk];
    int inputLength = 0;
    int inputPosition = 0;
    bool endOfInput = false;
    std::uint64_t bitBuffer = 0;
    int bitCount = 0;

    unsigned char output[kOutputSize];
    int outputEnd = 0;
    int flushedEnd = 0;
    // Total bytes decoded; unlike outputEnd, a slide never resets it.
    unsigned int produced = 0;
};

} // namespace

unsigned int explode(ReadFunction read, WriteFunction write, void* param) {
    // About 10 KiB: cheaper on the stack than a heap block per stream.
    Exploder exploder(read, write, param);
    return exploder.run();
}

} // namespace pkware
