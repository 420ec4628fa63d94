/*
 * Keeps one recovery copy of the modified map on disk through a background writer, driven by
 * document events and a single-shot timer. A content change starts the timer unless it already
 * runs or copies are off; when it fires, copyIfChanged compares the editor's change count with
 * copiedCount and hands a map image and its original path to the writer. A change back to clean,
 * and the destructor, remove the copy. offerCopies, run at start, claims copies whose editors are
 * gone and asks about each until one is recovered. Without a usable folder the writer stays null
 * and copying, offering and removal do nothing.
 */
#include "app/CrashRecovery.h"

#include "app/Settings.h"

#include "app/CKVMapMakerDoc.h"
#include "app/CKVMapMakerView.h"
#include "app/CMainFrame.h"
#include "app/FrameLoop.h"
#include "app/ui/UiAnswerer.h"
#include "editor/EditorResources.h"
#include "editor/MapDocumentSubscription.h"
#include "editor/MapEditor.h"
#include "editor/RecoveryCopyWriter.h"
#include "editor/StatusPanes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <vector>

namespace {

// A period the program set wins over the person's preference.
std::optional<int> givenCopyPeriod;
constexpr int kMsPerSecond = 1000;

} // namespace

const QString CrashRecovery::offerText = QStringLiteral("Recover unsaved changes to %1 from %2?");
const QString CrashRecovery::unreadableText =
    QStringLiteral("The recovery copy of %1 could not be read; it is kept.");
const QString CrashRecovery::folderName = QStringLiteral("recovery");

void CrashRecovery::setCopyPeriodMs(int periodMs) {
    givenCopyPeriod = periodMs;
}

int CrashRecovery::preferredPeriodMs() {
    // The program's value wins; otherwise the preference in seconds, so 90 becomes 90000 ms and 0
    // stays 0, which turns copies off.
    return givenCopyPeriod.value_or(Settings().recoverySeconds() * kMsPerSecond);
}

void CrashRecovery::setPeriodMs(int periodMs) {
    // A negative period is clamped to 0 for the timer; any period of 0 or less stops a pending
    // copy and keeps content changes from starting the timer.
    copyTimer.setInterval(std::max(0, periodMs));
    copiesOff = periodMs <= 0;
    if (copiesOff)
        copyTimer.stop();
}

QString CrashRecovery::defaultFolder() {
    const QString data = Settings::dataFolder();
    // An empty data folder gives an empty path, which the constructor treats as no copies at all.
    return data.isEmpty() ? QString() : QDir(data).filePath(folderName);
}

CrashRecovery::CrashRecovery(CMainFrame& frame, EditorResources& resources,
                             CKVMapMakerDoc& document, const QString& folderPath)
    : frame(frame), resources(resources), doc(document),
      folder(QFile::encodeName(folderPath).toStdString()) {
    // On failure writer stays null and no document events are subscribed, so the members that
    // check writer return early.
    if (folderPath.isEmpty() || !folder.open()) {
        std::printf("No recovery copies: %s\n",
                    folderPath.isEmpty() ? "no data folder" : folder.error().c_str());
        std::fflush(stdout);
        return;
    }
    writer = std::make_unique<RecoveryCopyWriter>(folder.mapFile(), folder.infoFile());
    // Single-shot and started only when idle, so the first uncopied change fixes when the copy is
    // due and later edits do not push it back.
    copyTimer.setSingleShot(true);
    setPeriodMs(preferredPeriodMs());
    connect(&copyTimer, &QTimer::timeout, this, &CrashRecovery::copyIfChanged);
    connect(&frame, &CMainFrame::preferencesChanged, this,
            [this] { setPeriodMs(preferredPeriodMs()); });
    // A copy is due a period after the first change it does not hold; a save removes it at once.
    documentEvents = std::make_unique<MapDocumentSubscription>(resources.document());
    documentEvents->onContentChanged = [this] {
        if (!copyTimer.isActive() && !copiesOff)
            copyTimer.start();
    };
    documentEvents->onModifiedChanged = [this](bool modified) {
        if (!modified)
            dropCopyWhenClean();
    };
}

CrashRecovery::~CrashRecovery() {
    if (writer != nullptr) {
        // Removal is asked for and then waited on, so the copy is gone before the program ends.
        writer->remove();
        writer->waitUntilIdle();
    }
}

QString CrashRecovery::copyFile() const {
    return QFile::decodeName(folder.mapFile().c_str());
}

void CrashRecovery::waitForWriter() {
    if (writer != nullptr)
        writer->waitUntilIdle();
}

std::uint64_t CrashRecovery::changeCount() const {
    const MapEditor* editor = resources.mapScreen();
    // Without a map screen the count is 0.
    return editor != nullptr ? editor->getChangeCount() : 0;
}

QString CrashRecovery::currentMapPath() const {
    return frame.currentMapPath().isEmpty() ? QString()
                                            : QFileInfo(frame.currentMapPath()).absoluteFilePath();
}

