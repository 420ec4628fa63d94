/*
 * Compresses with a hash-chain search and one step of lazy matching. run writes the two header
 * bytes, keeps the window filled ahead of position, asks bestMatchAt for each position and emits
 * either a match or a literal through the bit accumulator. At the end it writes the end marker and
 * pads and flushes the last byte. bestMatchAt enters positions into the chains only up to where it
 * searches. implode checks mode and dictionary size before the encoder is made.
 */
#include "engine/pack/PkwareImplode.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace pkware {

namespace {

constexpr int kInputChunk = 4096;
// Dictionary history, one input chunk and one full-length match of lookahead.
constexpr int kWindowSize = kMaxDictionary + kInputChunk + kMaxMatch;
constexpr int kOutputChunk = 2048;
constexpr int kHashBits = 12;
constexpr int kHashSize = 1 << kHashBits;
// Chain-walk limits trade search time for compression; matches of kLazyLimit bytes or more skip
// the lazy check.
constexpr int kMaxChainSteps = 1024;
constexpr int kMaxShortChainSteps = 8;
constexpr int kLazyLimit = 32;
constexpr int kCostCheckedLength = 4;
constexpr int kBitsPerCoveredByte = 8;
constexpr int kNoPosition = -1;
// 2 low bits plus 6 bits of distance symbol reach 256 bytes.
constexpr int kShortMatchReach = 1 << (kShortMatchLowBits + 6);

struct Match {
    int length = 0;
    int distance = 0;
};

// The encoder's state: the sliding input window with hash chains over 3-byte prefixes (and
// 2-byte ones for the short matches that reach 256 bytes back), and
// a bit accumulator feeding the output chunk.
class Imploder {
public:
    Imploder(ReadFunction read, WriteFunction write, void* param, unsigned int type,
             unsigned int dictionarySize)
        : read(read), write(write), param(param), ascii(type == kAscii),
          dictionarySize(static_cast<int>(dictionarySize)),
          dictionaryBits(PkwareFormat::dictionaryBits(dictionarySize)),
          codes(PkwareFormat::tables()) {
        // kNoPosition ends every chain until positions are inserted.
        std::fill(std::begin(head), std::end(head), kNoPosition);
        std::fill(std::begin(head2), std::end(head2), kNoPosition);
    }

    void run() {
        // The header bytes go out while the bit buffer is still empty.
        putByte(ascii ? kAscii : kBinary);
        putByte(static_cast<unsigned char>(dictionaryBits));
        fill();
        while (true) {
            // Refills when fewer than a full match plus one byte remain, so the lazy check at
            // position + 1 can see a full-length match.
            if (!endOfInput && end - position < kMaxMatch + 1) {
                slide();
                fill();
            }
            if (position >= end)
                break;
            Match match = bestMatchAt(position);
            // Lazy evaluation: a longer match one byte later beats this one.
            if (match.length >= kMinMatch && match.length < kLazyLimit &&
                bestMatchAt(position + 1).length > match.length)
                match = Match{};
            if (match.length >= kMinMatch) {
                putMatch(match);
                // The skipped positions go into the chains at the next insertUpTo call.
                position += match.length;
            } else {
                putLiteral(window[position]);
                ++position;
            }
        }
        putEndMarker();
        flushBits();
        flushOutput();
    }

private:
    void fill() {
        // Keeps reading until the window is full or read returns 0.
        while (!endOfInput && end < kWindowSize) {
            unsigned int wanted = static_cast<unsigned int>(kWindowSize - end);
            unsigned int given = read(reinterpret_cast<char*>(window + end), &wanted, param);
            if (given == 0)
                endOfInput = true;
            // Clamps a read that reports more bytes than were asked for.
            end += static_cast<int>(std::min(given, wanted));
        }
    }

