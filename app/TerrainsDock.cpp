/*
 * Builds a right-hand dock that lists the terrain and path kinds of the map screen's terrain
 * session, each with a colour swatch, above a status line and an Edit Rules button. Picking a row
 * sets the session's current terrain or path, then triggers the matching tool through the frame's
 * EditToolActions. Everything shown comes from session(), which is null until the map screen
 * exists, so the first read of the rules waits for the afterEngineStart callback. After that,
 * refresh() runs each time the session reports a change. The refreshing flag keeps refresh's own
 * list edits from reaching the session.
 */
#include "app/TerrainsDock.h"

#include "app/CKVMapMakerView.h"
#include "app/EditToolActions.h"
#include "app/FrameMenus.h"
#include "app/TerrainRulesDialog.h"
#include "editor/EditorResources.h"
#include "editor/MapEditor.h"
#include "editor/terrain/TerrainSession.h"

#include <QAction>
#include <QLabel>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

const QString TerrainsDock::title = QStringLiteral("Terrains");

namespace {

constexpr int swatchSize = 14;

// A plain square of one colour; the rgb value goes through QColor::fromRgb, which ignores its
// alpha byte.
QIcon swatch(std::uint32_t rgb) {
    QPixmap pixmap(swatchSize, swatchSize);
    pixmap.fill(QColor::fromRgb(rgb));
    return QIcon(pixmap);
}

} // namespace

TerrainsDock::TerrainsDock(EditorResources& resources, QMainWindow& frame, CKVMapMakerView& view)
    : QDockWidget(title, &frame), resources(resources), frame(frame) {
    setObjectName(QStringLiteral("terrainsDock"));
    auto* body = new QWidget(this);
    auto* layout = new QVBoxLayout(body);
    status = new QLabel(body);
    status->setWordWrap(true);
    terrains = new QListWidget(body);
    paths = new QListWidget(body);
    edit = new QPushButton(QStringLiteral("&Edit Rules..."), body);
    for (QListWidget* list : {terrains, paths})
        list->setFocusPolicy(Qt::NoFocus); // the keyboard stays with the map
    layout->addWidget(status);
    layout->addWidget(new QLabel(QStringLiteral("Terrains (T):"), body));
    layout->addWidget(terrains, 2);
    layout->addWidget(new QLabel(QStringLiteral("Paths (P):"), body));
    layout->addWidget(paths, 1);
    layout->addWidget(edit);
    setWidget(body);
    // Clearing and refilling the lists in refresh() also emits currentRowChanged, and refreshing
    // drops those signals. Row -1, from an emptied list, is dropped as well, so only a user's pick
    // reaches the session and switches the tool.
    connect(terrains, &QListWidget::currentRowChanged, this, [this](int row) {
        if (refreshing || row < 0 || session() == nullptr)
            return;
        session()->setTerrain(row);
        useTool("terrain");
    });
    connect(paths, &QListWidget::currentRowChanged, this, [this](int row) {
        if (refreshing || row < 0 || session() == nullptr)
            return;
        session()->setPath(row);
        useTool("path");
    });
    connect(edit, &QPushButton::clicked, this, [this] { editRules(); });
    // hide() after docking keeps the dock closed at start; its toggle action in the View menu
    // opens it.
    frame.addDockWidget(Qt::RightDockWidgetArea, this);
    hide();
    QAction* toggle = toggleViewAction();
    toggle->setText(QStringLiteral("&Terrains"));
    toggle->setStatusTip(QStringLiteral("Show or hide the terrains and paths of the brushes"));
    FrameMenus::viewMenu(frame)->addAction(toggle);
    // The session belongs to the map screen, which does not exist before the engine starts, so
    // hooking the change listener and the first read both wait for it; from then on every session
    // change rebuilds the lists.
    view.afterEngineStart([this] {
        if (TerrainSession* terrain = session())
            terrain->setChangeListener([this] { refresh(); });
        loadRules();
    });
}

TerrainSession* TerrainsDock::session() const {
    MapEditor* editor = resources.mapScreen();
    return editor != nullptr ? editor->terrainSession() : nullptr;
}

// With no session the rules are not read, but refresh() still runs and leaves both lists empty.
void TerrainsDock::loadRules() {
    if (TerrainSession* terrain = session())
        terrain->loadRules(TerrainRules::fileName);
    refresh();
}

void TerrainsDock::refresh() {
    TerrainSession* terrain = session();
    refreshing = true;
    terrains->clear();
    paths->clear();
    if (terrain != nullptr) {
        for (const TerrainRules::Kind& kind : terrain->rules().terrains())
            terrains->addItem(
                new QListWidgetItem(swatch(kind.rgb), QString::fromStdString(kind.name)));
        for (const TerrainRules::Kind& kind : terrain->rules().paths())
            paths->addItem(
                new QListWidgetItem(swatch(kind.rgb), QString::fromStdString(kind.name)));
        // Selecting the session's own indices shows its choice without sending it back, since
        // refreshing is still true here.
        terrains->setCurrentRow(terrain->terrain());
        paths->setCurrentRow(terrain->path());
        // Three cases: loaded rules show both counts and the file name; no rules and no error
        // point to the dialog; otherwise the session's error text is shown.
        status->setText(
            terrain->hasRules() ? QStringLiteral("%1 terrains and %2 paths from %3")
                                      .arg(terrain->rules().terrains().size())
                                      .arg(terrain->rules().paths().size())
                                      .arg(QString::fromLatin1(TerrainRules::fileName))
            : terrain->rulesError().empty()
                ? QStringLiteral("No terrain rules: Edit Rules... describes the tile sets.")
                : QStringLiteral("Terrain rules refused: %1")
                      .arg(QString::fromStdString(terrain->rulesError())));
    }
    refreshing = false;
}

// Nothing happens when the frame has no EditToolActions child or that child has no action with
// this id.
void TerrainsDock::useTool(const char* toolId) {
    if (auto* tools = frame.findChild<EditToolActions*>())
        if (QAction* action = tools->action(toolId))
            action->trigger();
}

void TerrainsDock::editRules() {
    TerrainSession* terrain = session();
    if (terrain == nullptr)
        return;
    // The dialog runs modally over the session's current rules; only an accepted dialog makes the
    // rules file be read again and the lists rebuilt.
    TerrainRulesDialog dialog(resources, terrain->rules(), this);
    if (dialog.exec() == QDialog::Accepted)
        loadRules();
}
