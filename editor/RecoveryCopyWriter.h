#pragma once

#include "editor/RecoveryCopy.h"

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

class MapEditor;

// Writes one session's recovery copy off the GUI thread. The GUI thread lays the map out in
// memory (takeImage), which is quick; packing and writing the file, the slow part, run on a
// worker thread, one job at a time in the order asked. A write not yet begun is replaced by
// a newer write or a removal, so the files always end as the last request says.
class RecoveryCopyWriter {
public:
    RecoveryCopyWriter(std::string mapFile, std::string infoFile);
    // Finishes the job in hand and the one waiting, then stops the worker.
    ~RecoveryCopyWriter();
    RecoveryCopyWriter(const RecoveryCopyWriter&) = delete;
    RecoveryCopyWriter& operator=(const RecoveryCopyWriter&) = delete;

    // The map file's payload (uncompressed) of the editor's current map; false when there
    // is no map or it cannot be laid out.
    static bool takeImage(MapEditor& editor, std::vector<unsigned char>& payload);

    // Writes the payload as a map file (atomically) and then its description.
    void write(std::vector<unsigned char> payload, const RecoveryInfo& info);
    // Removes both files.
    void remove();
    // Blocks until every job asked so far is done.
    void waitUntilIdle();
    bool isIdle() const;

    // Writes that failed since the last call (the folder may have gone, or the disk filled).
    int takeFailures();
    int completedWrites() const;

private:
    struct Job {
        bool removal = false;
        std::vector<unsigned char> payload;
        RecoveryInfo info;
    };

    void queue(Job job);
    void run();
    bool perform(const Job& job) const;

    const std::string mapFile;
    const std::string infoFile;
    mutable std::mutex lock;
    std::condition_variable wake;
    std::condition_variable idle;
    std::optional<Job> waiting;
    bool working = false;
    bool stopping = false;
    int failures = 0;
    int writes = 0;
    std::thread worker;
};
