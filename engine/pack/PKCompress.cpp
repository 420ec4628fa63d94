/*
 * Drives pkware::implode and pkware::explode through four static callbacks. Each callback receives
 * this object as its param and moves bytes between the caller's source and one of two fixed
 * 2048-byte areas. Each compressString or unCompressString call resets the offsets, counters and
 * CRC before it starts, so one object serves call after call but not two at once. The read
 * callbacks count down the remaining input and return 0 at its end.
 */
#include "engine/pack/PKCompress.h"

#include "engine/pack/PkwareCrc32.h"
#include "engine/pack/PkwareExplode.h"
#include "engine/pack/PkwareImplode.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

const char* const kOverflowWarning =
    "Compressed data will overflow buffer. Increase size of buffer!";

// Turns a negative length into 0, so -5 becomes an empty input.
unsigned int nonNegative(int value) {
    return value > 0 ? static_cast<unsigned int>(value) : 0u;
}

} // namespace

int PKCompress::objectCount = 0;

PKCompress::PKCompress() {
    ++objectCount;
    std::memset(compressedArea, 0, sizeof compressedArea);
    std::memset(decompressedArea, 0, sizeof decompressedArea);
}

PKCompress::~PKCompress() {
    --objectCount;
}

char* PKCompress::compressString(const char* src, std::uint32_t* crc, int* packedLength,
                                 int* length) {
    unsigned int inputLength = nonNegative(*length);
    source = src;
    // UnCompressedSize counts down the input still to hand out. BufferSize keeps the input length
    // as the limit that writeForCompress stores up to.
    UnCompressedSize = inputLength;
    BufferSize = inputLength;
    CompressedSize = 0;
    SourceOffset = 0;
    DestinationOffset = 0;
    Crc = kCrcStart;
    type = CMP_ASCII;
    dictionarySize = kDictionarySize;
    destination = compressedArea;
    std::memset(compressedArea, 0, sizeof compressedArea);

    pkware::implode(readForCompress, writeForCompress, this, type, dictionarySize);

    // OrigCrc keeps the complemented final CRC-32, while *crc receives the running state.
    OrigCrc = ~Crc;
    *crc = Crc;
    *packedLength = static_cast<int>(CompressedSize);
    *length = static_cast<int>(BufferSize);
    return compressedArea;
}

unsigned int PKCompress::readForCompress(char* buffer, unsigned int* size, void* param) {
    auto* self = static_cast<PKCompress*>(param);
    unsigned int given = std::min(*size, self->UnCompressedSize);
    if (given == 0)
        return 0;
    std::memcpy(buffer, self->source + self->SourceOffset, given);
    self->SourceOffset += given;
    self->UnCompressedSize -= given;
    self->Crc = pkware::crc32(buffer, &given, &self->Crc);
    return given;
}

// Output that would not shrink the data is counted but not stored, so the caller sees a
// packed length not below the input length and sends the data as it is.
void PKCompress::writeForCompress(char* buffer, unsigned int* size, void* param) {
    auto* self = static_cast<PKCompress*>(param);
    // Example: with 100 input bytes and output chunks of 60 and 50, the first chunk is stored. The
    // second makes 110 > 100, so it is only counted. CompressedSize keeps growing, so every later
    // chunk is dropped as well.
    unsigned int limit = std::min<unsigned int>(self->BufferSize, MAX_BUFFER_SIZE);
    if (self->CompressedSize + *size > limit) {
        std::printf("Compes Size = %d\n", static_cast<int>(self->CompressedSize));
        std::printf("Size        = %d\n", static_cast<int>(*size));
        std::printf("Buffer Size = %d\n", static_cast<int>(self->BufferSize));
        std::printf("%s\n", kOverflowWarning);
        std::fflush(stdout);
    } else {
        std::memcpy(self->destination + self->DestinationOffset, buffer, *size);
    }
    self->DestinationOffset += *size;
    self->CompressedSize += *size;
}

char* PKCompress::unCompressString(const char* src, int packedLength, int unpackedLength) {
    source = src;
    CompressedSize = src ? nonNegative(packedLength) : 0;
    BufferSize = nonNegative(unpackedLength);
    // Example: 3000 is cut to 2047, which leaves room for the terminator at
    // decompressedArea[BufferSize]. The stream then overflows and counts as a data error.
    if (unpackedLength < 0 || unpackedLength >= MAX_BUFFER_SIZE) {
        std::printf("PKCompress::unCompressString - unpacked length %d does not fit the "
                    "%d-byte buffer\n",
                    unpackedLength, MAX_BUFFER_SIZE);
        std::fflush(stdout);
        BufferSize = std::min<unsigned int>(BufferSize, MAX_BUFFER_SIZE - 1);
    }
    UnCompressedSize = BufferSize;
    SourceOffset = 0;
    DestinationOffset = 0;
    Crc = kCrcStart;
    OrigCrc = kCrcStart;
    type = CMP_ASCII;
    dictionarySize = kDictionarySize;
    overflow = false;
    dataError = false;
    destination = decompressedArea;
    std::memset(decompressedArea, 0, sizeof decompressedArea);

    unsigned int result = pkware::explode(readForDecompress, writeForDecompress, this);
    // Fewer bytes than declared also counts as damage. The area was zeroed first, so the bytes up
    // to the terminator are 0.
    if (result != pkware::kNoError || overflow || DestinationOffset != BufferSize)
        reportDataError(packedLength, unpackedLength);
    decompressedArea[BufferSize] = 0;
    return decompressedArea;
}

void PKCompress::reportDataError(int packedLength, int unpackedLength) {
    dataError = true;
    std::printf("Error in compressed data!\n");
    std::fflush(stdout);
    std::printf("origsize = %d compresed size = %d\n", unpackedLength, packedLength);
    std::fflush(stdout);
}

unsigned int PKCompress::readForDecompress(char* buffer, unsigned int* size, void* param) {
    auto* self = static_cast<PKCompress*>(param);
    // After an overflow the rest of the stream is refused, which ends the explode.
    if (self->overflow)
        return 0;
    // A null source set CompressedSize to 0, so explode then sees no input at all.
    unsigned int given = std::min(*size, self->CompressedSize);
    if (given == 0)
        return 0;
    std::memcpy(buffer, self->source + self->SourceOffset, given);
    self->SourceOffset += given;
    self->CompressedSize -= given;
    return given;
}

// Output beyond the declared length is reported and dropped, never written past the area.
void PKCompress::writeForDecompress(char* buffer, unsigned int* size, void* param) {
    auto* self = static_cast<PKCompress*>(param);
    // DestinationOffset only grows by stored, which is at most room, so this subtraction never
    // wraps below zero.
    unsigned int room = self->BufferSize - self->DestinationOffset;
    unsigned int stored = std::min(*size, room);
    // The warning prints once per call. overflow also makes readForDecompress refuse further
    // input.
    if (*size > room && !self->overflow) {
        std::printf("%s\n", kOverflowWarning);
        std::fflush(stdout);
        self->overflow = true;
    }
    std::memcpy(self->destination + self->DestinationOffset, buffer, stored);
    self->DestinationOffset += stored;
    // The CRC covers only the bytes actually stored.
    self->Crc = pkware::crc32(buffer, &stored, &self->Crc);
}
