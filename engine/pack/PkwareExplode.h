#pragma once

#include "engine/pack/PkwareFormat.h"

namespace pkware {

// Decompresses a PKWARE DCL stream that `read` hands over, giving the output to `write` in
// pieces. Returns kNoError once the end marker is reached; kInvalidMode or
// kInvalidDictSize for a bad header; kBadData when the stream ends early or refers back
// before its first byte. On an error everything decoded up to that point has been written.
// Never reads or writes outside its own buffers, whatever the input.
unsigned int explode(ReadFunction read, WriteFunction write, void* param);

} // namespace pkware
