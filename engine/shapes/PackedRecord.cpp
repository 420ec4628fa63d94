/*
 * Packs and unpacks the body of a shape record with LZO1X, writing or expecting a magic word, the
 * packed length and the packed bytes. Both directions enforce the unpacked and packed size limits
 * from ShapeRecordFormat, and each refusal is reported as one line on standard output. Unpacking
 * goes through two buffers that are allocated on first use and kept for the life of the program.
 * The body that read returns therefore points into shared storage, which the next read overwrites.
 */
#include "engine/shapes/PackedRecord.h"

#include "engine/pack/LzoCodec.h"
#include "engine/shapes/ShapeRecordFormat.h"

#include <cstdio>
#include <lzo/lzo1x.h>

namespace {

// Flushes at once so the line appears even if the program stops right after it.
void trace(const char* message, std::size_t value) {
    std::printf("%s (%zu)\n", message, value);
    std::fflush(stdout);
}

// lzo_init runs only on the first call and its result is remembered, so a failed init makes every
// later read fail as well.
bool lzoReady() {
    static const bool ready = lzo_init() == LZO_E_OK;
    return ready;
}

} // namespace

bool PackedRecord::write(RecordSink& sink, const std::vector<unsigned char>& body) {
    // The body is checked before packing, so an oversized body costs no packing work.
    if (body.size() > ShapeRecordFormat::kMaxUnpackedBytes) {
        trace("Shape record refused: body exceeds 600000 bytes", body.size());
        return false;
    }
    const unsigned char* packed = nullptr;
    std::size_t packedLength = 0;
    if (!LzoCodec::pack(body.data(), body.size(), &packed, &packedLength)) {
        return false;
    }
    if (packedLength > ShapeRecordFormat::kMaxPackedBytes) {
        trace("Shape record refused: packs to more than 400000 bytes", packedLength);
        return false;
    }
    // Magic, length and data go out in that order, and the chain stops at the first write that
    // fails.
    return sink.writeInt(static_cast<std::int32_t>(ShapeRecordFormat::kPackedMagic)) &&
           sink.writeInt(static_cast<std::int32_t>(packedLength)) &&
           sink.writeBytes(packed, packedLength);
}

const unsigned char* PackedRecord::read(RecordSource& source, std::size_t& length) {
    static std::vector<unsigned char> packed(ShapeRecordFormat::kMaxPackedBytes);
    static std::vector<unsigned char> unpacked(ShapeRecordFormat::kMaxUnpackedBytes);
    std::int32_t declared = 0;
    if (!source.readInt(declared)) {
        trace("Shape record refused: packed length missing", 0);
        return nullptr;
    }
    // Going through uint32 keeps the word's bits, so a damaged length of -1 is traced as
    // 4294967295 rather than as a wrapped size_t. The check declared < 0 refuses it either way.
    const auto packedLength = static_cast<std::size_t>(static_cast<std::uint32_t>(declared));
    if (declared < 0 || packedLength > ShapeRecordFormat::kMaxPackedBytes) {
        trace("Shape record refused: packed length beyond 400000 bytes",
              static_cast<std::uint32_t>(declared));
        return nullptr;
    }
    // holds checks the remaining bytes first, so a length larger than the file is reported as an
    // overrun without reading partway.
    if (!source.holds(packedLength) || !source.readBytes(packed.data(), packedLength)) {
        trace("Shape record refused: packed data run past the end of the file", packedLength);
        return nullptr;
    }
    if (!lzoReady()) {
        return nullptr;
    }
    // outLength starts at the buffer's capacity. The safe decompressor stops with
    // LZO_E_OUTPUT_OVERRUN instead of writing past it, and on success it sets outLength to the
    // number of bytes produced.
    lzo_uint outLength = unpacked.size();
    const int result =
        lzo1x_decompress_safe(packed.data(), packedLength, unpacked.data(), &outLength, nullptr);
    if (result == LZO_E_OUTPUT_OVERRUN) {
        trace("Shape record refused: unpacks to more than 600000 bytes", packedLength);
        return nullptr;
    }
    if (result != LZO_E_OK) {
        trace("Shape record refused: damaged packed data", packedLength);
        return nullptr;
    }
    length = outLength;
    return unpacked.data();
}
