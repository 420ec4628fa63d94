#pragma once

#include <cstdint>
#include <string>

// What the start-up offer needs to know of a recovery copy besides the map itself.
struct RecoveryInfo {
    // The file the edited map belongs to; empty for a map never saved.
    std::string originalPath;
    // When the copy was written, in seconds since 1970 (UTC).
    std::int64_t savedAt = 0;
};

// One recovery copy in the recovery folder: a normal map file, its description and the lock
// that its editor holds while it runs.
struct RecoveryCopy {
    std::string mapFile;
    std::string infoFile;
    std::string lockFile;
    RecoveryInfo info;
    // The lock this process holds on the copy while it decides about it; -1 when none.
    int claimFd = -1;
};
