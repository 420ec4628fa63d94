/*
 * Tests NYM_String's in-memory editing, number conversion and formatting, and its two stored
 * forms: a four-byte length followed by zero-terminated text, written to a FILE through NYM_File,
 * and the same layout with a little-endian length through CompressedFile. The helpers build raw
 * byte images, with the length in either byte order and a run of 'x' that may or may not end in a
 * zero, so the read paths can be fed impossible lengths. readCases is shared by both forms so they
 * refuse the same inputs. NYM_File's force-swap flag and base directory are global, so the tests
 * put them back when done.
 */
#include "engine/base/NYM_File.h"
#include "engine/base/NYM_String.h"
#include "engine/pack/CompressedFile.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<unsigned char>;

// Flushes and rewinds before reading, so bytes just written through the same FILE are all seen;
// the file is left at its end.
Bytes fileBytes(std::FILE* file) {
    std::fflush(file);
    std::rewind(file);
    Bytes out;
    for (int c; (c = std::fgetc(file)) != EOF;)
        out.push_back(static_cast<unsigned char>(c));
    return out;
}

// A temporary file holding `bytes`, positioned at its start.
std::FILE* fileWith(const Bytes& bytes) {
    std::FILE* file = std::tmpfile();
    if (!bytes.empty())
        std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::rewind(file);
    return file;
}

Bytes bigEndian(std::int32_t v) {
    auto u = static_cast<std::uint32_t>(v);
    return {static_cast<unsigned char>(u >> 24), static_cast<unsigned char>(u >> 16),
            static_cast<unsigned char>(u >> 8), static_cast<unsigned char>(u)};
}

Bytes littleEndian(std::int32_t v) {
    Bytes b = bigEndian(v);
    // Reverses the big-endian bytes, so -1 gives FF FF FF FF either way and 4 gives 04 00 00 00.
    return {b[3], b[2], b[1], b[0]};
}

// The stored length counts the final zero, so for "limit" the 10000th byte is the terminator.
Bytes storedText(Bytes header, int textBytes, bool terminated) {
    Bytes out = std::move(header);
    for (int k = 0; k < textBytes; ++k)
        out.push_back(k == textBytes - 1 && terminated ? 0 : 'x');
    return out;
}

std::string tempPath(const char* name) {
    // The process id prefix keeps concurrent test runs from sharing a file.
    return (fs::temp_directory_path() / (std::to_string(::getpid()) + "_" + name)).string();
}

struct ReadCase {
    const char* what;
    std::int32_t storedLen;
    int textBytes;
    bool terminated;
    bool ok;
    // getLen counts the terminator, so an expected length of 1 is the empty string: every refused
    // read empties the string and does not keep "previous".
    int expectedLen;
};

// Both stored forms refuse the same inputs; only the byte order of the length differs.
const ReadCase readCases[] = {
    {"limit", 10000, 10000, true, true, 10000},
    {"one past the limit", 10001, 10001, true, false, 1},
    {"negative", -1, 0, true, false, 1},
    {"zero", 0, 0, true, true, 1},
    {"truncated", 8, 5, true, false, 1},
    {"no terminator", 4, 4, false, false, 1},
};

} // namespace

