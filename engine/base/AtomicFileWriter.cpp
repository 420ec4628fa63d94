/*
 * Carries out the temporary-then-rename write. The constructor creates and locks a uniquely named
 * temporary beside the target, and write or stream fills it. commit then flushes, syncs, closes
 * and renames it, syncs the folder, and sweeps leftovers of killed writers. fail ignores every
 * error after the first, so error() names the first cause. The destructor, and a commit on an
 * unopened or failed writer, go through abandon, which closes whichever of file or fd is open and
 * unlinks the temporary.
 */
#include "engine/base/AtomicFileWriter.h"

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr std::size_t kRandomLength = 6;

// The process's file-creation mask. Reading it means setting it for a moment, so it is read
// once: writes on two threads must not see each other's moment of a zero mask.
mode_t currentUmask() {
    static const mode_t mask = [] {
        const mode_t found = umask(0);
        umask(found);
        return found;
    }();
    return mask;
}

std::string folderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string fileNameOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The folder entry of a rename reaches the disk with the folder's own sync.
void syncFolderOf(const std::string& path) {
    // O_DIRECTORY makes the open fail on anything but a folder; a failed open or fsync is not
    // reported.
    const int folder = ::open(folderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        fsync(folder);
        ::close(folder);
    }
}

} // namespace

AtomicFileWriter::AtomicFileWriter(std::string targetPath, mode_t mode)
    : target(std::move(targetPath)) {
    if (target.empty()) {
        failure = "cannot write a file without a name";
        why = std::strerror(ENOENT);
        failed = true;
        return;
    }
    // For target "map.kv" the pattern is "map.kv.kvsave-XXXXXX"; mkostemp replaces the six X in
    // place and creates the file exclusively, so temporary is copied from pattern only after it
    // succeeds.
    std::string pattern = target + temporaryInfix + std::string(kRandomLength, 'X');
    fd = mkostemp(pattern.data(), O_CLOEXEC);
    if (fd < 0) {
        failed = true;
        why = std::strerror(errno);
        failure = "cannot write " + target + ": cannot create a temporary file in " +
                  folderOf(target) + ": " + why;
        return;
    }
    temporary = pattern;
    // The lock is held until the descriptor closes; removeIfAbandoned treats a temporary it can
    // lock as a dead writer's.
    flock(fd, LOCK_EX | LOCK_NB);
    // mkostemp creates the file with mode 0600, so the wanted mode is applied here: 0666 with a
    // umask of 022 gives 0644.
    fchmod(fd, mode & ~currentUmask());
}

AtomicFileWriter::~AtomicFileWriter() {
    abandon();
}

std::FILE* AtomicFileWriter::stream() {
    // Made only once, and later calls return the same stream. After fdopen the stream owns fd,
    // which is why commit and abandon close through fclose when file is set.
    if (file == nullptr && fd >= 0) {
        file = fdopen(fd, "wb");
        if (file == nullptr)
            setFailure("cannot write", errno);
    }
    return file;
}

bool AtomicFileWriter::write(const void* bytes, std::size_t length) {
    if (fd < 0 || failed)
        return false;
    const auto* next = static_cast<const unsigned char*>(bytes);
    while (length > 0) {
        const ssize_t written = ::write(fd, next, length);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            // A write that returns zero bytes leaves no errno, so it is reported as a full disk.
            fail(written < 0 ? errno : ENOSPC);
            return false;
        }
        next += written;
        length -= static_cast<std::size_t>(written);
    }
    return true;
}

void AtomicFileWriter::fail(int errorNumber) {
    if (!failed)
        setFailure("cannot write", errorNumber);
}

void AtomicFileWriter::setFailure(const char* doing, int errorNumber) {
    failed = true;
    why = std::strerror(errorNumber);
    failure = std::string(doing) + " " + target + ": " + why;
}

bool AtomicFileWriter::commit() {
    if (fd < 0 || failed) {
        abandon();
        return false;
    }
    // Bytes written through stream() may still sit in stdio's buffer, and they must reach fd
    // before fsync.
    if (file != nullptr && (std::fflush(file) != 0 || std::ferror(file) != 0))
        fail(errno != 0 ? errno : EIO);
    if (!failed && fsync(fd) != 0)
        fail(errno);
    // Closing happens even after a failure, and errno is captured at once because later calls may
    // change it.
    const int closed = file != nullptr ? std::fclose(file) : ::close(fd);
    const int closeError = errno;
    file = nullptr;
    fd = -1;
    if (!failed && closed != 0)
        fail(closeError);
    if (!failed && std::rename(temporary.c_str(), target.c_str()) != 0)
        fail(errno);
    if (failed) {
        ::unlink(temporary.c_str());
        temporary.clear();
        return false;
    }
    temporary.clear();
    syncFolderOf(target);
    removeAbandonedTemporaries(target);
    return true;
}

void AtomicFileWriter::abandon() {
    if (file != nullptr)
        std::fclose(file);
    else if (fd >= 0)
        ::close(fd);
    file = nullptr;
    fd = -1;
    if (!temporary.empty())
        ::unlink(temporary.c_str());
    temporary.clear();
}

bool AtomicFileWriter::writeFile(const std::string& target, std::string_view bytes,
                                 std::string* error, mode_t mode) {
    AtomicFileWriter writer(target, mode);
    if (writer.write(bytes) && writer.commit())
        return true;
    if (error != nullptr)
        *error = writer.error();
    return false;
}

bool AtomicFileWriter::isTemporaryName(std::string_view name) {
    // The infix > 0 test demands a non-empty name before the infix, and the length test demands
    // exactly six characters after it; what those characters are is not checked.
    const std::size_t infix = name.rfind(temporaryInfix);
    return infix != std::string_view::npos && infix > 0 &&
           name.size() == infix + std::strlen(temporaryInfix) + kRandomLength;
}

bool AtomicFileWriter::removeIfAbandoned(const std::string& path) {
    const int leftover = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (leftover < 0)
        return false;
    // The lock succeeds only when no live writer holds one; the lock taken here is released by the
    // close below.
    const bool abandoned = flock(leftover, LOCK_EX | LOCK_NB) == 0;
    if (abandoned)
        ::unlink(path.c_str());
    ::close(leftover);
    return abandoned;
}

void AtomicFileWriter::removeAbandonedTemporaries(const std::string& target) {
    const std::string folder = folderOf(target);
    const std::string prefix = fileNameOf(target) + temporaryInfix;
    DIR* listing = opendir(folder.c_str());
    if (listing == nullptr)
        return;
    // Names are gathered first and removed only after closedir, so the folder does not change
    // while readdir walks it.
    std::vector<std::string> leftovers;
    while (const dirent* item = readdir(listing)) {
        const std::string name = item->d_name;
        if (name.size() == prefix.size() + kRandomLength &&
            name.compare(0, prefix.size(), prefix) == 0)
            leftovers.push_back(folder + "/" + name);
    }
    closedir(listing);
    for (const std::string& leftover : leftovers)
        removeIfAbandoned(leftover);
}
