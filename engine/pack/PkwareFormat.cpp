/*
 * Builds the format's fixed code tables once. For each of the literal, length and distance
 * alphabets it unpacks run-length packed code lengths, assigns canonical codes in wire form and
 * fills a lookup table indexed by the next bits of the stream. It also holds the base and
 * extra-bit tables that map length symbols to match lengths 2..519 for the encoder and decoder.
 */
#include "engine/pack/PkwareFormat.h"

#include <algorithm>
#include <numeric>

namespace pkware {

namespace {

// Code lengths, run-length packed: each byte is (count - 1) << 4 | bit length, for
// consecutive symbols starting at 0.
constexpr std::uint8_t kLiteralLengthRuns[] = {
    11, 124, 8,   7,   28,  7,   188, 13, 76, 4,  10, 8,  12, 10, 12, 10, 8,  23, 8,  9,
    7,  6,   7,   8,   7,   6,   55,  8,  23, 24, 12, 11, 7,  9,  11, 12, 6,  7,  22, 5,
    7,  24,  6,   11,  9,   6,   7,   22, 7,  11, 38, 7,  9,  8,  25, 11, 8,  11, 9,  12,
    8,  12,  5,   38,  5,   38,  5,   11, 7,  5,  6,  21, 6,  10, 53, 8,  7,  24, 10, 27,
    44, 253, 253, 253, 252, 252, 252, 13, 12, 45, 12, 45, 12, 61, 12, 45, 44, 173};
constexpr std::uint8_t kLengthLengthRuns[] = {3, 2, 19, 36, 53, 38, 23};
constexpr std::uint8_t kDistanceLengthRuns[] = {2, 20, 53, 230, 247, 151, 248};

template <std::size_t N>
void unpackRuns(const std::uint8_t (&runs)[N], std::uint8_t* lengths, int symbols) {
    int symbol = 0;
    for (std::uint8_t run : runs)
        for (int i = 0; i <= run >> 4 && symbol < symbols; ++i)
            lengths[symbol++] = run & 0x0F;
}

// Canonical codes (shorter first, then by symbol), inverted and sent most significant bit
// first; stored as the value to emit least significant bit first.
void buildWireCodes(const std::uint8_t* lengths, int symbols, WireCode* codes) {
    int order[kLiteralSymbols];
    std::iota(order, order + symbols, 0);
    // stable_sort keeps symbols of equal length in symbol order, as canonical codes require.
    std::stable_sort(order, order + symbols, [&](int a, int b) { return lengths[a] < lengths[b]; });
    unsigned int code = 0;
    int previousLength = lengths[order[0]];
    for (int i = 0; i < symbols; ++i) {
        int symbol = order[i];
        int length = lengths[symbol];
        if (i > 0)
            code = (code + 1) << (length - previousLength);
        previousLength = length;
        // Continuing the example, 100 inverts to 011, and reversing its bits gives wire value 110,
        // so the inverted code's top bit leaves first.
        unsigned int inverted = ~code & ((1u << length) - 1);
        unsigned int wire = 0;
        for (int bit = 0; bit < length; ++bit)
            wire |= ((inverted >> (length - 1 - bit)) & 1u) << bit;
        codes[symbol].bits = static_cast<std::uint16_t>(wire);
        codes[symbol].length = static_cast<std::uint8_t>(length);
    }
}

// Every index whose low bits are a symbol's code decodes to that symbol.
void buildDecodeTable(const WireCode* codes, int symbols, DecodeEntry* table, int tableBits) {
    for (int symbol = 0; symbol < symbols; ++symbol) {
        const WireCode& code = codes[symbol];
        // Fills code.bits, code.bits + 2^length and so on, so the lookup finds the code whatever
        // bits follow it; indices no code reaches keep length 0.
        for (unsigned int index = code.bits; index < (1u << tableBits);
             index += 1u << code.length) {
            table[index].symbol = static_cast<std::uint16_t>(symbol);
            table[index].length = code.length;
        }
    }
}

} // namespace

const int PkwareFormat::kLengthBase[kLengthSymbols] = {2,  3,  4,  5,  6,  7,  8,   9,
                                                       10, 12, 16, 24, 40, 72, 136, 264};
const int PkwareFormat::kLengthExtraBits[kLengthSymbols] = {0, 0, 0, 0, 0, 0, 0, 0,
                                                            1, 2, 3, 4, 5, 6, 7, 8};

PkwareFormat::PkwareFormat() {
    std::uint8_t lengths[kLiteralSymbols] = {};
    unpackRuns(kLiteralLengthRuns, lengths, kLiteralSymbols);
    buildWireCodes(lengths, kLiteralSymbols, literal);
    buildDecodeTable(literal, kLiteralSymbols, literalDecode, kMaxLiteralBits);

    unpackRuns(kLengthLengthRuns, lengths, kLengthSymbols);
    buildWireCodes(lengths, kLengthSymbols, length);
    buildDecodeTable(length, kLengthSymbols, lengthDecode, kMaxLengthBits);

    unpackRuns(kDistanceLengthRuns, lengths, kDistanceSymbols);
    buildWireCodes(lengths, kDistanceSymbols, distance);
    buildDecodeTable(distance, kDistanceSymbols, distanceDecode, kMaxDistanceBits);
}

const PkwareFormat& PkwareFormat::tables() {
    // Function-local static: built on the first call, and C++ initialises it only once even with
    // concurrent callers.
    static const PkwareFormat instance;
    return instance;
}

int PkwareFormat::dictionaryBits(unsigned int dictionarySize) {
    switch (dictionarySize) {
    case 1024:
        // 4 low bits times 64 distance symbols span 1024 bytes; likewise 5 bits for 2048 and 6 for
        // 4096.
        return 4;
    case 2048:
        return 5;
    case 4096:
        return 6;
    default:
        return 0;
    }
}

int PkwareFormat::lengthSymbol(int length) {
    // Picks the highest symbol whose base does not exceed length. Example: 11 stops at symbol 8
    // (base 10), leaving 1 for its single extra bit; 519 takes symbol 15 with 255 in 8 extra bits.
    int symbol = kLengthSymbols - 1;
    while (symbol > 0 && kLengthBase[symbol] > length)
        --symbol;
    return symbol;
}

} // namespace pkware
