#include "engine/pack/CompressedFile.h"

#include "engine/pack/LzoCodec.h"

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
constexpr mode_t kNewFileMode = 0666;

void trace(const char* format, const char* name, const char* detail) {
    std::printf(format, name, detail);
    std::fflush(stdout);
}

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
    if (std::fseek(file, 0, SEEK_SET) != 0)
        return -1;
    return length;
}

// The process's file-creation mask, without changing it.
mode_t currentUmask() {
    mode_t mask = umask(0);
    umask(mask);
    return mask;
}

bool writeAll(int fd, const unsigned char* bytes, std::size_t length) {
    while (length > 0) {
        ssize_t written = ::write(fd, bytes, length);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        bytes += written;
        length -= static_cast<std::size_t>(written);
    }
    return true;
}

} // namespace

int CompressedFile::objectCount = 0;

CompressedFile::CompressedFile(int capacity) {
    ++objectCount;
    if (capacity > 0)
        buffer = new (std::nothrow) unsigned char[capacity];
    if (buffer)
        size = capacity;
}

CompressedFile::CompressedFile(const char* fileName) {
    ++objectCount;
    valid = readFile(fileName ? fileName : "");
}

CompressedFile::~CompressedFile() {
    --objectCount;
    delete[] buffer;
}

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
    unsigned char header[kLengthFieldSize];
    if (length < kLengthFieldSize || std::fread(header, 1, kLengthFieldSize, file) != 4) {
        std::fclose(file);
        return fail(fileName, "shorter than its 4-byte length field");
    }
    std::uint32_t unpackedLength = readLittleEndian32(header);
    std::printf("CompressedFile::CompressedFile(%s) - uncompressSize = %d\n", fileName,
                static_cast<int>(unpackedLength));
    std::fflush(stdout);

    std::size_t packedLength = static_cast<std::size_t>(length - kLengthFieldSize);
    if (unpackedLength > INT_MAX ||
        unpackedLength > LzoCodec::plausibleUnpackedLimit(packedLength)) {
        std::fclose(file);
        return fail(fileName, "declared length " + std::to_string(unpackedLength) +
                                  " is impossible for " + std::to_string(packedLength) +
                                  " packed bytes");
    }
    unsigned char* packed = LzoCodec::packingBuffer(packedLength + 1);
    bool readOk = packed && std::fread(packed, 1, packedLength, file) == packedLength;
    std::fclose(file);
    if (!readOk)
        return fail(fileName, "cannot read the packed bytes");

    // One spare byte so even an empty file has a real destination.
    buffer = new (std::nothrow) unsigned char[std::size_t(unpackedLength) + 1];
    if (!buffer)
        return fail(fileName, "no memory for " + std::to_string(unpackedLength) + " bytes");
    const char* why = nullptr;
    if (!LzoCodec::unpack(packed, packedLength, buffer, unpackedLength, &why))
        return fail(fileName, why);
    size = static_cast<int>(unpackedLength);
    position = 0;
    return true;
}

bool CompressedFile::cWrite(const void* source, int n) {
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
    if (!LzoCodec::pack(buffer ? buffer : &nothing, static_cast<std::size_t>(position), &packed,
                        &packedLength))
        return 0;
    unsigned char header[kLengthFieldSize];
    writeLittleEndian32(header, static_cast<std::uint32_t>(position));
    return writeWholeFile(fileName, header, packed, packedLength) ? 1 : 0;
}

// Writes a sibling temporary file and renames it over `path` only when complete: readers
// see either the old file or the new one, never a torn one.
bool CompressedFile::writeWholeFile(const std::string& path, const unsigned char* header,
                                    const unsigned char* packed, std::size_t packedLength) {
    std::vector<char> temporary(path.begin(), path.end());
    const char suffix[] = ".XXXXXX";
    temporary.insert(temporary.end(), suffix, suffix + sizeof suffix);
    int fd = mkstemp(temporary.data());
    if (fd < 0) {
        trace("CompressedFile::compressAndFlush(%s) - cannot write: %s\n", path.c_str(),
              std::strerror(errno));
        return false;
    }
    fchmod(fd, kNewFileMode & ~currentUmask());
    bool ok = writeAll(fd, header, kLengthFieldSize) && writeAll(fd, packed, packedLength) &&
              fsync(fd) == 0;
    int savedErrno = errno;
    if (::close(fd) != 0 && ok) {
        savedErrno = errno;
        ok = false;
    }
    if (ok && std::rename(temporary.data(), path.c_str()) != 0) {
        savedErrno = errno;
        ok = false;
    }
    if (!ok) {
        ::unlink(temporary.data());
        trace("CompressedFile::compressAndFlush(%s) - cannot write: %s\n", path.c_str(),
              std::strerror(savedErrno));
    }
    return ok;
}