TEST(NYM_StringTest, AssignAppendAndCase) {
    NYM_String s("abc");
    // Length includes the terminating zero: "abc" gives 4.
    EXPECT_EQ(s.getLen(), 4);
    s += NYM_String("de");
    s += 'F';
    // Appending a null pointer adds nothing.
    s += static_cast<const char*>(nullptr);
    EXPECT_EQ(s, "abcdeF");
    EXPECT_EQ(s.getLen(), 7);
    // Appending the string to itself must read the source before the buffer grows, which doubles
    // six characters to twelve.
    s.append(s);
    EXPECT_EQ(s, "abcdeFabcdeF");
    const NYM_String& same = s; // through a reference: a self-assignment on purpose
    s = same;
    // Assigning the string its own character pointer must keep the text intact.
    s = static_cast<const char*>(s);
    EXPECT_EQ(s, "abcdeFabcdeF");
    // capitalize upper-cases the first letter and lower-cases the rest, so 'F' in the middle
    // becomes 'f'.
    s.capitalize();
    EXPECT_EQ(s, "Abcdefabcdef");
    s.toUpper();
    EXPECT_EQ(s, "ABCDEFABCDEF");
    s.toLower();
    EXPECT_EQ(s, "abcdefabcdef");
    s.chop();
    EXPECT_EQ(s, "abcdefabcde");

    NYM_String empty;
    // chop on an empty string leaves it empty, with length 1.
    empty.chop();
    EXPECT_EQ(empty.getLen(), 1);
    empty = static_cast<const char*>(nullptr);
    EXPECT_EQ(empty, "");

    EXPECT_EQ(NYM_String(-42), "-42");
    // toInt skips leading spaces and stops at the first non-digit; text that does not start with a
    // digit gives 0.
    EXPECT_EQ(NYM_String("  17abc").toInt(), 17);
    EXPECT_EQ(NYM_String("x1").toInt(), 0);
    s = 7;
    EXPECT_EQ(s, "7");
    s.format("%s-%03d", "map", 5);
    EXPECT_EQ(s, "map-005");
    s.format("%s", std::string(3000, 'y').c_str());
    // With the terminator counted, 1023 of the 3000 'y' characters remain.
    EXPECT_EQ(s.getLen(), 1024); // cut to the formatting area
}

TEST(NYM_StringTest, FileFormByteForByte) {
    NYM_String abc("abc");
    struct Case {
        int forceSwap;
        Bytes expected;
    } cases[] = {
        {0, {0x00, 0x00, 0x00, 0x04, 'a', 'b', 'c', 0x00}},
        {1, {0x04, 0x00, 0x00, 0x00, 'a', 'b', 'c', 0x00}},
    };
    for (const Case& c : cases) {
        // With force swap off the length is written big-endian (00 00 00 04), with it on
        // little-endian; the 4 counts the final zero.
        NYM_File::setForceSwap(c.forceSwap);
        std::FILE* file = std::tmpfile();
        ASSERT_TRUE(abc.write(file));
        EXPECT_EQ(fileBytes(file), c.expected) << "force swap " << c.forceSwap;
        std::rewind(file);
        // Starting from "old" shows that read replaces the contents.
        NYM_String back("old");
        EXPECT_TRUE(back.read(file));
        EXPECT_EQ(back, "abc");
        std::fclose(file);
    }
    NYM_File::setForceSwap(0);
}

TEST(NYM_StringTest, FileFormRefusesImpossibleLengths) {
    for (const ReadCase& c : readCases) {
        std::FILE* file = fileWith(storedText(bigEndian(c.storedLen), c.textBytes, c.terminated));
        NYM_String s("previous");
        EXPECT_EQ(s.read(file), c.ok) << c.what;
        EXPECT_EQ(s.getLen(), c.expectedLen) << c.what;
        EXPECT_EQ(s.c_str()[s.getLen() - 1], '\0') << c.what;
        // A negative or too-long length must be refused right after the four length bytes, before
        // any text is read. The truncated and unterminated cases fail only after reading text, so
        // they are not checked here.
        if (c.storedLen < 0 || c.storedLen > NYM_String::maxStoredLength) {
            EXPECT_EQ(std::ftell(file), 4) << c.what << ": text must stay unread";
        }
        std::fclose(file);
    }
    NYM_String s("previous");
    // Two bytes cannot even hold the length; read fails and still empties the string.
    std::FILE* empty = fileWith({0, 0});
    EXPECT_FALSE(s.read(empty));
    EXPECT_EQ(s, "");
    std::fclose(empty);
}