    // Drops input older than the dictionary so the window can take more.
    void slide() {
        int shift = position - dictionarySize;
        // Slides only once the window is full and position is more than a dictionary past its
        // start.
        if (shift <= 0 || end < kWindowSize)
            return;
        std::memmove(window, window + shift, static_cast<std::size_t>(end - shift));
        std::size_t kept = static_cast<std::size_t>(end - shift);
        std::memmove(previous, previous + shift, sizeof(int) * kept);
        std::memmove(previous2, previous2 + shift, sizeof(int) * kept);
        // Positions that fall off the front become kNoPosition, which cuts the chains there.
        auto rebase = [shift](int& at) { at = at >= shift ? at - shift : kNoPosition; };
        std::for_each(std::begin(head), std::end(head), rebase);
        std::for_each(std::begin(head2), std::end(head2), rebase);
        std::for_each(previous, previous + kept, rebase);
        std::for_each(previous2, previous2 + kept, rebase);
        position -= shift;
        nextInsert -= shift;
        end -= shift;
    }

    int hash3(int at) const {
        // Reads at, at + 1 and at + 2, so callers must ensure at + 2 < end; the mask keeps the
        // hash within kHashSize.
        return ((window[at] << 8) ^ (window[at + 1] << 4) ^ window[at + 2]) & (kHashSize - 1);
    }

    int hash2(int at) const { return ((window[at] << 4) ^ window[at + 1]) & (kHashSize - 1); }

    // Enters every position before `limit` into the chains, each exactly once.
    void insertUpTo(int limit) {
        for (; nextInsert < limit; ++nextInsert) {
            int at = nextInsert;
            // The last one or two positions lack the bytes for a hash and go into neither chain.
            if (at + 1 < end) {
                previous2[at] = head2[hash2(at)];
                head2[hash2(at)] = at;
            }
            if (at + 2 < end) {
                previous[at] = head[hash3(at)];
                head[hash3(at)] = at;
            }
        }
    }

    int matchLength(int candidate, int at, int limit) const {
        int length = 0;
        // limit never exceeds end - at, so reads stay inside the filled window.
        while (length < limit && window[candidate + length] == window[at + length])
            ++length;
        return length;
    }

    // The longest match for the bytes at `at` that is cheaper than sending them as literals.
    Match bestMatchAt(int at) {
        Match best;
        // Capped by the bytes left, so near the end only shorter matches can be found.
        int limit = std::min(kMaxMatch, end - at);
        if (limit < kMinMatch)
            return best;
        // Every candidate precedes at, so the chains must hold all earlier positions first.
        insertUpTo(at);
        if (limit > kMinMatch) {
            int steps = kMaxChainSteps;
            for (int candidate = head[hash3(at)]; candidate != kNoPosition && steps-- > 0;
                 candidate = previous[candidate]) {
                // Chains run from newest to oldest, so once one candidate is too far, every later
                // one is too.
                if (at - candidate > dictionarySize)
                    break;
                // A candidate can only beat best if it also matches the byte just past best's
                // length.
                if (window[candidate + best.length] != window[at + best.length])
                    continue;
                Match found{matchLength(candidate, at, limit), at - candidate};
                // Hash collisions can give a 2-byte match here; only 3 or more bytes count from
                // this chain.
                if (found.length > kMinMatch && isBetter(found, best)) {
                    best = found;
                    if (found.length == limit)
                        break;
                }
            }
        }
        // With no match of 3 or more, the 2-byte chain is tried within the 256 bytes its 2 low
        // bits reach.
        if (best.length < kMinMatch + 1) {
            int steps = kMaxShortChainSteps;
            for (int candidate = head2[hash2(at)]; candidate != kNoPosition && steps-- > 0;
                 candidate = previous2[candidate]) {
                if (at - candidate > kShortMatchReach)
                    break;
                if (matchLength(candidate, at, kMinMatch) == kMinMatch) {
                    best = {kMinMatch, at - candidate};
                    break;
                }
            }
        }
        // For matches of 2 to 4 bytes the exact bit counts decide; longer ones are kept without
        // this check.
        if (best.length >= kMinMatch && best.length <= kCostCheckedLength &&
            matchCost(best) >= literalCost(at, best.length))
            best = Match{};
        return best;
    }

    // A farther match costs more distance bits; it must win them back in length (a literal
    // costs about a byte).
    bool isBetter(const Match& found, const Match& best) const {
        if (found.length <= best.length)
            return false;
        if (best.length == 0)
            return true;
        // Example: a 6-byte match replacing a 4-byte one gains 2 × 8 = 16 bits, so it wins only if
        // its whole cost is at most 16 bits higher.
        return (found.length - best.length) * kBitsPerCoveredByte >=
               matchCost(found) - matchCost(best);
    }

