/*
 * Tests CompressedFile, which gathers fields in a memory buffer with cWrite and saves them with
 * compressAndFlush. The saved form is a 4-byte little-endian length word followed by an LzoCodec
 * stream, read back from a file or an in-memory image with cRead. The tests cover round trips,
 * field order, overrun reports, damaged and truncated input, replacing a file on save, memory
 * limits, and packing on a second thread. Damaged input must give an invalid, zero-size reader
 * whose stdout trace names the reason; tests catch that trace with gtest's stdout capture.
 */
#include "engine/pack/CompressedFile.h"
#include "engine/pack/LzoCodec.h"

#include "PackTestData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace packtest;

namespace {

// Writes `payload` through a CompressedFile and returns the file's bytes.
Bytes packToFile(const Bytes& payload, const std::string& path) {
    // The buffer capacity equals the payload size, so the single write fills it exactly.
    CompressedFile out(static_cast<int>(payload.size()));
    EXPECT_TRUE(out.cWrite(payload.data(), static_cast<int>(payload.size())));
    EXPECT_EQ(out.compressAndFlush(path), 1);
    return readFile(path);
}

// Sizes the result from getSize and reads everything with one cRead.
Bytes readAll(CompressedFile& in) {
    Bytes back(static_cast<std::size_t>(in.getSize()));
    EXPECT_TRUE(in.cRead(back.data(), in.getSize()));
    return back;
}

std::uint32_t declaredLength(const Bytes& file) {
    // Assembles the length word low byte first. The top byte is widened to 32 bits before the
    // shift, because a promoted int cannot hold 0x80 << 24.
    return file[0] | file[1] << 8 | file[2] << 16 | std::uint32_t(file[3]) << 24;
}

} // namespace

TEST(CompressedFileTest, RoundTripsPayloadsOfEveryShape) {
    ScratchDir dir("roundtrip");
    struct Case {
        const char* name;
        Bytes payload;
    } cases[] = {
        {"empty", {}},
        {"one byte", {0x42}},
        {"text", textBytes(5000)},
        {"map-like 800 KB", mapLikeBytes(800 * 1024)},
        // Incompressible data needs the full worst-case packing buffer.
        {"random 300 KB", randomBytes(300 * 1024, 3)},
    };
    for (const Case& c : cases) {
        std::string path = dir.file("roundtrip.map");
        Bytes file = packToFile(c.payload, path);
        ASSERT_GE(file.size(), 4u) << c.name;
        EXPECT_EQ(declaredLength(file), c.payload.size()) << c.name;
        // The packed body after the length word may not exceed the codec's worst-case bound for
        // the payload length.
        EXPECT_LE(file.size() - 4, LzoCodec::worstCasePackedSize(c.payload.size())) << c.name;

        CompressedFile in(path);
        ASSERT_TRUE(in.isValid()) << c.name << ": " << in.errorText();
        EXPECT_EQ(in.getSize(), static_cast<int>(c.payload.size()));
        EXPECT_EQ(readAll(in), c.payload) << c.name;
    }
}

TEST(CompressedFileTest, FieldsReadBackInWriteOrderAsLittleEndian) {
    ScratchDir dir("fields");
    CompressedFile out(64);
    std::int32_t version = 3, width = 100;
    char name[8] = "meadow";
    // Fields are stored raw in machine order, 16 bytes in all: two 4-byte integers, then the
    // 8-byte name with its terminator and one zero of padding.
    ASSERT_TRUE(out.cWrite(&version, 4));
    ASSERT_TRUE(out.cWrite(&width, 4));
    ASSERT_TRUE(out.cWrite(name, sizeof name));
    ASSERT_EQ(out.compressAndFlush(dir.file("f.map")), 1);

    CompressedFile in(dir.file("f.map"));
    ASSERT_EQ(in.getSize(), 16);
    EXPECT_EQ(in.getBuffer()[0], 3); // machine order on a little-endian host
    std::int32_t v = 0, w = 0;
    char n[8] = {};
    EXPECT_TRUE(in.cRead(&v, 4));
    EXPECT_TRUE(in.cRead(&w, 4));
    EXPECT_TRUE(in.cRead(n, sizeof n));
    EXPECT_EQ(v, 3);
    EXPECT_EQ(w, 100);
    EXPECT_STREQ(n, "meadow");
}

