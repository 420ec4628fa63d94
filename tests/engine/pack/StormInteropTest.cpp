// The one test source that sees StormLib: our implode/explode must interoperate with an
// implementation written elsewhere.
#include "engine/pack/PKCompress.h"
#include "engine/pack/PkwareExplode.h"
#include "engine/pack/PkwareImplode.h"

#include "PkwareTestIo.h"

#include <StormLib.h>
#include <gtest/gtest.h>

// StormLib's pklib entry points; they are exported but declared in no installed header.
extern "C" {
unsigned int implode(unsigned int (*read)(char*, unsigned int*, void*),
                     void (*write)(char*, unsigned int*, void*), char* workBuffer, void* param,
                     unsigned int* type, unsigned int* dictionarySize);
unsigned int explode(unsigned int (*read)(char*, unsigned int*, void*),
                     void (*write)(char*, unsigned int*, void*), char* workBuffer, void* param);
}

using namespace packtest;

namespace {

// Larger than pklib's work structures on any platform.
constexpr std::size_t kStormWorkSize = 1 << 16;

Bytes stormImplode(const Bytes& input, unsigned int type, unsigned int dictionarySize) {
    std::vector<char> work(kStormWorkSize, 0);
    CallbackIo io;
    io.in = input;
    EXPECT_EQ(
        implode(CallbackIo::read, CallbackIo::write, work.data(), &io, &type, &dictionarySize), 0u);
    return io.out;
}

Bytes stormExplode(const Bytes& packed, unsigned int* result) {
    std::vector<char> work(kStormWorkSize, 0);
    CallbackIo io;
    io.in = packed;
    *result = explode(CallbackIo::read, CallbackIo::write, work.data(), &io);
    return io.out;
}

Bytes ourImplode(const Bytes& input, unsigned int type, unsigned int dictionarySize,
                 unsigned int piece = 0x7FFFFFFF) {
    CallbackIo io;
    io.in = input;
    io.piece = piece;
    EXPECT_EQ(pkware::implode(CallbackIo::read, CallbackIo::write, &io, type, dictionarySize),
              pkware::kNoError);
    return io.out;
}

Bytes ourExplode(const Bytes& packed, unsigned int* result, unsigned int piece = 0x7FFFFFFF) {
    CallbackIo io;
    io.in = packed;
    io.piece = piece;
    *result = pkware::explode(CallbackIo::read, CallbackIo::write, &io);
    return io.out;
}

struct Setting {
    unsigned int type;
    unsigned int dictionarySize;
};
const Setting kSettings[] = {
    {pkware::kBinary, 1024}, {pkware::kBinary, 2048}, {pkware::kBinary, 4096},
    {pkware::kAscii, 1024},  {pkware::kAscii, 2048},  {pkware::kAscii, 4096},
};

std::string label(const NamedInput& input, const Setting& s) {
    return std::string(input.name) + (s.type == pkware::kAscii ? " ascii " : " binary ") +
           std::to_string(s.dictionarySize);
}

} // namespace

TEST(StormInteropTest, OurExplodeDecodesStormImplode) {
    for (const NamedInput& input : codecInputs()) {
        for (const Setting& s : kSettings) {
            Bytes packed = stormImplode(input.bytes, s.type, s.dictionarySize);
            unsigned int result = 99;
            EXPECT_EQ(ourExplode(packed, &result, 333), input.bytes) << label(input, s);
            EXPECT_EQ(result, pkware::kNoError) << label(input, s);
        }
    }
}

TEST(StormInteropTest, StormExplodeDecodesOurImplode) {
    for (const NamedInput& input : codecInputs()) {
        for (const Setting& s : kSettings) {
            Bytes packed = ourImplode(input.bytes, s.type, s.dictionarySize, 777);
            Bytes theirs = stormImplode(input.bytes, s.type, s.dictionarySize);
            if (input.bytes.empty()) {
                // StormLib's explode refuses streams of 4 bytes or fewer, even its own; the
                // empty stream must then at least be the very same bytes.
                EXPECT_EQ(packed, theirs) << label(input, s);
                continue;
            }
            unsigned int result = 99;
            EXPECT_EQ(stormExplode(packed, &result), input.bytes) << label(input, s);
            EXPECT_EQ(result, 0u) << label(input, s);
            // Our encoder should pack about as tightly as the other one.
            EXPECT_LE(packed.size(), theirs.size() + theirs.size() / 10 + 4) << label(input, s);
        }
    }
}

// The MPQ wrappers pick the dictionary by input size and refuse some tiny streams; wherever
// StormLib's explode takes its own stream, it must take ours too.
TEST(StormInteropTest, SCompWrappersAgreeWithUs) {
    for (const NamedInput& input : codecInputs()) {
        if (input.bytes.empty())
            continue;
        Bytes source = input.bytes;
        std::vector<char> packed(source.size() * 2 + 64);
        int packedLength = static_cast<int>(packed.size());
        ASSERT_TRUE(SCompImplode(packed.data(), &packedLength, source.data(),
                                 static_cast<int>(source.size())))
            << input.name;
        Bytes theirs(packed.begin(), packed.begin() + packedLength);
        unsigned int result = 99;
        EXPECT_EQ(ourExplode(theirs, &result), input.bytes) << input.name;

        auto sCompExplode = [&](Bytes stream, Bytes& back) {
            back.assign(source.size(), 0);
            int backLength = static_cast<int>(back.size());
            bool ok = SCompExplode(back.data(), &backLength, stream.data(),
                                   static_cast<int>(stream.size()));
            back.resize(static_cast<std::size_t>(std::max(backLength, 0)));
            return ok;
        };
        Bytes back;
        if (!sCompExplode(theirs, back))
            continue;
        Bytes ours = ourImplode(input.bytes, pkware::kBinary, 1024u << (theirs[1] - 4));
        EXPECT_TRUE(sCompExplode(ours, back)) << input.name;
        EXPECT_EQ(back, input.bytes) << input.name;
    }
}

// The message packer's ASCII/4096 output is what any DCL explode must read.
TEST(StormInteropTest, PKCompressOutputExplodesWithStorm) {
    PKCompress pk;
    Bytes message = textBytes(1200);
    std::uint32_t crc = 0;
    int packedLength = 0, length = static_cast<int>(message.size());
    const char* packed = pk.compressString(reinterpret_cast<const char*>(message.data()), &crc,
                                           &packedLength, &length);
    ASSERT_LT(packedLength, length);
    unsigned int result = 99;
    EXPECT_EQ(stormExplode(Bytes(packed, packed + packedLength), &result), message);
    EXPECT_EQ(result, 0u);
}
