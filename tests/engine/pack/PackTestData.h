/*
 * Provides deterministic payloads for the pack tests: seeded random bytes, repeated prose and
 * map-like records. It also gives each test a per-process scratch directory, with helpers to write
 * and read whole binary files. The same seed always yields the same bytes, so a failing case
 * reproduces.
 */
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

// Payloads and scratch files shared by the pack tests.
namespace packtest {

using Bytes = std::vector<unsigned char>;

inline Bytes randomBytes(std::size_t n, unsigned seed) {
    // Each mt19937 output is cut to its low byte, and the fixed seed makes the payload identical
    // on every run.
    std::mt19937 gen(seed);
    Bytes out(n);
    for (auto& b : out)
        b = static_cast<unsigned char>(gen());
    return out;
}

inline Bytes textBytes(std::size_t n) {
    static const std::string prose =
        "The road north leaves the village past the mill, crosses the ford and climbs "
        "into the hills where the old watchtower stands. Travellers say the tower is "
        "haunted; the miller says it is only owls. ";
    Bytes out(n);
    for (std::size_t i = 0; i < n; ++i)
        out[i] = static_cast<unsigned char>(prose[i % prose.size()]);
    return out;
}

// Something like a saved map: fixed-size cell records with mostly repeated tiles and walk
// codes, and a little noise.
inline Bytes mapLikeBytes(std::size_t n, unsigned seed = 7) {
    std::mt19937 gen(seed);
    Bytes out;
    out.reserve(n);
    while (out.size() < n) {
        // About one record in sixteen gets 12 plus a value below 40, so tiles range 12 to 51; the
        // rest stay 12.
        std::uint32_t tile = 12 + (gen() % 16 == 0 ? gen() % 40 : 0);
        unsigned char record[16] = {};
        for (int i = 0; i < 4; ++i)
            record[i] = static_cast<unsigned char>(tile >> (8 * i));
        record[4] = gen() % 8 == 0 ? 0 : 1;
        // Byte 8 holds the record's 4 KiB block index. For example, a record starting at offset
        // 8192 gets 2, so the content drifts slowly along the file.
        record[8] = static_cast<unsigned char>(out.size() / 4096);
        // The final record is cut short so the result is exactly n bytes. For n = 2047, which is
        // 127 records plus 15 bytes, the last record keeps 15 bytes.
        for (unsigned char c : record)
            if (out.size() < n)
                out.push_back(c);
    }
    return out;
}

// A private scratch directory, removed when the holder goes away.
class ScratchDir {
public:
    // The name joins the tag and the process id. Any leftover from an earlier run with the same id
    // is removed first, so each holder starts with an empty directory.
    explicit ScratchDir(const std::string& tag)
        : root(std::filesystem::temp_directory_path() /
               ("kvpack_" + tag + "_" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root);
    }
    ~ScratchDir() { std::filesystem::remove_all(root); }
    std::string file(const std::string& name) const { return (root / name).string(); }
    std::filesystem::path root;
};

inline void writeFile(const std::string& path, const Bytes& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

inline Bytes readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace packtest