TEST(CompressedFileTest, OverrunsReportAndMoveNothing) {
    CompressedFile out(8);
    unsigned char bytes[9] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    ASSERT_TRUE(out.cWrite(bytes, 3));

    testing::internal::CaptureStdout();
    // 3 + 6 = 9 exceeds the capacity of 8, so the write is refused, a trace is printed and the
    // position stays at 3.
    EXPECT_FALSE(out.cWrite(bytes, 6)); // one byte more than remains
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "ERROR - cWrite writes past end of buffer!\n");
    EXPECT_EQ(out.getPosition(), 3);
    // A negative length is refused as well.
    EXPECT_FALSE(out.cWrite(bytes, -1));
    // 3 + 5 = 8 fits exactly, and the bytes land right after the first three.
    EXPECT_TRUE(out.cWrite(bytes, 5)); // exactly the remaining capacity
    EXPECT_EQ(out.getPosition(), 8);
    EXPECT_EQ(std::memcmp(out.getBuffer() + 3, bytes, 5), 0);

    ScratchDir dir("overrun");
    ASSERT_EQ(out.compressAndFlush(dir.file("o.map")), 1);
    CompressedFile in(dir.file("o.map"));
    unsigned char got[9];
    std::memset(got, 0xEE, sizeof got);
    testing::internal::CaptureStdout();
    // Asking for 9 bytes when 8 are stored fails without touching the destination, which keeps its
    // 0xEE fill.
    EXPECT_FALSE(in.cRead(got, 9));
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "ERROR - cRead reads beyond end of buffer!\n");
    EXPECT_EQ(got[0], 0xEE);
    EXPECT_TRUE(in.cRead(got, 8));
    // After 8 bytes the position is at the end, so even one more byte fails.
    EXPECT_FALSE(in.cRead(got, 1));
}

TEST(CompressedFileTest, EmptyFileReadsBackEmpty) {
    ScratchDir dir("empty");
    CompressedFile out(16);
    // Saving an empty buffer still produces a valid file, and reading 4 bytes from it fails.
    ASSERT_EQ(out.compressAndFlush(dir.file("e.map")), 1);
    CompressedFile in(dir.file("e.map"));
    EXPECT_TRUE(in.isValid());
    EXPECT_EQ(in.getSize(), 0);
    int value = 0;
    EXPECT_FALSE(in.cRead(&value, 4));
}

// Every damaged file must read as an empty, invalid file with one clear trace line naming
// the reason: never as data, never a crash (the sanitizer build runs this too).
TEST(CompressedFileTest, DamagedFilesAreUnreadableNotData) {
    ScratchDir dir("hostile");
    Bytes good = packToFile(mapLikeBytes(20000), dir.file("good.map"));
    // Overwrites the length word, low byte first, leaving the packed stream unchanged.
    auto withLength = [&](std::uint32_t length) {
        Bytes f = good;
        for (int i = 0; i < 4; ++i)
            f[i] = static_cast<unsigned char>(length >> (8 * i));
        return f;
    };
    Bytes trailing = good;
    trailing.push_back(0);
    struct Case {
        const char* name;
        Bytes file;
    } cases[] = {
        {"no bytes", {}},
        {"three bytes", {1, 0, 0}},
        {"length only", {5, 0, 0, 0}},
        {"truncated stream", Bytes(good.begin(), good.begin() + good.size() / 2)},
        {"stream without end marker", Bytes(good.begin(), good.end() - 3)},
        {"absurd length", withLength(0xFFFFFFFFu)},
        {"implausible length", withLength(static_cast<std::uint32_t>(good.size() * 300))},
        {"length one short", withLength(19999)},
        {"length one long", withLength(20001)},
        {"bytes after end marker", trailing},
        {"random garbage",
         [] {
             Bytes f = randomBytes(4000, 11);
             f[0] = 0x10, f[1] = 0x27, f[2] = f[3] = 0;
             return f;
         }()},
    };
    for (const Case& c : cases) {
        std::string path = dir.file("bad.map");
        writeFile(path, c.file);
        testing::internal::CaptureStdout();
        CompressedFile in(path);
        std::string out = testing::internal::GetCapturedStdout();
        EXPECT_FALSE(in.isValid()) << c.name;
        EXPECT_EQ(in.getSize(), 0) << c.name;
        EXPECT_FALSE(in.errorText().empty()) << c.name;
        // The trace must carry the same reason errorText returns, after the word "unreadable: ".
        EXPECT_NE(out.find("unreadable: " + in.errorText() + "\n"), std::string::npos)
            << c.name << ": " << out;
        int value;
        EXPECT_FALSE(in.cRead(&value, 1)) << c.name;
    }
}

