// Compression throughput: LZO1X-999 packing and checked unpacking of an 800 KB map-like
// payload, and PKWARE implode/explode of 2 KB network messages. Each is printed at the end
// as a ratio to memcpy of the same bytes measured in the same run.
#include "engine/pack/LzoCodec.h"
#include "engine/pack/PkwareExplode.h"
#include "engine/pack/PkwareImplode.h"

#include "bench/BenchSupport.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

// Both sizes are multiples of 16, so every 16-byte record fits whole: 800 KB is 819200 bytes, or
// 51200 records.
constexpr std::size_t kMapBytes = 800 * 1024;
constexpr std::size_t kMessageBytes = 2048;

// Like a saved map: 16-byte cell records, mostly the same ground tile, some variety.
Bytes mapLikePayload(std::size_t n) {
    // With the fixed seed 7 the payload is identical in every run. Each byte depends only on the
    // generator and out.size(), so the 2 KB message is exactly the first 2048 bytes of the map
    // payload.
    std::mt19937 gen(7);
    Bytes out;
    out.reserve(n);
    while (out.size() < n) {
        // Tile 12 in about 15 records of 16, otherwise 12 plus gen() % 40, so 12..51. The second
        // gen() call happens only in that case, which shifts the stream for every later record.
        std::uint32_t tile = 12 + (gen() % 16 == 0 ? gen() % 40 : 0);
        unsigned char record[16] = {};
        // The tile id fills bytes 0..3 in the machine's byte order.
        std::memcpy(record, &tile, 4);
        // Byte 4 is 0 in about one record in eight and 1 otherwise. Bytes 5..7 and 9..15 stay
        // zero.
        record[4] = gen() % 8 == 0 ? 0 : 1;
        // Byte 8 counts 4096-byte blocks, so 256 consecutive records share it. At offset 8192 it
        // is 2, and by the end of 800 KB it reaches 199, still within a byte.
        record[8] = static_cast<unsigned char>(out.size() / 4096);
        for (unsigned char c : record)
            if (out.size() < n)
                out.push_back(c);
    }
    return out;
}

// Built on the first call and kept for the rest of the process.
const Bytes& mapPayload() {
    static const Bytes payload = mapLikePayload(kMapBytes);
    return payload;
}

const Bytes& message() {
    static const Bytes payload = mapLikePayload(kMessageBytes);
    return payload;
}

// Adapter for the pkware callbacks, reached through param. read serves bytes of in from position
// onward, and write appends at out + written. The caller must size out for the whole output; the
// benchmarks give it twice the message length.
struct MemoryIo {
    const Bytes* in;
    std::size_t position = 0;
    unsigned char* out;
    std::size_t written = 0;

    static unsigned int read(char* buffer, unsigned int* size, void* param) {
        auto* io = static_cast<MemoryIo*>(param);
        // Returns at most *size bytes, and 0 once in is exhausted. A request for 4096 bytes when
        // 1000 remain returns 1000.
        std::size_t n = std::min<std::size_t>(*size, io->in->size() - io->position);
        std::memcpy(buffer, io->in->data() + io->position, n);
        io->position += n;
        return static_cast<unsigned int>(n);
    }
    static void write(char* buffer, unsigned int* size, void* param) {
        auto* io = static_cast<MemoryIo*>(param);
        std::memcpy(io->out + io->written, buffer, *size);
        io->written += *size;
    }
};

