/*
 * Owns the editor's top-level objects and starts them. The constructor installs a scripted
 * answerer and a display override when the options ask for them. InitInstance refuses an
 * unsuitable display, sends the display kit's messages to error dialogs, and then creates the
 * resources, the document and the main frame in that order, each taking the ones before it by
 * reference. Crash recovery comes last, and the destructor resets recovery, frame and document in
 * reverse order.
 */
#include "app/CKVMapMakerApp.h"

#include "app/CKVMapMakerDoc.h"
#include "app/CKVMapMakerView.h"
#include "app/CMainFrame.h"
#include "app/CrashRecovery.h"
#include "app/ui/UiAnswerer.h"
#include "app/ui/UiScriptedAnswerer.h"
#include "editor/EditorResources.h"

#include <QDir>
#include <QTimer>

const QString CKVMapMakerApp::graphicsErrorCaption = QStringLiteral("Graphics Error");
const QString CKVMapMakerApp::depthRefusal = QStringLiteral(
    "Please set your graphics mode to 16 bits per pixel.\nThis setting can be changed in the "
    "Display option\nin the Control Panel.");
const QString CKVMapMakerApp::resolutionRefusal = QStringLiteral(
    "Please set your graphics resolution to 800 by 600 or greater.\nThis setting can be "
    "changed in the Display options\nin the Control Panel.");

CKVMapMakerApp::CKVMapMakerApp(const ShellOptions& options)
    : options(options), dataRoot(QDir::currentPath()) {
    if (options.autoAnswer) {
        autoAnswerer = std::make_unique<UiScriptedAnswerer>();
        UiAnswerer::install(autoAnswerer.get());
    }
    if (options.display)
        DisplayKit::overrideDisplay(*options.display);
}

CKVMapMakerApp::~CKVMapMakerApp() {
    recovery.reset();
    frame.reset();
    doc.reset();
    // Uninstalled here, before member destruction frees autoAnswerer, so the installed pointer
    // does not outlive its object.
    if (autoAnswerer != nullptr)
        UiAnswerer::install(nullptr);
}

std::optional<QString> CKVMapMakerApp::displayRefusal(const DisplayKit::DisplayInfo& display) {
    if (display.bitsPerPixel != requiredBitsPerPixel)
        return depthRefusal;
    // Only a display short in both dimensions is refused: 1024×480 passes, while 640×480 gets
    // resolutionRefusal.
    if (display.width < minimumWidth && display.height < minimumHeight)
        return resolutionRefusal;
    return std::nullopt;
}

void CKVMapMakerApp::routeFatalErrors() {
    DisplayKit::setMessageSink([](const std::string& caption, const std::string& text) {
        UiAnswerer::showError(nullptr, QString::fromStdString(text),
                              QString::fromStdString(caption));
    });
}

bool CKVMapMakerApp::InitInstance() {
    if (const auto refusal = displayRefusal(DisplayKit::displayInfo())) {
        UiAnswerer::showError(nullptr, *refusal, graphicsErrorCaption);
        return false;
    }
    routeFatalErrors();
    resources = std::make_unique<EditorResources>();
    doc = std::make_unique<CKVMapMakerDoc>(*resources);
    frame = std::make_unique<CMainFrame>(*resources, *doc, dataRoot);
    frame->show();
    frame->view()->onInitialUpdate(options.redirectTrace);
    // Marked clean after onInitialUpdate has built the start map, so that generated map does not
    // count as unsaved work.
    doc->markClean();
    if (!options.mapPath.isEmpty())
        frame->openMapPath(options.mapPath);
    // Built only once the frame, resources and document exist, since it takes all three by
    // reference; its offer is queued with a zero timer so that it runs from the event loop.
    recovery = std::make_unique<CrashRecovery>(*frame, *resources, *doc);
    // Offered over the start map once it shows.
    QTimer::singleShot(0, recovery.get(), &CrashRecovery::offerCopies);
    return true;
}
