/*
 * Tests the PKWARE DCL implode/explode codec, its CRC-32 and the PKCompress message wrapper. The
 * codec is driven through CallbackIo memory streams, and explode can be fed one byte per read.
 * Round trips run over every codecInputs payload with both modes and three dictionary sizes. Other
 * tests feed refused headers, truncated and bit-flipped streams, and a hand-built stream whose
 * match reaches before the output. The PKCompress tests check its CRC bookkeeping and the lines it
 * prints for damaged or oversized messages.
 */
#include "engine/pack/PKCompress.h"
#include "engine/pack/PkwareCrc32.h"
#include "engine/pack/PkwareExplode.h"
#include "engine/pack/PkwareImplode.h"

#include "PkwareTestIo.h"

#include <gtest/gtest.h>
#include <zlib.h>

using namespace packtest;

namespace {

// An implode error is recorded as a non-fatal failure, and whatever output was produced is still
// returned.
Bytes implodeBytes(const Bytes& input, unsigned int type, unsigned int dictionarySize) {
    CallbackIo io;
    io.in = input;
    EXPECT_EQ(pkware::implode(CallbackIo::read, CallbackIo::write, &io, type, dictionarySize),
              pkware::kNoError);
    return io.out;
}

// piece caps the bytes handed over per read call. The default is effectively unlimited, while 1
// forces a refill for every byte. result is written whatever explode returns.
Bytes explodeBytes(const Bytes& packed, unsigned int* result, unsigned int piece = 0x7FFFFFFF) {
    CallbackIo io;
    io.in = packed;
    io.piece = piece;
    *result = pkware::explode(CallbackIo::read, CallbackIo::write, &io);
    return io.out;
}

// Starts from all ones and returns the raw running state, not its complement. Passing an earlier
// result back in continues the sum over a further piece.
std::uint32_t ourCrc(const Bytes& bytes, std::uint32_t state = 0xFFFFFFFFu) {
    unsigned int size = static_cast<unsigned int>(bytes.size());
    return pkware::crc32(reinterpret_cast<const char*>(bytes.data()), &size, &state);
}

// Writes a stream bit by bit, to build damaged streams no encoder would make.
struct StreamBuilder {
    Bytes bytes;
    int bitCount = 0;
    // Bits go in least significant first, filling each byte from its low bit up, and a zero byte
    // is appended at each byte boundary. Example: put(1,1) then put(2,2) gives the single byte
    // 0b101, which is 5.
    void put(unsigned int value, int count) {
        for (int i = 0; i < count; ++i, ++bitCount) {
            if (bitCount % 8 == 0)
                bytes.push_back(0);
            bytes.back() |= static_cast<unsigned char>(((value >> i) & 1) << (bitCount % 8));
        }
    }
    void put(const pkware::WireCode& code) { put(code.bits, code.length); }
};

} // namespace

TEST(PkwareCodecTest, Crc32MatchesZlibOnceComplemented) {
    for (const NamedInput& input : codecInputs()) {
        // zlib's crc32 seeded with 0 returns the finished, complemented value, so our raw state is
        // complemented before comparing.
        uLong expected = ::crc32(0L, input.bytes.data(), static_cast<uInt>(input.bytes.size()));
        EXPECT_EQ(~ourCrc(input.bytes), expected) << input.name;
        // The running state carries across pieces.
        std::size_t half = input.bytes.size() / 2;
        std::uint32_t state = ourCrc(Bytes(input.bytes.begin(), input.bytes.begin() + half));
        state = ourCrc(Bytes(input.bytes.begin() + half, input.bytes.end()), state);
        EXPECT_EQ(~state, expected) << input.name;
    }
    // The standard CRC-32 check value for the nine ASCII digits.
    EXPECT_EQ(~ourCrc({'1', '2', '3', '4', '5', '6', '7', '8', '9'}), 0xCBF43926u);
}

TEST(PkwareCodecTest, RoundTripsInTinyPieces) {
    for (const NamedInput& input : codecInputs())
        for (unsigned int type : {pkware::kBinary, pkware::kAscii})
            for (unsigned int dictionary : {1024u, 2048u, 4096u}) {
                Bytes packed = implodeBytes(input.bytes, type, dictionary);
                ASSERT_GE(packed.size(), 4u);
                EXPECT_EQ(packed[0], type);
                // Seeded with 99 so that a result explode never sets cannot pass as a match.
                unsigned int result = 99;
                // Piece 1 makes every read deliver a single byte, so the decoder refills at every
                // possible point in the stream.
                EXPECT_EQ(explodeBytes(packed, &result, 1), input.bytes) << input.name;
                EXPECT_EQ(result, pkware::kNoError) << input.name;
            }
}