    int literalCost(int at, int count) const {
        int bits = 0;
        for (int i = 0; i < count; ++i)
            bits += 1 + (ascii ? codes.literal[window[at + i]].length : 8);
        return bits;
    }

    int matchCost(const Match& match) const {
        int symbol = PkwareFormat::lengthSymbol(match.length);
        int lowBits = match.length == kMinMatch ? kShortMatchLowBits : dictionaryBits;
        // Same split as putMatch: distance - 1 shifted right by the low bits selects the distance
        // symbol.
        int offset = (match.distance - 1) >> lowBits;
        return 1 + codes.length[symbol].length + PkwareFormat::lengthExtraBits(symbol) +
               codes.distance[offset].length + lowBits;
    }

    void putLiteral(unsigned char byte) {
        putBits(0, 1);
        if (ascii)
            putCode(codes.literal[byte]);
        else
            putBits(byte, 8);
    }

    void putMatch(const Match& match) {
        putLength(match.length);
        int lowBits = match.length == kMinMatch ? kShortMatchLowBits : dictionaryBits;
        // Example with 6 low bits: distance 100 gives offset 99, symbol 99 >> 6 = 1 and low bits
        // 99 & 63 = 35.
        unsigned int offset = static_cast<unsigned int>(match.distance - 1);
        putCode(codes.distance[offset >> lowBits]);
        putBits(offset & ((1u << lowBits) - 1), lowBits);
    }

    void putLength(int length) {
        int symbol = PkwareFormat::lengthSymbol(length);
        putBits(1, 1);
        putCode(codes.length[symbol]);
        putBits(static_cast<unsigned int>(length - PkwareFormat::lengthBase(symbol)),
                PkwareFormat::lengthExtraBits(symbol));
    }

    void putEndMarker() { putLength(kEndOfStream); }

    void putCode(const WireCode& code) { putBits(code.bits, code.length); }

    void putBits(unsigned int value, int count) {
        // Bits are packed from the least significant end after value is masked to count bits.
        bitBuffer |= static_cast<std::uint64_t>(value & ((1u << count) - 1)) << bitCount;
        bitCount += count;
        while (bitCount >= 8) {
            putByte(static_cast<unsigned char>(bitBuffer));
            bitBuffer >>= 8;
            bitCount -= 8;
        }
    }

    void flushBits() {
        if (bitCount > 0)
            putByte(static_cast<unsigned char>(bitBuffer));
        bitBuffer = 0;
        bitCount = 0;
    }

    void putByte(unsigned char byte) {
        output[outputLength++] = byte;
        if (outputLength == kOutputChunk)
            flushOutput();
    }

    void flushOutput() {
        if (outputLength == 0)
            return;
        unsigned int size = static_cast<unsigned int>(outputLength);
        write(reinterpret_cast<char*>(output), &size, param);
        outputLength = 0;
    }

    ReadFunction read;
    WriteFunction write;
    void* param;
    bool ascii;
    int dictionarySize;
    int dictionaryBits;
    const PkwareFormat& codes;

    unsigned char window[kWindowSize];
    int previous[kWindowSize];
    int previous2[kWindowSize];
    int head[kHashSize];
    int head2[kHashSize];
    int position = 0;
    int nextInsert = 0;
    int end = 0;
    bool endOfInput = false;

    unsigned char output[kOutputChunk];
    int outputLength = 0;
    std::uint64_t bitBuffer = 0;
    int bitCount = 0;
};

} // namespace

unsigned int implode(ReadFunction read, WriteFunction write, void* param, unsigned int type,
                     unsigned int dictionarySize) {
    if (type != kBinary && type != kAscii)
        return kInvalidMode;
    if (PkwareFormat::dictionaryBits(dictionarySize) == 0)
        return kInvalidDictSize;
    // The object holds the window, two int chain arrays over it and the hash heads, so it goes on
    // the heap.
    auto imploder = std::make_unique<Imploder>(read, write, param, type, dictionarySize);
    imploder->run();
    // run reports no failures, so a valid mode and size always give kNoError.
    return kNoError;
}

} // namespace pkware
