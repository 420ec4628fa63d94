/*
 * Manages the per-user recovery folder. open() creates the folder when needed, with owner-only
 * permissions, and takes a flock on a new session's lock file, held until destruction.
 * claimOrphans lists the map files of other sessions and locks each one it can. Then it reads each
 * claimed copy's description and clears lock and info files left without a map, as well as
 * abandoned temporary files. A claimed copy stays locked until release, discard or adopt closes
 * its descriptor. Descriptions are short text files written through AtomicFileWriter and read back
 * by parseInfo.
 */
#include "editor/RecoveryFolder.h"

#include "engine/base/AtomicFileWriter.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <set>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

constexpr const char* kInfoHeader = "KVMapMaker recovery copy 1";
constexpr const char* kOriginalKey = "original=";
constexpr const char* kSavedKey = "saved=";
// Files created here can be read and written by their owner only.
constexpr mode_t kPrivateFile = 0600;
constexpr fs::perms kPrivateFolder = fs::perms::owner_all;

bool endsWith(const std::string& text, const std::string& suffix) {
    return text.size() >= suffix.size() &&
           text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// Opens (creating when needed) and locks a lock file without waiting; -1 when another
// process holds it or it cannot be opened.
int lockWithoutWaiting(const std::string& path) {
    // O_NOFOLLOW refuses a lock path that is a symbolic link; the mode applies only when the file
    // is created.
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, kPrivateFile);
    if (fd < 0)
        return -1;
    // LOCK_NB makes flock fail at once when another open description holds the lock, so the lock
    // file of a running editor's session cannot be taken.
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

void closeClaim(RecoveryCopy& copy) {
    if (copy.claimFd >= 0)
        ::close(copy.claimFd);
    // Reset to -1 so that a second call does nothing.
    copy.claimFd = -1;
}

// Escapes backslash and newline so a path stays on one line: a path holding a\b is stored as a\\b.
std::string escapeLine(const std::string& text) {
    std::string escaped;
    for (const char c : text) {
        if (c == '\\')
            escaped += "\\\\";
        else if (c == '\n')
            escaped += "\\n";
        else
            escaped += c;
    }
    return escaped;
}

bool unescapeLine(const std::string& text, std::string& plain) {
    plain.clear();
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            plain += text[i];
            continue;
        }
        if (++i == text.size())
            return false;
        if (text[i] == '\\')
            plain += '\\';
        else if (text[i] == 'n')
            plain += '\n';
        else
            return false;
    }
    return true;
}

std::int64_t modificationTime(const std::string& path) {
    struct stat status {};
    // Gives 0 when the file cannot be stat-ed.
    return ::stat(path.c_str(), &status) == 0 ? static_cast<std::int64_t>(status.st_mtime) : 0;
}

std::string newSessionName() {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    // The process id together with the current time in microseconds keeps names apart across
    // running editors and across restarts that reuse a process id.
    return "session-" + std::to_string(::getpid()) + "-" +
           std::to_string(std::chrono::duration_cast<std::chrono::microseconds>(now).count());
}

} // namespace

RecoveryFolder::RecoveryFolder(std::string folder) : root(std::move(folder)) {}

RecoveryFolder::~RecoveryFolder() {
    // The lock file is unlinked only while this process holds its lock; closing the descriptor
    // then releases the flock.
    if (own.claimFd >= 0)
        ::unlink(own.lockFile.c_str());
    closeClaim(own);
}

std::string RecoveryFolder::pathOf(const std::string& session, const char* suffix) const {
    return (fs::path(root) / (session + suffix)).string();
}

