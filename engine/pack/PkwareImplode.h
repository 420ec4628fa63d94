#pragma once

#include "engine/pack/PkwareFormat.h"

namespace pkware {

// Compresses everything `read` hands over into a PKWARE DCL stream given to `write`, in
// `type` mode (kBinary or kAscii) with a dictionary of 1024, 2048 or 4096 bytes. `read` is
// called until it returns 0; `write` receives the stream in pieces. Returns kNoError, or
// kInvalidMode / kInvalidDictSize (nothing is written then).
unsigned int implode(ReadFunction read, WriteFunction write, void* param, unsigned int type,
                     unsigned int dictionarySize);

} // namespace pkware
