#pragma once

#include "editor/RecoveryCopy.h"
#include "editor/RecoveryFolder.h"

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QTimer>

#include <cstdint>
#include <memory>
#include <optional>

class CKVMapMakerDoc;
class CMainFrame;
class MapDocumentSubscription;
class EditorResources;
class RecoveryCopyWriter;

// Keeps a recovery copy of a map with unsaved changes, so a crash or a kill loses at most a
// period's work: a period after a change that no copy holds, a copy is written while the
// map is modified. A save, a map replaced after the user's answer, or a
// clean exit removes it. At start, copies left by editors that are gone are offered.
class CrashRecovery : public QObject {
    Q_OBJECT

public:
    static constexpr int defaultCopyPeriodMs = 60 * 1000;
    static const QString offerText;
    static const QString unreadableText;
    static const QString folderName;

    // The period of new editors in place of the preference; tests shorten it before the
    // shell starts.
    static void setCopyPeriodMs(int periodMs);
    // The period set by the program, else the person's preference (0: no copies).
    static int preferredPeriodMs();
    // Copies from now on come this long after a change; 0 or less writes none.
    void setPeriodMs(int periodMs);
    int periodMs() const { return copiesOff ? 0 : copyTimer.interval(); }
    // The recovery folder under the application's data folder; empty when there is none.
    static QString defaultFolder();

    CrashRecovery(CMainFrame& frame, EditorResources& resources, CKVMapMakerDoc& document,
                  const QString& folder = defaultFolder());
    // A clean exit: the copy goes.
    ~CrashRecovery() override;

    // Offers each copy whose editor is gone, newest first, until one is recovered:
    // Recover opens it as the modified map of its original file, Discard deletes it,
    // Later keeps it for the next start.
    void offerCopies();
    // Starts writing a copy when the map has changes that no copy holds yet.
    void copyIfChanged();

    // The question asked for a copy described by `info`, seen at `now`.
    static QString offerFor(const RecoveryInfo& info, const QDateTime& now);

    // Whether copies can be written at all (the folder could be made and locked).
    bool isActive() const { return writer != nullptr; }
    QString copyFile() const;
    // Blocks until the copy on disk is as last asked (tests).
    void waitForWriter();

private:
    void dropCopyWhenClean();
    bool recover(RecoveryCopy& copy);
    std::uint64_t changeCount() const;
    QString currentMapPath() const;

    CMainFrame& frame;
    EditorResources& resources;
    CKVMapMakerDoc& doc;
    RecoveryFolder folder;
    std::unique_ptr<RecoveryCopyWriter> writer;
    QTimer copyTimer;
    bool copiesOff = false;
    // The change count that the copy on disk (or being written) holds; none without a copy.
    std::optional<std::uint64_t> copiedCount;
    std::unique_ptr<MapDocumentSubscription> documentEvents;
};