bool RecoveryFolder::open() {
    std::error_code error;
    // Permissions are set only on a folder made here; a folder that already exists is used as it
    // is.
    if (!fs::is_directory(root, error)) {
        fs::create_directories(root, error);
        if (!error)
            fs::permissions(root, kPrivateFolder, error);
        if (error) {
            failure = "cannot make the folder " + root + ": " + error.message();
            return false;
        }
    }
    sessionName = newSessionName();
    own.mapFile = pathOf(sessionName, mapSuffix);
    own.infoFile = pathOf(sessionName, infoSuffix);
    own.lockFile = pathOf(sessionName, lockSuffix);
    own.claimFd = lockWithoutWaiting(own.lockFile);
    if (own.claimFd < 0) {
        failure = "cannot lock " + own.lockFile + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

std::vector<RecoveryCopy> RecoveryFolder::claimOrphans() {
    std::vector<RecoveryCopy> orphans;
    std::error_code error;
    std::set<std::string> sessions;
    // A folder that cannot be listed sets error and yields an empty range, so no orphans are
    // found.
    for (const auto& entry : fs::directory_iterator(root, error)) {
        const std::string name = entry.path().filename().string();
        // Sessions are found by their map file alone; temporary files of unfinished atomic writes
        // are skipped.
        if (endsWith(name, mapSuffix) && !AtomicFileWriter::isTemporaryName(name))
            sessions.insert(name.substr(0, name.size() - std::strlen(mapSuffix)));
    }
    // This session's own name is dropped so that its copy is never offered back to it.
    sessions.erase(sessionName);
    for (const std::string& session : sessions) {
        RecoveryCopy copy;
        if (claim(session, copy))
            orphans.push_back(std::move(copy));
    }
    // Leftovers are cleared after claiming: the claimed copies still have their map files, so
    // their lock and info files are kept.
    clearLeftovers();
    // Larger savedAt, which is newer, comes first; stable_sort keeps the listing's name order
    // among copies with the same time.
    std::stable_sort(orphans.begin(), orphans.end(),
                     [](const RecoveryCopy& a, const RecoveryCopy& b) {
                         return a.info.savedAt > b.info.savedAt;
                     });
    return orphans;
}

bool RecoveryFolder::claim(const std::string& session, RecoveryCopy& copy) {
    copy.mapFile = pathOf(session, mapSuffix);
    copy.infoFile = pathOf(session, infoSuffix);
    copy.lockFile = pathOf(session, lockSuffix);
    copy.claimFd = lockWithoutWaiting(copy.lockFile);
    // A lock that cannot be taken means another editor holds it or the file cannot be opened;
    // either way the copy is skipped.
    if (copy.claimFd < 0)
        return false;
    std::error_code error;
    // Another start may have discarded it between the listing and the lock.
    if (!fs::is_regular_file(copy.mapFile, error)) {
        ::unlink(copy.lockFile.c_str());
        closeClaim(copy);
        return false;
    }
    std::string why;
    // A missing or damaged description does not lose the copy: the copy is offered with no
    // original path, dated by the map file's modification time.
    if (!readInfo(copy.infoFile, copy.info, why)) {
        std::printf("Recovery copy %s: %s; offered as an untitled map\n", copy.mapFile.c_str(),
                    why.c_str());
        std::fflush(stdout);
        copy.info = RecoveryInfo{{}, modificationTime(copy.mapFile)};
    }
    return true;
}

// Lock and description files of sessions that ended without a copy, and temporary files of
// writes that were killed: nobody holds their locks any more.
void RecoveryFolder::clearLeftovers() {
    std::error_code error;
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(root, error))
        names.push_back(entry.path().filename().string());
    for (const std::string& name : names) {
        const std::string path = (fs::path(root) / name).string();
        if (AtomicFileWriter::isTemporaryName(name)) {
            // AtomicFileWriter decides whether a temporary file is abandoned.
            AtomicFileWriter::removeIfAbandoned(path);
            continue;
        }
        const char* suffix = endsWith(name, lockSuffix)   ? lockSuffix
                             : endsWith(name, infoSuffix) ? infoSuffix
                                                          : nullptr;
        if (suffix == nullptr)
            continue;
        const std::string session = name.substr(0, name.size() - std::strlen(suffix));
        // A session that still has a map file is left alone, whether it was claimed here or
        // belongs to an editor still running.
        if (session == sessionName || fs::exists(pathOf(session, mapSuffix), error))
            continue;
        const std::string lockFile = pathOf(session, lockSuffix);
        // Taking the lock shows that no running editor holds it; the info and lock files are
        // unlinked before the descriptor is closed.
        const int fd = lockWithoutWaiting(lockFile);
        if (fd < 0)
            continue;
        ::unlink(pathOf(session, infoSuffix).c_str());
        ::unlink(lockFile.c_str());
        ::close(fd);
    }
}

void RecoveryFolder::release(RecoveryCopy& copy) {
    closeClaim(copy);
}

void RecoveryFolder::discard(RecoveryCopy& copy) {
    ::unlink(copy.mapFile.c_str());
    ::unlink(copy.infoFile.c_str());
    ::unlink(copy.lockFile.c_str());
    // All three files are unlinked while the lock is still held, and only then is it released.
    closeClaim(copy);
}

bool RecoveryFolder::adopt(RecoveryCopy& copy) {
    // The map file is moved first, so a failure leaves the orphan whole and still claimed.
    if (std::rename(copy.mapFile.c_str(), own.mapFile.c_str()) != 0) {
        failure = "cannot move " + copy.mapFile + ": " + std::strerror(errno);
        return false;
    }
    // When the description cannot be moved, it is written again for this session from the info
    // already read.
    if (std::rename(copy.infoFile.c_str(), own.infoFile.c_str()) != 0)
        writeInfo(own.infoFile, copy.info);
    ::unlink(copy.lockFile.c_str());
    closeClaim(copy);
    return true;
}

void RecoveryFolder::removeCopy(const std::string& mapFile, const std::string& infoFile) {
    ::unlink(mapFile.c_str());
    ::unlink(infoFile.c_str());
}

std::string RecoveryFolder::formatInfo(const RecoveryInfo& info) {
    // An original path of /m/a.map saved at 100 gives the header line, then original=/m/a.map,
    // then saved=100, each line ended by a newline.
    return std::string(kInfoHeader) + "\n" + kOriginalKey + escapeLine(info.originalPath) + "\n" +
           kSavedKey + std::to_string(info.savedAt) + "\n";
}

bool RecoveryFolder::parseInfo(const std::string& text, RecoveryInfo& info, std::string& error) {
    const std::string header = std::string(kInfoHeader) + "\n";
    // The header, with its newline, has to match exactly before any other line is read.
    if (text.compare(0, header.size(), header) != 0) {
        error = "not a recovery description";
        return false;
    }
    RecoveryInfo parsed;
    bool sawSaved = false;
    std::size_t start = header.size();
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        // A last line that has no newline runs to the end of the text.
        if (end == std::string::npos)
            end = text.size();
        const std::string line = text.substr(start, end - start);
        start = end + 1;
        // rfind(key, 0) tests the key as a prefix; lines with other keys are ignored, and a
        // repeated key overwrites the earlier one.
        if (line.rfind(kOriginalKey, 0) == 0) {
            if (!unescapeLine(line.substr(std::strlen(kOriginalKey)), parsed.originalPath)) {
                error = "the original file's name is damaged";
                return false;
            }
        } else if (line.rfind(kSavedKey, 0) == 0) {
            const char* first = line.data() + std::strlen(kSavedKey);
            const char* last = line.data() + line.size();
            const auto [stop, code] = std::from_chars(first, last, parsed.savedAt);
            // The rest of the line has to be a whole non-negative integer: "saved=", "saved=12x"
            // and "saved=-5" are all rejected.
            if (code != std::errc() || stop != last || first == last || parsed.savedAt < 0) {
                error = "the time of the copy is damaged";
                return false;
            }
            sawSaved = true;
        }
    }
    // The time is required, but the original path may be absent and is then left empty, as for a
    // map never saved.
    if (!sawSaved) {
        error = "the time of the copy is missing";
        return false;
    }
    // info is assigned only after every check has passed, so a failed parse leaves the caller's
    // value unchanged.
    info = parsed;
    return true;
}

bool RecoveryFolder::writeInfo(const std::string& path, const RecoveryInfo& info) {
    return AtomicFileWriter::writeFile(path, formatInfo(info), nullptr,
                                       AtomicFileWriter::privateMode);
}

bool RecoveryFolder::readInfo(const std::string& path, RecoveryInfo& info, std::string& error) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = std::string("cannot read its description: ") + std::strerror(errno);
        return false;
    }
    std::string text;
    char block[4096];
    ssize_t got = 0;
    // Each block is read before the size is tested, so reading stops once the text exceeds
    // maxInfoSize, at most one block past it, without the rest of an oversized file being read.
    while ((got = ::read(fd, block, sizeof block)) > 0 &&
           static_cast<long>(text.size()) <= maxInfoSize)
        text.append(block, static_cast<std::size_t>(got));
    ::close(fd);
    // A negative got is a read error; 0 is end of file.
    if (got < 0) {
        error = "cannot read its description";
        return false;
    }
    if (static_cast<long>(text.size()) > maxInfoSize) {
        error = "its description is far too long";
        return false;
    }
    return parseInfo(text, info, error);
}