void CrashRecovery::copyIfChanged() {
    if (writer == nullptr)
        return;
    // A failed write forgets copiedCount, so this tick writes again even when nothing has changed
    // since.
    if (writer->takeFailures() > 0)
        copiedCount.reset();
    if (!doc.isModified()) {
        dropCopyWhenClean();
        return;
    }
    const std::uint64_t count = changeCount();
    // Example: copiedCount 12 and the editor at 12 means the copy already holds this state and
    // nothing is written.
    if (copiedCount == count)
        return;
    if (!writer->isIdle()) {
        // A write still in progress is not queued behind; the timer tries again a period later.
        copyTimer.start();
        return;
    }
    std::vector<unsigned char> payload;
    // When no image can be taken nothing is recorded, and the next content change starts the timer
    // again.
    if (!RecoveryCopyWriter::takeImage(*resources.mapScreen(), payload))
        return;
    const RecoveryInfo info{QFile::encodeName(currentMapPath()).toStdString(),
                            QDateTime::currentSecsSinceEpoch()};
    writer->write(std::move(payload), info);
    // Set when the write is handed over, not when it lands; a failed write shows up through
    // takeFailures on a later tick.
    copiedCount = count;
}

void CrashRecovery::dropCopyWhenClean() {
    // Removes only when a copy exists and the document is clean.
    if (!copiedCount || doc.isModified())
        return;
    writer->remove();
    copiedCount.reset();
}

QString CrashRecovery::offerFor(const RecoveryInfo& info, const QDateTime& now) {
    const QString original = QFile::decodeName(info.originalPath.c_str());
    const QString name =
        original.isEmpty() ? CMainFrame::untitledName : QFileInfo(original).fileName();
    const QDateTime saved = QDateTime::fromSecsSinceEpoch(info.savedAt);
    // Example: a copy of keep.map saved today at 14:05 gives Recover unsaved changes to keep.map
    // from 14:05?; a copy from another day also shows its date.
    const QString format =
        saved.date() == now.date() ? QStringLiteral("HH:mm") : QStringLiteral("yyyy-MM-dd HH:mm");
    return offerText.arg(name, saved.toString(format));
}

void CrashRecovery::offerCopies() {
    if (writer == nullptr)
        return;
    std::vector<RecoveryCopy> copies = folder.claimOrphans();
    bool recovered = false;
    for (RecoveryCopy& copy : copies) {
        // After one recovery the remaining copies are released as Later does, kept for the next
        // start.
        if (recovered) {
            RecoveryFolder::release(copy);
            continue;
        }
        switch (UiAnswerer::ask(&frame, offerFor(copy.info, QDateTime::currentDateTime()),
                                CMainFrame::applicationName,
                                UiMessageButtons::RecoverDiscardLater)) {
        case UiMessageAnswer::Recover:
            // A refused or failed recovery leaves recovered false, so the next copy is still
            // offered.
            recovered = recover(copy);
            break;
        case UiMessageAnswer::Discard:
            RecoveryFolder::discard(copy);
            break;
        default:
            RecoveryFolder::release(copy);
            break;
        }
    }
}

// The copy becomes the current map, modified, belonging to its original file: only the
// user's save writes that file.
bool CrashRecovery::recover(RecoveryCopy& copy) {
    const QString original = QFile::decodeName(copy.info.originalPath.c_str());
    MapEditor* editor = resources.mapScreen();
    // Cancel at the unsaved-changes question keeps the copy for a later start.
    if (!frame.confirmUnsavedChanges()) {
        RecoveryFolder::release(copy);
        return false;
    }
    if (editor->loadMap(copy.mapFile.c_str()) == 0) {
        const QString name = original.isEmpty() ? CMainFrame::untitledName : original;
        UiAnswerer::showError(&frame,
                              unreadableText.arg(name) + QStringLiteral("\n\n") +
                                  QString::fromStdString(editor->lastFileError()),
                              CMainFrame::fileErrorCaption);
        RecoveryFolder::release(copy);
        return false;
    }
    // The undo records of the replaced map are cleared so they cannot be applied to the recovered
    // one.
    resources.document().history().clear();
    writer->waitUntilIdle();
    // Adopted, the orphan becomes this session's copy and already holds the loaded state, so
    // nothing is rewritten until the next change.
    if (folder.adopt(copy)) {
        copiedCount = changeCount();
    } else {
        // The orphan stays where it is; this session writes its own copy at the next period.
        RecoveryFolder::release(copy);
        copiedCount.reset();
    }
    // The title and pane name the original file (untitled when its path is empty); markModified
    // keeps a later close or replace asking about saving.
    frame.setCurrentMapPath(original);
    doc.markModified();
    StatusPanes::write(StatusPanes::messagePane, original.toStdString());
    return true;
}