// Baseline: memcpy of the same number of bytes. DoNotOptimize and ClobberMemory keep the copy from
// being dropped as a dead store.
void copyBench(benchmark::State& state, const Bytes& source) {
    Bytes target(source.size());
    for (auto _ : state) {
        std::memcpy(target.data(), source.data(), source.size());
        benchmark::DoNotOptimize(target.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<long>(source.size()));
}

void BM_MemcpyMap(benchmark::State& state) {
    copyBench(state, mapPayload());
}
void BM_MemcpyMessage(benchmark::State& state) {
    copyBench(state, message());
}

void BM_LzoPackMap(benchmark::State& state) {
    const unsigned char* packed = nullptr;
    std::size_t packedLength = 0;
    for (auto _ : state)
        LzoCodec::pack(mapPayload().data(), kMapBytes, &packed, &packedLength);
    // packedLength holds the last iteration's output length. For example, 40960 packed bytes of
    // 819200 shows 5.0.
    state.counters["packed%"] = 100.0 * double(packedLength) / double(kMapBytes);
    state.SetBytesProcessed(state.iterations() * static_cast<long>(kMapBytes));
}

void BM_LzoUnpackMap(benchmark::State& state) {
    const unsigned char* packed = nullptr;
    std::size_t packedLength = 0;
    // Packed once, outside the timed loop, then copied into stream so the unpack reads from a
    // buffer this benchmark owns.
    LzoCodec::pack(mapPayload().data(), kMapBytes, &packed, &packedLength);
    Bytes stream(packed, packed + packedLength);
    Bytes out(kMapBytes);
    for (auto _ : state) {
        // out is kMapBytes long and that length is passed as the limit. A false return marks the
        // run as an error instead of timing a failed unpack.
        if (!LzoCodec::unpack(stream.data(), stream.size(), out.data(), kMapBytes))
            state.SkipWithError("unpack failed");
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<long>(kMapBytes));
}

// Builds the stream for BM_ExplodeMessage with the same type and 4096 argument as
// BM_ImplodeMessage, then trims out to the bytes actually written.
Bytes implodeMessage(unsigned int type) {
    Bytes out(kMessageBytes * 2);
    MemoryIo io{&message(), 0, out.data()};
    pkware::implode(MemoryIo::read, MemoryIo::write, &io, type, 4096);
    out.resize(io.written);
    return out;
}

void BM_ImplodeMessage(benchmark::State& state) {
    auto type = static_cast<unsigned int>(state.range(0));
    Bytes out(kMessageBytes * 2);
    std::size_t packed = 0;
    for (auto _ : state) {
        // A fresh MemoryIo each iteration restarts reading at 0 and writing at the start of out,
        // so every iteration compresses the whole message.
        MemoryIo io{&message(), 0, out.data()};
        pkware::implode(MemoryIo::read, MemoryIo::write, &io, type, 4096);
        packed = io.written;
    }
    state.counters["packed%"] = 100.0 * double(packed) / double(kMessageBytes);
    state.SetBytesProcessed(state.iterations() * static_cast<long>(kMessageBytes));
}

void BM_ExplodeMessage(benchmark::State& state) {
    // The stream is made before timing, so only explode is measured; it writes kMessageBytes into
    // out.
    Bytes stream = implodeMessage(static_cast<unsigned int>(state.range(0)));
    Bytes out(kMessageBytes);
    for (auto _ : state) {
        MemoryIo io{&stream, 0, out.data()};
        if (pkware::explode(MemoryIo::read, MemoryIo::write, &io) != pkware::kNoError)
            state.SkipWithError("explode failed");
    }
    state.SetBytesProcessed(state.iterations() * static_cast<long>(kMessageBytes));
}

BENCHMARK(BM_MemcpyMap);
BENCHMARK(BM_LzoPackMap)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LzoUnpackMap)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MemcpyMessage);
// Google Benchmark names these runs by their argument, e.g. BM_ImplodeMessage/0. The reporter's
// lookups of /0 and /1 therefore match only while kBinary and kAscii are 0 and 1.
BENCHMARK(BM_ImplodeMessage)->Arg(pkware::kBinary)->Arg(pkware::kAscii);
BENCHMARK(BM_ExplodeMessage)->Arg(pkware::kBinary)->Arg(pkware::kAscii);

// Keeps each run's CPU time per iteration (the machine may be shared) so the ratios can be printed
// after the table.
class RatioReporter : public RunTimeRecorder {
public:
    void printRatios() const {
        std::printf("\nTime relative to memcpy of the same bytes (lower is faster):\n");
        ratio("LZO1X-999 pack, 800 KB map", "BM_LzoPackMap", "BM_MemcpyMap");
        ratio("LZO1X unpack, 800 KB map", "BM_LzoUnpackMap", "BM_MemcpyMap");
        ratio("implode binary, 2 KB message", "BM_ImplodeMessage/0", "BM_MemcpyMessage");
        ratio("implode ASCII, 2 KB message", "BM_ImplodeMessage/1", "BM_MemcpyMessage");
        ratio("explode binary, 2 KB message", "BM_ExplodeMessage/0", "BM_MemcpyMessage");
        ratio("explode ASCII, 2 KB message", "BM_ExplodeMessage/1", "BM_MemcpyMessage");
    }

private:
    void ratio(const char* what, const std::string& name, const std::string& baseline) const {
        auto measured = seconds.find(name);
        auto base = seconds.find(baseline);
        // Skips a pair when either run is missing, as under a benchmark filter, or when the
        // baseline time is not positive and so cannot be divided by.
        if (measured == seconds.end() || base == seconds.end() || base->second <= 0)
            return;
        // Measured over baseline: 12 ms of packing against 0.05 ms of memcpy prints 240.0 x
        // memcpy.
        std::printf("  %-32s %10.1f x memcpy\n", what, measured->second / base->second);
    }
};

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Printed after RunSpecifiedBenchmarks returns, when the reporter holds every run's time, and
    // before Shutdown.
    reporter.printRatios();
    benchmark::Shutdown();
    return 0;
}
