#pragma once

#include <cstdint>

// The PKWARE Data Compression Library stream format ("implode"), shared by our encoder and
// decoder. A stream is two header bytes (literal mode, dictionary size as 4, 5 or 6 low
// distance bits) and then a bit stream read from the least significant bit of each byte:
//   0, literal        - a raw byte (binary mode) or its fixed Huffman code (ASCII mode)
//   1, length, dist   - copy `length` (2..518) bytes from `dist` (1..dictionary) back;
//                       length 519 ends the stream.
// The fixed Huffman codes are canonical codes sent with their bits inverted, most
// significant bit first.
namespace pkware {

using ReadFunction = unsigned int (*)(char* buffer, unsigned int* size, void* param);
using WriteFunction = void (*)(char* buffer, unsigned int* size, void* param);

// Literal modes.
constexpr unsigned int kBinary = 0;
constexpr unsigned int kAscii = 1;

// Results of implode and explode.
constexpr unsigned int kNoError = 0;
constexpr unsigned int kInvalidDictSize = 1;
constexpr unsigned int kInvalidMode = 2;
constexpr unsigned int kBadData = 3;

constexpr int kMinMatch = 2;
constexpr int kMaxMatch = 518;
constexpr int kEndOfStream = 519;
constexpr unsigned int kMaxDictionary = 4096;
constexpr int kShortMatchLowBits = 2; // a 2-byte match reaches back at most 256 bytes

constexpr int kLiteralSymbols = 256;
constexpr int kLengthSymbols = 16;
constexpr int kDistanceSymbols = 64;
constexpr int kMaxLiteralBits = 13;
constexpr int kMaxLengthBits = 7;
constexpr int kMaxDistanceBits = 8;

// One code as it goes on the wire: `bits` sent least significant bit first.
struct WireCode {
    std::uint16_t bits = 0;
    std::uint8_t length = 0;
};

// A lookup entry for decoding: the symbol whose code is the low `length` bits of the index.
struct DecodeEntry {
    std::uint16_t symbol = 0;
    std::uint8_t length = 0;
};

// The format's fixed code tables and their decode tables, built once.
class PkwareFormat {
public:
    static const PkwareFormat& tables();

    // Low distance bits of a dictionary size, or 0 when the size is not 1024, 2048 or 4096.
    static int dictionaryBits(unsigned int dictionarySize);

    // The length symbol for a match length (2..519) and its extra-bit value.
    static int lengthSymbol(int length);
    static int lengthBase(int symbol) { return kLengthBase[symbol]; }
    static int lengthExtraBits(int symbol) { return kLengthExtraBits[symbol]; }

    WireCode literal[kLiteralSymbols];
    WireCode length[kLengthSymbols];
    WireCode distance[kDistanceSymbols];
    DecodeEntry literalDecode[1 << kMaxLiteralBits];
    DecodeEntry lengthDecode[1 << kMaxLengthBits];
    DecodeEntry distanceDecode[1 << kMaxDistanceBits];

private:
    PkwareFormat();

    static const int kLengthBase[kLengthSymbols];
    static const int kLengthExtraBits[kLengthSymbols];
};

} // namespace pkware
