/*
 * Keeps a whole file's bytes in one heap buffer. The buffer is either filled by cWrite and packed
 * to disk by compressAndFlush, or filled by unpacking at construction and then read back by cRead.
 * Reading runs from readFile, which loads the packed image into LzoCodec's shared packing buffer,
 * to readImage, which checks the 4-byte length word, to unpackGrowing, which allocates the real
 * buffer. Any failure goes through fail, which leaves the buffer empty. buffer, size and position
 * are the state every path shares, and position only moves forward.
 */
#include "engine/pack/CompressedFile.h"

#include "engine/pack/LzoCodec.h"

#include "engine/base/AtomicFileWriter.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <new>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kLengthFieldSize = 4;
// First guess at an unpacked size, and how fast the guess grows while the stream goes on.
constexpr std::size_t kFirstUnpackGuess = std::size_t(64) * 1024;
// Each output overrun multiplies the trial capacity in unpackGrowing by this factor, capped at the
// declared length.
constexpr std::size_t kUnpackGrowth = 4;

void trace(const char* format, const char* name, const char* detail) {
    std::printf(format, name, detail);
    std::fflush(stdout);
}

// Byte 0 is the lowest, so the bytes 10 27 00 00 read as 0x2710, which is 10000.
std::uint32_t readLittleEndian32(const unsigned char* bytes) {
    return std::uint32_t(bytes[0]) | std::uint32_t(bytes[1]) << 8 | std::uint32_t(bytes[2]) << 16 |
           std::uint32_t(bytes[3]) << 24;
}

void writeLittleEndian32(unsigned char* bytes, std::uint32_t value) {
    for (int i = 0; i < kLengthFieldSize; ++i)
        bytes[i] = static_cast<unsigned char>(value >> (8 * i));
}

// Length of an open file, or -1 when it cannot be told.
long fileLength(std::FILE* file) {
    if (std::fseek(file, 0, SEEK_END) != 0)
        return -1;
    long length = std::ftell(file);
    // Seeks back to the start so that the caller's fread begins at byte 0.
    if (std::fseek(file, 0, SEEK_SET) != 0)
        return -1;
    return length;
}

} // namespace

// Counts live objects: every constructor adds one and the destructor removes one, whether or not
// the file was read.
int CompressedFile::objectCount = 0;

CompressedFile::CompressedFile(int capacity) {
    ++objectCount;
    // A capacity of zero or below, or a failed allocation, leaves buffer null and size 0, so any
    // cWrite of one byte or more fails.
    if (capacity > 0)
        buffer = new (std::nothrow) unsigned char[capacity];
    if (buffer)
        size = capacity;
}

CompressedFile::CompressedFile(const char* fileName) {
    ++objectCount;
    valid = readFile(fileName ? fileName : "");
}

CompressedFile::CompressedFile(const unsigned char* image, std::size_t length,
                               const char* nameForTrace) {
    ++objectCount;
    valid = readImage(image, image ? length : 0, nameForTrace ? nameForTrace : "");
}

CompressedFile::~CompressedFile() {
    --objectCount;
    delete[] buffer;
}

// Frees the buffer and zeroes size and position, so an invalid file reads as empty. Returning
// false lets callers end with return fail(...).
bool CompressedFile::fail(const char* fileName, const std::string& reason) {
    delete[] buffer;
    buffer = nullptr;
    size = 0;
    position = 0;
    error = reason;
    trace("CompressedFile::CompressedFile(%s) - unreadable: %s\n", fileName, reason.c_str());
    return false;
}

bool CompressedFile::readFile(const char* fileName) {
    std::FILE* file = std::fopen(fileName, "rb");
    if (!file)
        return fail(fileName, std::string("cannot open: ") + std::strerror(errno));
    long length = fileLength(file);
    if (length < 0) {
        std::fclose(file);
        return fail(fileName, "cannot tell its length");
    }
    // The whole image is read first, into the shared buffer the packer reuses.
    const std::size_t imageLength = static_cast<std::size_t>(length);
    // Asks for one byte beyond the file length so that an empty file still gets a non-null buffer
    // and reaches readImage, which reports it as too short. The image sits in the shared packing
    // buffer, so it must be unpacked before anything packs again.
    unsigned char* image = LzoCodec::packingBuffer(imageLength + 1);
    bool readOk = image && std::fread(image, 1, imageLength, file) == imageLength;
    std::fclose(file);
    if (!readOk)
        return fail(fileName, "cannot read the packed bytes");
    return readImage(image, imageLength, fileName);
}

bool CompressedFile::readImage(const unsigned char* image, std::size_t length, const char* name) {
    if (length < kLengthFieldSize)
        return fail(name, "shorter than its 4-byte length field");
    std::uint32_t unpackedLength = readLittleEndian32(image);
    std::printf("CompressedFile::CompressedFile(%s) - uncompressSize = %d\n", name,
                static_cast<int>(unpackedLength));
    std::fflush(stdout);

    std::size_t packedLength = length - kLengthFieldSize;
    // size is an int, so declared lengths above INT_MAX are refused. At 256 output bytes per
    // packed byte, a 10-byte stream may declare no more than 2560.
    if (unpackedLength > INT_MAX ||
        unpackedLength > LzoCodec::plausibleUnpackedLimit(packedLength)) {
        return fail(name, "declared length " + std::to_string(unpackedLength) +
                              " is impossible for " + std::to_string(packedLength) +
                              " packed bytes");
    }
    return unpackGrowing(image + kLengthFieldSize, packedLength, unpackedLength, name);
}

