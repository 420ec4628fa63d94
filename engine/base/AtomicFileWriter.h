#pragma once

#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>
#include <sys/types.h>

// Writes a file so that readers see either the old file or the whole new one, never a torn
// one: the bytes go to a temporary file of a unique name beside the target (created
// exclusively, so no other writer's temporary is ever reused), which is synced and renamed
// over the target only when everything was written. A writer destroyed or failed before
// commit() removes its temporary file and leaves the target as it was.
//
// The temporary file is locked while it exists, so a later write can tell the leftovers of
// a killed writer (unlocked) from a write in progress (locked) and remove only those.
class AtomicFileWriter {
public:
    // Temporary files are named "<target>.kvsave-XXXXXX".
    static constexpr const char* temporaryInfix = ".kvsave-";
    // Files get the usual 0666 less the process's umask unless told otherwise.
    static constexpr mode_t defaultMode = 0666;
    static constexpr mode_t privateMode = 0600;

    explicit AtomicFileWriter(std::string target, mode_t mode = defaultMode);
    ~AtomicFileWriter();
    AtomicFileWriter(const AtomicFileWriter&) = delete;
    AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

    // False when the temporary file could not be made (error() says why).
    bool isOpen() const { return fd >= 0; }
    // For writers that need positioned or gathered writes; report their failures by fail().
    int descriptor() const { return fd; }
    // A stdio stream on the temporary file, made on first use; commit() flushes it.
    std::FILE* stream();

    bool write(const void* bytes, std::size_t length);
    bool write(std::string_view bytes) { return write(bytes.data(), bytes.size()); }
    // Records a write failure made through descriptor(), with the errno it left.
    void fail(int errorNumber);

    // Flushes, syncs and renames over the target; false (target untouched) on any error.
    bool commit();

    const std::string& targetPath() const { return target; }
    const std::string& temporaryPath() const { return temporary; }
    // After a failure: "cannot write TARGET: REASON", and the system's REASON alone.
    const std::string& error() const { return failure; }
    const std::string& reason() const { return why; }

    // One call for a file whose bytes are all at hand.
    static bool writeFile(const std::string& target, std::string_view bytes,
                          std::string* error = nullptr, mode_t mode = defaultMode);
    // Whether a file name is that of some writer's temporary file.
    static bool isTemporaryName(std::string_view name);
    // Removes the temporary files that killed writers left beside `target` (unlocked ones).
    static void removeAbandonedTemporaries(const std::string& target);
    // Removes one file if it is an abandoned temporary file; false when it is in use.
    static bool removeIfAbandoned(const std::string& path);

private:
    void abandon();
    void setFailure(const char* doing, int errorNumber);

    std::string target;
    std::string temporary;
    std::FILE* file = nullptr;
    int fd = -1;
    bool failed = false;
    std::string failure;
    std::string why;
};