TEST(NYM_StringTest, CompressedFormByteForByteAndBack) {
    // The constructor argument is the write buffer's size in bytes.
    CompressedFile out(64);
    ASSERT_TRUE(NYM_String("abc").cWrite(out));
    ASSERT_TRUE(NYM_String("").cWrite(out));
    Bytes written(out.getBuffer(), out.getBuffer() + out.getPosition());
    // The compressed form always stores the length little-endian. An empty string is written as
    // length 1 followed by its single zero byte.
    EXPECT_EQ(written, (Bytes{0x04, 0x00, 0x00, 0x00, 'a', 'b', 'c', 0x00, 0x01, 0, 0, 0, 0}));

    std::string path = tempPath("nym_string.lzo");
    // compressAndFlush returns 1 here when the buffer has been written to the path.
    ASSERT_EQ(out.compressAndFlush(path), 1);
    CompressedFile in(path);
    ASSERT_TRUE(in.isValid());
    NYM_String first, second;
    EXPECT_TRUE(first.cRead(in));
    EXPECT_TRUE(second.cRead(in));
    EXPECT_EQ(first, "abc");
    EXPECT_EQ(second.getLen(), 1);
    fs::remove(path);

    // The eight-byte image of "abc" does not fit in six bytes, so cWrite fails.
    CompressedFile tooSmall(6);
    EXPECT_FALSE(NYM_String("abc").cWrite(tooSmall));
}

TEST(NYM_StringTest, CompressedFormRefusesImpossibleLengths) {
    std::string path = tempPath("nym_string_bad.lzo");
    for (const ReadCase& c : readCases) {
        // Compressed reads take a little-endian length, so the shared cases are encoded with
        // littleEndian here.
        Bytes image = storedText(littleEndian(c.storedLen), c.textBytes, c.terminated);
        CompressedFile out(static_cast<int>(image.size()));
        ASSERT_TRUE(out.cWrite(image.data(), static_cast<int>(image.size())));
        ASSERT_EQ(out.compressAndFlush(path), 1);
        CompressedFile in(path);
        NYM_String s("previous");
        EXPECT_EQ(s.cRead(in), c.ok) << c.what;
        EXPECT_EQ(s.getLen(), c.expectedLen) << c.what;
        if (c.storedLen < 0 || c.storedLen > NYM_String::maxStoredLength) {
            // A position of 4 means only the length was consumed.
            EXPECT_EQ(in.getPosition(), 4) << c.what << ": text must stay unread";
        }
    }
    fs::remove(path);
}

TEST(NYM_FileTest, IntegersAndDataTreeNames) {
    struct Case {
        int forceSwap;
        std::int32_t value;
        Bytes expected;
    } cases[] = {
        {0, 0x01020304, {1, 2, 3, 4}},
        {1, 0x01020304, {4, 3, 2, 1}},
        {0, -2, {0xFF, 0xFF, 0xFF, 0xFE}},
    };
    for (const Case& c : cases) {
        NYM_File::setForceSwap(c.forceSwap);
        std::FILE* file = std::tmpfile();
        EXPECT_EQ(NYM_File::fwriteInt(c.value, file), 1);
        EXPECT_EQ(fileBytes(file), c.expected);
        std::rewind(file);
        EXPECT_EQ(NYM_File::freadInt(file), c.value);
        std::int32_t untouched = 99;
        // At end of file freadInt returns false and leaves its output argument unchanged.
        EXPECT_FALSE(NYM_File::freadInt(file, untouched));
        EXPECT_EQ(untouched, 99);
        std::fclose(file);
    }
    NYM_File::setForceSwap(0);

    fs::path base = tempPath("nym_file_base");
    fs::create_directories(base / "Table");
    std::ofstream(base / "Table" / "mon95.dat") << "m";
    NYM_File::setBaseDirectory(base.string());
    EXPECT_EQ(NYM_File::getBaseDirectory(), base.string());
    // filePath turns backslashes into path separators and matches names regardless of case, so
    // "table\\MON95.DAT" resolves to the file that exists as Table/mon95.dat.
    EXPECT_EQ(NYM_File::filePath("table\\MON95.DAT"), (base / "Table" / "mon95.dat").string());
    std::FILE* found = NYM_File::fileOpen("table\\MON95.DAT", "rb");
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(std::fgetc(found), 'm');
    std::fclose(found);
    EXPECT_EQ(NYM_File::fileOpen("table\\missing.dat", "rb"), nullptr);
    // Clears the global base directory so later tests resolve names as before.
    NYM_File::setBaseDirectory("");
    fs::remove_all(base);
}