// The declared length is only believed as far as the stream bears it out: the buffer starts
// at a size the packed bytes make likely and grows only while the stream keeps producing, so
// a damaged length word costs no more memory than the data really unpacks to.
bool CompressedFile::unpackGrowing(const unsigned char* packed, std::size_t packedLength,
                                   std::uint32_t unpackedLength, const char* name) {
    // Example: a declared length of 1,000,000 with 100,000 packed bytes starts at max(65536,
    // 400000) = 400000. One overrun then grows the capacity to min(1,000,000, 1,600,000), which is
    // the declared length.
    std::size_t capacity =
        std::min<std::size_t>(unpackedLength, std::max(kFirstUnpackGuess, packedLength * 4));
    while (true) {
        delete[] buffer;
        // One spare byte so even an empty file has a real destination.
        buffer = new (std::nothrow) unsigned char[capacity + 1];
        if (!buffer)
            return fail(name, "no memory for " + std::to_string(capacity) + " bytes");
        const char* why = nullptr;
        bool overrun = false;
        // Success needs both a clean unpack and a buffer of the full declared length. A clean
        // unpack into a smaller trial buffer means the stream ends short of what it declares.
        if (LzoCodec::unpack(packed, packedLength, buffer, capacity, &why, &overrun) &&
            capacity == unpackedLength)
            break;
        // Only an output overrun below the declared length earns a retry. Any other damage, or a
        // failure at full length, ends the read.
        if (!overrun || capacity == unpackedLength)
            return fail(name, why ? why : "packed stream unpacks to fewer bytes than declared");
        capacity = std::min<std::size_t>(unpackedLength, capacity * kUnpackGrowth);
    }
    size = static_cast<int>(unpackedLength);
    position = 0;
    return true;
}

bool CompressedFile::cWrite(const void* source, int n) {
    // Adds in long long so that position + n cannot overflow int before the comparison. Skipping
    // memcpy when n is 0 keeps a null buffer away from it.
    if (n < 0 || static_cast<long long>(position) + n > size) {
        std::printf("ERROR - cWrite writes past end of buffer!\n");
        std::fflush(stdout);
        return false;
    }
    if (n > 0)
        std::memcpy(buffer + position, source, static_cast<std::size_t>(n));
    position += n;
    return true;
}

void CompressedFile::reportReadOverrun() {
    std::printf("ERROR - cRead reads beyond end of buffer!\n");
    std::fflush(stdout);
}

bool CompressedFile::cRead(void* destination, int n) {
    if (n < 0 || static_cast<long long>(position) + n > size) {
        reportReadOverrun();
        return false;
    }
    if (n > 0)
        std::memcpy(destination, buffer + position, static_cast<std::size_t>(n));
    position += n;
    return true;
}

int CompressedFile::compressAndFlush(const char* fileName) {
    if (!fileName || !*fileName) {
        trace("CompressedFile::compressAndFlush(%s) - %s\n", "", "no file name");
        return 0;
    }
    static const unsigned char nothing = 0;
    const unsigned char* packed = nullptr;
    std::size_t packedLength = 0;
    // Packs only the bytes before position, not the whole capacity. A file with no buffer packs
    // from a static byte, so the source is never null. The result lives in the shared packing
    // buffer until the next packing.
    if (!LzoCodec::pack(buffer ? buffer : &nothing, static_cast<std::size_t>(position), &packed,
                        &packedLength))
        return 0;
    unsigned char header[kLengthFieldSize];
    writeLittleEndian32(header, static_cast<std::uint32_t>(position));
    writeError.clear();
    return writeWholeFile(fileName, header, packed, packedLength, &writeError) ? 1 : 0;
}

int CompressedFile::packAndWrite(const unsigned char* bytes, std::size_t length,
                                 const char* fileName) {
    // The length must fit the 32-bit length word.
    if (!fileName || !*fileName || length > UINT32_MAX) {
        trace("CompressedFile::packAndWrite(%s) - %s\n", fileName ? fileName : "",
              "no file name or too many bytes");
        return 0;
    }
    static const unsigned char nothing = 0;
    std::vector<unsigned char> packed;
    // packInto brings its own work area and output vector, so this path touches none of LzoCodec's
    // shared buffers.
    if (!LzoCodec::packInto(bytes ? bytes : &nothing, length, packed))
        return 0;
    unsigned char header[kLengthFieldSize];
    writeLittleEndian32(header, static_cast<std::uint32_t>(length));
    return writeWholeFile(fileName, header, packed.data(), packed.size()) ? 1 : 0;
}

// Readers see either the old file or the new one, never a torn one.
bool CompressedFile::writeWholeFile(const std::string& path, const unsigned char* header,
                                    const unsigned char* packed, std::size_t packedLength,
                                    std::string* reason) {
    AtomicFileWriter writer(path);
    // Because of short-circuit order, commit is reached only after both pieces were written.
    if (writer.write(header, kLengthFieldSize) && writer.write(packed, packedLength) &&
        writer.commit())
        return true;
    if (reason != nullptr)
        *reason = writer.reason();
    trace("CompressedFile::compressAndFlush(%s) - cannot write: %s\n", path.c_str(),
          writer.reason().c_str());
    return false;
}
