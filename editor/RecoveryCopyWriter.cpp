/*
 * Runs one worker thread, started by the first queued job, which takes jobs from a one-slot
 * mailbox guarded by lock. queue overwrites the slot and signals wake. run empties the slot, does
 * the job with the lock released, then updates the counters and signals idle, which waitUntilIdle
 * waits on. The destructor sets stopping, and the worker returns once the slot is empty.
 */
#include "editor/RecoveryCopyWriter.h"

#include "editor/MapFileTransfer.h"
#include "editor/RecoveryFolder.h"
#include "engine/pack/CompressedFile.h"

#include <cstdio>

RecoveryCopyWriter::RecoveryCopyWriter(std::string mapFile, std::string infoFile)
    : mapFile(std::move(mapFile)), infoFile(std::move(infoFile)) {}

RecoveryCopyWriter::~RecoveryCopyWriter() {
    {
        std::lock_guard<std::mutex> guard(lock);
        // stopping is set under the lock so that the worker's wait predicate cannot miss it.
        stopping = true;
    }
    wake.notify_all();
    if (worker.joinable())
        worker.join();
}

bool RecoveryCopyWriter::takeImage(MapEditor& editor, std::vector<unsigned char>& payload) {
    return MapFileTransfer(editor).layOut(payload);
}

void RecoveryCopyWriter::write(std::vector<unsigned char> payload, const RecoveryInfo& info) {
    queue(Job{false, std::move(payload), info});
}

void RecoveryCopyWriter::remove() {
    queue(Job{true, {}, {}});
}

void RecoveryCopyWriter::queue(Job job) {
    {
        std::lock_guard<std::mutex> guard(lock);
        // A job still waiting is replaced rather than kept: when two writes are queued before the
        // worker takes either, only the second runs.
        waiting = std::move(job);
        if (!worker.joinable())
            worker = std::thread([this] { run(); });
    }
    wake.notify_one();
}

void RecoveryCopyWriter::waitUntilIdle() {
    std::unique_lock<std::mutex> guard(lock);
    idle.wait(guard, [this] { return !working && !waiting; });
}

bool RecoveryCopyWriter::isIdle() const {
    std::lock_guard<std::mutex> guard(lock);
    return !working && !waiting;
}

int RecoveryCopyWriter::takeFailures() {
    std::lock_guard<std::mutex> guard(lock);
    const int count = failures;
    failures = 0;
    return count;
}

int RecoveryCopyWriter::completedWrites() const {
    std::lock_guard<std::mutex> guard(lock);
    return writes;
}

void RecoveryCopyWriter::run() {
    std::unique_lock<std::mutex> guard(lock);
    for (;;) {
        wake.wait(guard, [this] { return stopping || waiting.has_value(); });
        // The slot is tested rather than stopping, so a job queued before the destructor still
        // runs; the worker returns only when it is stopping and the slot is empty.
        if (!waiting)
            return;
        const Job job = std::move(*waiting);
        waiting.reset();
        working = true;
        // The lock is released while the file is packed and written, so the GUI thread can queue a
        // newer job in the meantime.
        guard.unlock();
        const bool ok = perform(job);
        guard.lock();
        working = false;
        // Removals count as neither writes nor failures.
        if (!job.removal)
            ++(ok ? writes : failures);
        idle.notify_all();
    }
}

bool RecoveryCopyWriter::perform(const Job& job) const {
    if (job.removal) {
        RecoveryFolder::removeCopy(mapFile, infoFile);
        return true;
    }
    // A return of 0 from packAndWrite is treated as failure; the info file is written only after
    // the map file has been written.
    if (CompressedFile::packAndWrite(job.payload.data(), job.payload.size(), mapFile.c_str()) ==
            0 ||
        !RecoveryFolder::writeInfo(infoFile, job.info)) {
        std::printf("Recovery copy %s not written\n", mapFile.c_str());
        std::fflush(stdout);
        return false;
    }
    return true;
}