TEST(CompressedFileTest, BitFlipsNeverYieldWrongLengthsOrCrash) {
    ScratchDir dir("flips");
    Bytes payload = textBytes(3000);
    Bytes good = packToFile(payload, dir.file("good.map"));
    std::string path = dir.file("flipped.map");
    int unreadable = 0;
    // Starts after the length word, so only the packed stream is altered; bits 0, 5 and 7 of each
    // byte are flipped one at a time.
    for (std::size_t i = 4; i < good.size(); ++i) {
        for (int bit : {0, 5, 7}) {
            Bytes f = good;
            f[i] ^= static_cast<unsigned char>(1 << bit);
            writeFile(path, f);
            testing::internal::CaptureStdout();
            CompressedFile in(path);
            testing::internal::GetCapturedStdout();
            // A flip that still decodes must never change the length. The count of rejected files
            // shows that at least some flips are detected.
            if (in.isValid()) {
                EXPECT_EQ(in.getSize(), 3000) << "byte " << i;
            } else {
                ++unreadable;
                EXPECT_EQ(in.getSize(), 0);
            }
        }
    }
    EXPECT_GT(unreadable, 0);
}

TEST(CompressedFileTest, MissingFileIsUnreadable) {
    testing::internal::CaptureStdout();
    CompressedFile in("/nonexistent/dir/none.map");
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_FALSE(in.isValid());
    EXPECT_EQ(in.getSize(), 0);
    // The trace names the missing path.
    EXPECT_NE(out.find("/nonexistent/dir/none.map"), std::string::npos);
}

TEST(CompressedFileTest, SaveReplacesWholeFileOrLeavesOldOne) {
    ScratchDir dir("atomic");
    std::string target = dir.file("keep.map");
    packToFile(textBytes(100), target);
    Bytes before = readFile(target);

    CompressedFile next(10);
    next.cWrite("0123456789", 10);
    testing::internal::CaptureStdout();
    // Both failing saves must return 0, print a "cannot write" trace and leave keep.map exactly as
    // it was.
    EXPECT_EQ(next.compressAndFlush(dir.file("no/such/dir/x.map")), 0);
    // A directory in the way: the rename fails after the packed image was written.
    std::filesystem::create_directory(dir.file("blocked.map"));
    // The subdirectory keeps blocked.map a non-empty directory.
    std::filesystem::create_directory(dir.file("blocked.map/inside"));
    EXPECT_EQ(next.compressAndFlush(dir.file("blocked.map")), 0);
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("cannot write"), std::string::npos) << out;
    EXPECT_EQ(readFile(target), before);

    EXPECT_EQ(next.compressAndFlush(target), 1);
    CompressedFile in(target);
    ASSERT_EQ(in.getSize(), 10);
    EXPECT_EQ(std::memcmp(in.getBuffer(), "0123456789", 10), 0);

    // Only the blocked directory and the target may remain, so neither failed save left a file
    // behind.
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir.root))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"blocked.map", "keep.map"}))
        << "no temporary file may be left behind";
}

