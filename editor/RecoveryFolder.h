#pragma once

#include "editor/RecoveryCopy.h"

#include <string>
#include <vector>

// The folder of recovery copies shared by every editor of one user. Each editor process has
// a session of its own in it (NAME.map, NAME.info and NAME.lock) and holds an exclusive
// lock on its lock file for its whole run, so copies whose editor is gone (killed, crashed)
// are told apart from those of editors still running, whatever their process ids became.
class RecoveryFolder {
public:
    static constexpr const char* mapSuffix = ".map";
    static constexpr const char* infoSuffix = ".info";
    static constexpr const char* lockSuffix = ".lock";
    // An info file is a few lines; anything much larger is not one.
    static constexpr long maxInfoSize = 64 * 1024;

    explicit RecoveryFolder(std::string folder);
    ~RecoveryFolder();
    RecoveryFolder(const RecoveryFolder&) = delete;
    RecoveryFolder& operator=(const RecoveryFolder&) = delete;

    // Makes the folder and takes this process's session lock; false (with error() saying
    // why) when the folder cannot be used.
    bool open();
    const std::string& error() const { return failure; }
    const std::string& folder() const { return root; }

    // This session's copy and its description.
    const std::string& mapFile() const { return own.mapFile; }
    const std::string& infoFile() const { return own.infoFile; }

    // The copies whose editors are gone, newest first, each locked by this process until it
    // is released, discarded or adopted. Leftovers without a copy are cleared on the way.
    std::vector<RecoveryCopy> claimOrphans();
    // Later: the copy stays for another start.
    static void release(RecoveryCopy& copy);
    // Deletes the copy.
    static void discard(RecoveryCopy& copy);
    // Makes an orphan this session's own copy, so this session's saves and exit remove it
    // and its next copy replaces it; false (the orphan kept) when it cannot be moved.
    bool adopt(RecoveryCopy& copy);

    // Removes this session's copy; safe on any thread.
    static void removeCopy(const std::string& mapFile, const std::string& infoFile);

    // The description in its file form, and back; a file that cannot be read as one gives
    // false with `error` saying why.
    static std::string formatInfo(const RecoveryInfo& info);
    static bool parseInfo(const std::string& text, RecoveryInfo& info, std::string& error);
    // Writes `info` to `path` whole or not at all; safe on any thread.
    static bool writeInfo(const std::string& path, const RecoveryInfo& info);
    static bool readInfo(const std::string& path, RecoveryInfo& info, std::string& error);

private:
    std::string pathOf(const std::string& session, const char* suffix) const;
    bool claim(const std::string& session, RecoveryCopy& copy);
    void clearLeftovers();

    std::string root;
    std::string sessionName;
    RecoveryCopy own;
    std::string failure;
};
