#pragma once

#include "PackTestData.h"

#include <algorithm>
#include <cstring>

// Memory streams behind the DCL-style read and write callbacks, usable with our codec and
// with StormLib's alike. Reads come in pieces of at most `piece` bytes to exercise the
// codecs' refilling.
namespace packtest {

struct CallbackIo {
    Bytes in;
    std::size_t readPosition = 0;
    unsigned int piece = 0x7FFFFFFF;
    Bytes out;

    static unsigned int read(char* buffer, unsigned int* size, void* param) {
        auto* io = static_cast<CallbackIo*>(param);
        std::size_t n = std::min<std::size_t>({*size, io->piece, io->in.size() - io->readPosition});
        if (n)
            std::memcpy(buffer, io->in.data() + io->readPosition, n);
        io->readPosition += n;
        return static_cast<unsigned int>(n);
    }

    static void write(char* buffer, unsigned int* size, void* param) {
        auto* io = static_cast<CallbackIo*>(param);
        io->out.insert(io->out.end(), buffer, buffer + *size);
    }
};

struct NamedInput {
    const char* name;
    Bytes bytes;
};

// The inputs every codec test runs over.
inline std::vector<NamedInput> codecInputs() {
    Bytes binary;
    for (int i = 0; i < 3000; ++i)
        binary.push_back(static_cast<unsigned char>((i * 7) ^ (i >> 3)));
    return {
        {"empty", {}},
        {"one byte", {0x5A}},
        {"text", textBytes(1500)},
        {"binary", binary},
        {"repetitive", Bytes(5000, 0xAB)},
        {"random", randomBytes(1800, 21)},
        {"2047 bytes", mapLikeBytes(2047, 4)},
        {"2048 bytes", mapLikeBytes(2048, 5)},
        {"long text", textBytes(20000)},
    };
}

} // namespace packtest