TEST(PkwareCodecTest, RefusesUnknownModesAndDictionaries) {
    CallbackIo io;
    io.in = textBytes(100);
    // Mode 2 and dictionary 3000 lie outside what the tests use elsewhere. Both are refused before
    // anything is written.
    EXPECT_EQ(pkware::implode(CallbackIo::read, CallbackIo::write, &io, 2, 4096),
              pkware::kInvalidMode);
    EXPECT_EQ(pkware::implode(CallbackIo::read, CallbackIo::write, &io, 0, 3000),
              pkware::kInvalidDictSize);
    EXPECT_TRUE(io.out.empty());

    struct Case {
        Bytes stream;
        unsigned int expected;
    } cases[] = {
        {{}, pkware::kBadData},
        {{0}, pkware::kBadData},
        {{2, 6, 0, 0}, pkware::kInvalidMode},
        {{0, 3, 0, 0}, pkware::kInvalidDictSize},
        {{1, 7, 0, 0}, pkware::kInvalidDictSize},
    };
    for (const Case& c : cases) {
        unsigned int result = 99;
        EXPECT_TRUE(explodeBytes(c.stream, &result).empty());
        EXPECT_EQ(result, c.expected);
    }
}

// Damaged streams end with an error code and what was decoded so far; the sanitizer build
// proves no byte outside the codec's buffers is touched.
TEST(PkwareCodecTest, HostileStreamsEndWithAnErrorNotACrash) {
    for (const NamedInput& input : codecInputs()) {
        // Larger inputs are skipped because the loops below run explode once per cut and three
        // times per byte, which is quadratic in the stream size.
        if (input.bytes.size() > 5000)
            continue;
        for (unsigned int type : {pkware::kBinary, pkware::kAscii}) {
            Bytes packed = implodeBytes(input.bytes, type, 4096);
            // Every proper prefix must end in kBadData, and what was written must be a prefix of
            // the input. This shows the decoder emits no invented bytes before it notices the cut.
            for (std::size_t cut = 0; cut < packed.size(); ++cut) {
                unsigned int result = 99;
                Bytes out = explodeBytes(Bytes(packed.begin(), packed.begin() + cut), &result);
                ASSERT_EQ(result, pkware::kBadData) << input.name << " cut at " << cut;
                ASSERT_LE(out.size(), input.bytes.size());
                EXPECT_TRUE(std::equal(out.begin(), out.end(), input.bytes.begin()));
            }
            // Flips start at byte 2, past the mode and dictionary bytes, so only the coded body is
            // damaged. A flipped stream may still decode, so only an error code no higher than
            // kBadData is required.
            for (std::size_t at = 2; at < packed.size(); ++at)
                for (int bit : {0, 3, 6}) {
                    Bytes flipped = packed;
                    flipped[at] ^= static_cast<unsigned char>(1 << bit);
                    unsigned int result = 99;
                    explodeBytes(flipped, &result, 64);
                    EXPECT_LE(result, pkware::kBadData);
                }
        }
    }
    for (unsigned seed = 0; seed < 200; ++seed) {
        Bytes garbage = randomBytes(300, seed);
        // Valid header bytes (mode 0 or 1, dictionary code 4 to 6) push the random body past the
        // header check and into the decoder.
        garbage[0] = seed % 2;
        garbage[1] = static_cast<unsigned char>(4 + seed % 3);
        unsigned int result = 99;
        explodeBytes(garbage, &result);
        EXPECT_LE(result, pkware::kBadData);
    }
}

TEST(PkwareCodecTest, BackReferenceBeforeFirstByteIsBadData) {
    const pkware::PkwareFormat& codes = pkware::PkwareFormat::tables();
    StreamBuilder stream;
    // Header bytes first: mode, then dictionary code 4. After that, each token starts with a
    // one-bit flag, 0 for a literal and 1 for a match.
    stream.put(pkware::kBinary, 8);
    stream.put(4, 8);
    stream.put(0, 1); // literal 'A'
    stream.put('A', 8);
    stream.put(1, 1); // a 3-byte match two bytes back: only one byte exists
    stream.put(codes.length[1]);
    stream.put(codes.distance[0]);
    stream.put(1, 4);
    unsigned int result = 99;
    Bytes out = explodeBytes(stream.bytes, &result);
    EXPECT_EQ(result, pkware::kBadData);
    // Only the literal before the bad match reaches the output.
    EXPECT_EQ(out, Bytes{'A'});
}

