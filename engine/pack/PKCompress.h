#pragma once

#include <cstdint>

// Packs and unpacks network message payloads with our PKWARE DCL implode/explode (ASCII
// literals, 4096-byte dictionary) and keeps the CRC-32 of what was packed. Both output
// areas hold MAX_BUFFER_SIZE bytes; nothing is ever written past them.
class PKCompress {
public:
    static constexpr int MAX_BUFFER_SIZE = 2048;
    static constexpr unsigned int CMP_BINARY = 0;
    static constexpr unsigned int CMP_ASCII = 1;
    static constexpr unsigned int kDictionarySize = 4096;
    static constexpr std::uint32_t kCrcStart = 0xFFFFFFFFu;

    PKCompress();
    ~PKCompress();
    PKCompress(const PKCompress&) = delete;
    PKCompress& operator=(const PKCompress&) = delete;

    // Implodes source[0 .. *length). Returns the compressed output area; *crc receives the
    // running CRC-32 state of the input (not complemented), *packedLength the packed size
    // and *length the input length. A packed length not below the input length means the
    // data did not shrink (what did not fit the area was counted, not stored).
    char* compressString(const char* source, std::uint32_t* crc, int* packedLength, int* length);

    // Explodes packedLength bytes into the decompressed output area and returns it, with a
    // 0 byte after the unpacked length. Damaged input is reported and what was decoded up
    // to the damage is returned; isDataError() then tells.
    char* unCompressString(const char* source, int packedLength, int unpackedLength);

    bool isDataError() const { return dataError; }
    // Bytes stored by the last unCompressString.
    int unpackedBytes() const { return static_cast<int>(DestinationOffset); }

    std::uint32_t Crc = kCrcStart;
    std::uint32_t OrigCrc = kCrcStart;
    unsigned int SourceOffset = 0;
    unsigned int DestinationOffset = 0;
    unsigned int CompressedSize = 0;
    unsigned int UnCompressedSize = 0;
    unsigned int BufferSize = 0;

    static int objectCount;

private:
    static unsigned int readForCompress(char* buffer, unsigned int* size, void* param);
    static void writeForCompress(char* buffer, unsigned int* size, void* param);
    static unsigned int readForDecompress(char* buffer, unsigned int* size, void* param);
    static void writeForDecompress(char* buffer, unsigned int* size, void* param);
    void reportDataError(int packedLength, int unpackedLength);

    const char* source = nullptr;
    char* destination = nullptr;
    unsigned int type = CMP_ASCII;
    unsigned int dictionarySize = kDictionarySize;
    bool overflow = false;
    bool dataError = false;
    char compressedArea[MAX_BUFFER_SIZE];
    char decompressedArea[MAX_BUFFER_SIZE];
};
