#pragma once

#include "app/ShellOptions.h"
#include "engine/kit/DisplayKit.h"

#include <QString>

#include <memory>
#include <optional>

class CKVMapMakerDoc;
class CrashRecovery;
class CMainFrame;
class EditorResources;
class UiScriptedAnswerer;

// The application: checks the display, then brings up the document, the main frame with
// its view and the engine, in that order. The data tree is the working directory at start;
// the editor never changes it.
class CKVMapMakerApp {
public:
    static const QString graphicsErrorCaption;
    static const QString depthRefusal;
    static const QString resolutionRefusal;
    static constexpr int requiredBitsPerPixel = 16;
    static constexpr int minimumWidth = 800;
    static constexpr int minimumHeight = 600;

    explicit CKVMapMakerApp(const ShellOptions& options = ShellOptions());
    ~CKVMapMakerApp();
    CKVMapMakerApp(const CKVMapMakerApp&) = delete;
    CKVMapMakerApp& operator=(const CKVMapMakerApp&) = delete;

    // true to run the event loop, false to end (the display was refused).
    bool InitInstance();

    // The refusal text for a display, or nothing when it will do: 16 bits per pixel, and
    // 800 columns or 600 rows (either suffices).
    static std::optional<QString> displayRefusal(const DisplayKit::DisplayInfo& display);

    CMainFrame* mainFrame() const { return frame.get(); }
    CKVMapMakerDoc* document() const { return doc.get(); }
    EditorResources* editorResources() const { return resources.get(); }
    const QString& dataDirectory() const { return dataRoot; }
    CrashRecovery* crashRecovery() const { return recovery.get(); }

private:
    static void routeFatalErrors();

    ShellOptions options;
    QString dataRoot;
    std::unique_ptr<UiScriptedAnswerer> autoAnswerer;
    std::unique_ptr<EditorResources> resources;
    std::unique_ptr<CKVMapMakerDoc> doc;
    std::unique_ptr<CMainFrame> frame;
    std::unique_ptr<CrashRecovery> recovery;
};
