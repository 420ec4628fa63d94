/*
 * Checks that CompressedFile's on-disk format works in both directions with an outside Python LZO
 * tool. For each payload the test writes the raw bytes and our compressed file. It then runs the
 * script with three paths: the payload, our file and a "theirs" prefix. Finally it reads back the
 * three files the script leaves under that prefix, with the suffixes .lzo1, .lzo9 and .literal.
 * Exit code 77 from the script means the lzo module is missing.
 */
#include "engine/pack/CompressedFile.h"

#include "PackTestData.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

using namespace packtest;

namespace {

constexpr const char* kPython = "/usr/bin/python3";
constexpr int kSkipExitCode = 77;

// An invalid file is only a non-fatal failure, reported with its error text, so the comparison
// that follows still runs and fails on its own.
Bytes readBack(const std::string& path) {
    CompressedFile in(path);
    EXPECT_TRUE(in.isValid()) << path << ": " << in.errorText();
    return Bytes(in.getBuffer(), in.getBuffer() + in.getSize());
}

} // namespace

// Our files decode with python-lzo and with a decoder written apart from liblzo2; files
// that python-lzo and a literal-only writer produce read back through CompressedFile.
TEST(LzoInteropTest, FilesTravelBothWaysWithIndependentCoders) {
    if (!std::filesystem::exists(kPython))
        GTEST_SKIP() << kPython << " is not installed";
    ScratchDir dir("interop");
    const std::string script = std::string(KV_SOURCE_DIR) + "/tests/engine/pack/lzo_interop.py";
    struct Case {
        const char* name;
        Bytes payload;
    } cases[] = {
        {"empty", {}},
        {"two bytes", {7, 9}},
        {"text", textBytes(4000)},
        {"map-like", mapLikeBytes(120 * 1024)},
        {"random", randomBytes(20000, 5)},
    };
    for (const Case& c : cases) {
        writeFile(dir.file("payload"), c.payload);
        CompressedFile out(static_cast<int>(c.payload.size()));
        out.cWrite(c.payload.data(), static_cast<int>(c.payload.size()));
        ASSERT_EQ(out.compressAndFlush(dir.file("ours")), 1);

        // Each path is wrapped in single quotes so the shell passes it as one argument.
        std::string command = std::string(kPython) + " '" + script + "' '" + dir.file("payload") +
                              "' '" + dir.file("ours") + "' '" + dir.file("theirs") + "'";
        int status = std::system(command.c_str());
        ASSERT_TRUE(WIFEXITED(status)) << c.name;
        // GTEST_SKIP returns from the whole test body, so a missing module skips every remaining
        // payload, not just this one.
        if (WEXITSTATUS(status) == kSkipExitCode)
            GTEST_SKIP() << kPython << " lacks the lzo module (python3-lzo)";
        ASSERT_EQ(WEXITSTATUS(status), 0) << c.name;

        for (const char* suffix : {".lzo1", ".lzo9", ".literal"})
            EXPECT_EQ(readBack(dir.file("theirs") + suffix), c.payload) << c.name << suffix;
    }
}