// A file image in memory reads exactly as the same bytes on disk, damage included.
TEST(CompressedFileTest, ImageInMemoryReadsAsTheFile) {
    ScratchDir dir("image");
    Bytes payload(70000);
    for (std::size_t i = 0; i < payload.size(); ++i)
        payload[i] = static_cast<std::uint8_t>(i * 7 + i / 300);
    const Bytes file = packToFile(payload, dir.file("big.bin"));
    CompressedFile in(file.data(), file.size(), "big.bin");
    ASSERT_TRUE(in.isValid()) << in.errorText();
    EXPECT_EQ(readAll(in), payload);

    // Dropping the last three bytes must fail from memory just as the missing-end-marker case
    // fails on disk.
    Bytes cut(file.begin(), file.end() - 3);
    CompressedFile damaged(cut.data(), cut.size(), "cut.bin");
    EXPECT_FALSE(damaged.isValid());
    EXPECT_EQ(damaged.getSize(), 0);
}

// A length word is believed only as far as the stream bears it out: 8 MiB of damage
// declaring 2 GiB is refused for its damage, in a process that could not even hold 2 GiB.
TEST(CompressedFileTest, ALargeDeclaredLengthIsNotAllocatedAhead) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizer's allocator does not honour a data limit";
#else
    Bytes file(std::size_t(8) << 20, 0xFF);
    const std::uint32_t declared = 0x7FFFFFF0u;
    std::memcpy(file.data(), &declared, 4);
    // Flushes stdio before fork, so pending output is not written once by each process.
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        // Discards the child's trace output; if the redirect fails, the child exits with 2, which
        // the parent counts as a failure.
        if (std::freopen("/dev/null", "w", stdout) == nullptr)
            _exit(2);
        // Caps the child's data segment at 512 MiB, far below the declared length, so reserving
        // the declared size ahead of time would fail.
        const rlimit limit{std::size_t(512) << 20, std::size_t(512) << 20};
        setrlimit(RLIMIT_DATA, &limit);
        CompressedFile in(file.data(), file.size(), "declared.bin");
        const bool noMemory = in.errorText().find("no memory") != std::string::npos;
        // Success means a refusal whose reason is not a lack of memory. _exit ends the child
        // without running the test framework's exit handlers.
        _exit(!in.isValid() && !noMemory ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
#endif
}

// A worker thread packs with memory of its own while the GUI thread saves with the shared
// buffers: both files hold exactly their own payloads, byte for byte as a save writes them.
TEST(CompressedFileTest, PackingOnAnotherThreadMatchesASaveAndDisturbsNoSave) {
    ScratchDir dir("threads");
    const Bytes first = mapLikeBytes(600 * 1024);
    const Bytes second = randomBytes(200 * 1024, 9);
    const std::string fromWorker = dir.file("worker.map");
    const std::string fromSave = dir.file("save.map");
    int workerResult = 0;
    // packAndWrite returns 1 for each successful write, so three rounds sum to 3. workerResult is
    // read only after join.
    std::thread worker([&] {
        for (int round = 0; round < 3; ++round)
            workerResult +=
                CompressedFile::packAndWrite(first.data(), first.size(), fromWorker.c_str());
    });
    Bytes saved;
    for (int round = 0; round < 3; ++round)
        saved = packToFile(second, fromSave);
    worker.join();
    EXPECT_EQ(workerResult, 3);
    // The worker's file must match, byte for byte, a save of the same payload made afterwards on
    // this thread.
    EXPECT_EQ(readFile(fromWorker), packToFile(first, dir.file("reference.map")));
    CompressedFile back(fromSave);
    ASSERT_TRUE(back.isValid()) << back.errorText();
    EXPECT_EQ(readAll(back), second);
    // An empty path cannot be written, so packAndWrite returns 0.
    EXPECT_EQ(CompressedFile::packAndWrite(first.data(), first.size(), ""), 0);
}