TEST(PKCompressTest, CompressStringKeepsRunningAndFinalCrc) {
    PKCompress pk;
    Bytes message = textBytes(1500);
    std::uint32_t crc = 0;
    int packedLength = 0, length = static_cast<int>(message.size());
    // crc receives the raw running state, the complement of zlib's value, while OrigCrc keeps
    // zlib's value. length is passed by pointer and comes back unchanged here.
    const char* packed = pk.compressString(reinterpret_cast<const char*>(message.data()), &crc,
                                           &packedLength, &length);
    uLong zlibCrc = ::crc32(0L, message.data(), static_cast<uInt>(message.size()));
    EXPECT_EQ(crc, static_cast<std::uint32_t>(~zlibCrc));
    EXPECT_EQ(pk.OrigCrc, zlibCrc);
    EXPECT_EQ(length, 1500);
    ASSERT_LT(packedLength, length);
    // The packer uses ASCII mode, so the first packed byte is CMP_ASCII.
    EXPECT_EQ(static_cast<unsigned char>(packed[0]), PKCompress::CMP_ASCII);

    // The packed bytes are copied out of the sender's area so the receiver decodes from separate
    // memory.
    Bytes copy(packed, packed + packedLength);
    PKCompress receiver;
    const char* back =
        receiver.unCompressString(reinterpret_cast<const char*>(copy.data()), packedLength, length);
    EXPECT_FALSE(receiver.isDataError());
    EXPECT_EQ(Bytes(back, back + length), message);
    // The output is followed by a zero byte just past length, so it also reads as a C string.
    EXPECT_EQ(back[length], 0);
    EXPECT_EQ(~receiver.Crc, zlibCrc);
}

TEST(PKCompressTest, IncompressibleDataReportsOverflowAndIsMarkedUnhelpful) {
    PKCompress pk;
    Bytes noise = randomBytes(2000, 9);
    std::uint32_t crc = 0;
    int packedLength = 0, length = static_cast<int>(noise.size());
    // The packer prints its diagnostics to stdout, which is captured so their text can be checked.
    testing::internal::CaptureStdout();
    pk.compressString(reinterpret_cast<const char*>(noise.data()), &crc, &packedLength, &length);
    std::string out = testing::internal::GetCapturedStdout();
    // Random bytes do not shrink, so the packed length reaches the input length and the overflow
    // line appears.
    EXPECT_GE(packedLength, length);
    EXPECT_NE(out.find("Compes Size = "), std::string::npos);
    EXPECT_NE(out.find("Buffer Size = 2000\n"), std::string::npos);
    EXPECT_NE(out.find("Compressed data will overflow buffer. Increase size of buffer!"),
              std::string::npos);
}

// Whatever the packed bytes and lengths, unCompressString reports and returns; it never
// ends the process nor writes past its area.
TEST(PKCompressTest, HostileMessagesAreReportedAndSurvived) {
    PKCompress sender;
    Bytes message = textBytes(1000);
    std::uint32_t crc = 0;
    int packedLength = 0, length = 1000;
    const char* packedArea = sender.compressString(reinterpret_cast<const char*>(message.data()),
                                                   &crc, &packedLength, &length);
    Bytes packed(packedArea, packedArea + packedLength);
    const char* p = reinterpret_cast<const char*>(packed.data());
    struct Case {
        const char* name;
        int packedLength;
        int unpackedLength;
        const char* expectedLine;
    } cases[] = {
        {"truncated", packedLength / 2, 1000, "Error in compressed data!"},
        {"declared too short", packedLength, 400,
         "Compressed data will overflow buffer. Increase size of buffer!"},
        {"declared too long", packedLength, 1500, "origsize = 1500 compresed size"},
        {"larger than the area", packedLength, 100000, "does not fit"},
        {"negative unpacked", packedLength, -5, "does not fit"},
        {"negative packed", -1, 1000, "Error in compressed data!"},
    };
    for (const Case& c : cases) {
        PKCompress pk;
        testing::internal::CaptureStdout();
        const char* back = pk.unCompressString(p, c.packedLength, c.unpackedLength);
        std::string out = testing::internal::GetCapturedStdout();
        EXPECT_TRUE(pk.isDataError()) << c.name;
        EXPECT_NE(out.find(c.expectedLine), std::string::npos) << c.name << ": " << out;
        // Whatever went wrong, the bytes counted as unpacked stay inside the area and must equal
        // the start of the message.
        ASSERT_LT(pk.unpackedBytes(), PKCompress::MAX_BUFFER_SIZE);
        EXPECT_EQ(std::memcmp(back, message.data(), static_cast<std::size_t>(pk.unpackedBytes())),
                  0)
            << c.name;
    }
}
