#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// A memory file packed to disk with LZO1X. Written field by field with cWrite and packed
// with compressAndFlush, or unpacked from disk at once and read back field by field with
// cRead. On disk: the unpacked length as a 32-bit little-endian word, then the LZO1X stream.
// Fields move as raw bytes in the machine's order; the reader must know the layout.
class CompressedFile {
public:
    // For writing: a buffer of `capacity` bytes that bounds everything written.
    explicit CompressedFile(int capacity);
    // For reading: unpacks `fileName` (opened exactly as given). A file that cannot be
    // opened, is damaged or declares an implausible length yields an empty, invalid file.
    explicit CompressedFile(const char* fileName);
    explicit CompressedFile(const std::string& fileName) : CompressedFile(fileName.c_str()) {}
    // For reading: unpacks a whole file image already in memory; `nameForTrace` only names
    // it in messages. Damage is met exactly as for a file.
    CompressedFile(const unsigned char* image, std::size_t length, const char* nameForTrace);
    ~CompressedFile();

    CompressedFile(const CompressedFile&) = delete;
    CompressedFile& operator=(const CompressedFile&) = delete;

    // Copies n bytes at the position; false (with a trace line, nothing written) when they
    // do not fit the capacity.
    bool cWrite(const void* source, int n);
    // Copies n bytes from the position; false (with a trace line, destination unchanged)
    // when fewer remain.
    bool cRead(void* destination, int n);
    // The trace line of a read beyond the end, for readers that check before they read.
    static void reportReadOverrun();

    // Packs the bytes written so far into `fileName`. The file is replaced only once the
    // whole packed image is safely on disk, so a failed save never leaves a half-written
    // file. Returns 1 on success, 0 on failure (writeErrorText() says why).
    int compressAndFlush(const char* fileName);
    int compressAndFlush(const std::string& fileName) { return compressAndFlush(fileName.c_str()); }

    // Packs `length` bytes into `fileName` exactly as compressAndFlush does (the file replaced
    // only when whole), with packing memory of its own: any thread may call it.
    static int packAndWrite(const unsigned char* bytes, std::size_t length, const char* fileName);

    // False when a file could not be read; errorText() then says why.
    bool isValid() const { return valid; }
    const std::string& errorText() const { return error; }
    // Why the last compressAndFlush failed, with the system's reason.
    const std::string& writeErrorText() const { return writeError; }

    int getSize() const { return size; }
    int getPosition() const { return position; }
    const unsigned char* getBuffer() const { return buffer; }

    static int objectCount;

private:
    bool readFile(const char* fileName);
    bool readImage(const unsigned char* image, std::size_t length, const char* name);
    bool unpackGrowing(const unsigned char* packed, std::size_t packedLength,
                       std::uint32_t unpackedLength, const char* name);
    bool fail(const char* fileName, const std::string& reason);
    static bool writeWholeFile(const std::string& path, const unsigned char* header,
                               const unsigned char* packed, std::size_t packedLength,
                               std::string* reason = nullptr);

    unsigned char* buffer = nullptr;
    int size = 0;
    int position = 0;
    bool valid = true;
    std::string error;
    std::string writeError;
};
