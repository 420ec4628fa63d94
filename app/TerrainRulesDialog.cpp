/*
 * Edits a copy of the terrain rules, one tile set at a time. The spin box picks the set, and the
 * view shows that set's tiles with their rules painted on them. Clicks on the view come back
 * through applySpot, which changes `edited` and tells the view to repaint. The two combo boxes
 * choose which terrain and which path a click applies. Nothing reaches disk until Save succeeds,
 * and the dialog closes only when it does.
 */
#include "app/TerrainRulesDialog.h"

#include "app/TerrainTilesView.h"
#include "editor/catalogue/TileCatalogue.h"
#include "editor/terrain/TerrainRulesFile.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

constexpr int firstGroundSet = 1;
constexpr int swatchSize = 12;
// Colours new terrains and paths take in turn; the file can say otherwise.
constexpr std::uint32_t newColours[] = {0xc04040, 0x40a040, 0x4060c0, 0xc0a040,
                                        0x8040a0, 0x40a0a0, 0x806040, 0xa0a0a0};

QIcon swatch(std::uint32_t rgb) {
    QPixmap pixmap(swatchSize, swatchSize);
    pixmap.fill(QColor::fromRgb(rgb));
    return QIcon(pixmap);
}

} // namespace

TerrainRulesDialog::TerrainRulesDialog(EditorResources& resources, const TerrainRules& rules,
                                       QWidget* parent, QString path)
    : QDialog(parent), resources(resources), edited(rules), filePath(std::move(path)) {
    setWindowTitle(QStringLiteral("Terrain Rules"));
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    setBox = new QSpinBox(this);
    setBox->setRange(firstGroundSet, TileCatalogue::numTileSets);
    setName = new QLabel(this);
    terrainChoice = new QComboBox(this);
    pathChoice = new QComboBox(this);
    auto* setLabel = new QLabel(QStringLiteral("Tile &set:"), this);
    setLabel->setBuddy(setBox);
    top->addWidget(setLabel);
    top->addWidget(setBox);
    top->addWidget(setName, 1);
    top->addWidget(new QLabel(QStringLiteral("Corners:"), this));
    top->addWidget(terrainChoice);
    top->addWidget(new QLabel(QStringLiteral("Edges:"), this));
    top->addWidget(pathChoice);
    layout->addLayout(top);
    auto* adding = new QHBoxLayout;
    newName = new QLineEdit(this);
    newName->setPlaceholderText(QStringLiteral("name of a new terrain or path"));
    auto* addTerrain = new QPushButton(QStringLiteral("Add &Terrain"), this);
    auto* addPath = new QPushButton(QStringLiteral("Add &Path"), this);
    adding->addWidget(newName, 1);
    adding->addWidget(addTerrain);
    adding->addWidget(addPath);
    layout->addLayout(adding);
    layout->addWidget(new QLabel(
        QStringLiteral("Click a corner to give it the terrain, an edge to give it the path "
                       "(again to take it back); the right button forgets the tile."),
        this));
    view = new TerrainTilesView(resources, this);
    auto* scroll = new QScrollArea(this);
    scroll->setWidget(view);
    scroll->setWidgetResizable(true);
    layout->addWidget(scroll, 1);
    message = new QLabel(this);
    layout->addWidget(message);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Save | QDialogButtonBox::Cancel, this);
    layout->addWidget(buttons);
    resize(900, 640);

    // Changing the set in the spin box redraws the view for that set against the same edited
    // rules.
    connect(setBox, &QSpinBox::valueChanged, this, [this](int set) { showSet(set); });
    connect(addTerrain, &QPushButton::clicked, this, [this] { addKind(true); });
    connect(addPath, &QPushButton::clicked, this, [this] { addKind(false); });
    connect(view, &TerrainTilesView::spotClicked, this,
            [this](int shape, int spot, bool right) { applySpot(shape, spot, right); });
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        // If writing fails, the dialog stays open and save has already shown the error.
        if (save())
            accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    fillChoices();
    // Opens on the set of the first described tile, or on the first ground set when nothing is
    // described yet.
    const int first = edited.isEmpty() ? firstGroundSet : edited.tiles().front().tileSet;
    setBox->setValue(first);
    // showSet is called directly because setValue emits nothing when the value is already the spin
    // box's current one, which is the case for the first ground set.
    showSet(first);
}

void TerrainRulesDialog::fillChoices() {
    // The current choices are remembered so refilling keeps them. The value is clamped to 0
    // because an empty combo box reports -1.
    const int terrain = std::max(0, terrainChoice->currentIndex());
    const int path = std::max(0, pathChoice->currentIndex());
    terrainChoice->clear();
    pathChoice->clear();
    for (const TerrainRules::Kind& k : edited.terrains())
        terrainChoice->addItem(swatch(k.rgb), QString::fromStdString(k.name));
    for (const TerrainRules::Kind& k : edited.paths())
        pathChoice->addItem(swatch(k.rgb), QString::fromStdString(k.name));
    // With an empty list, count() - 1 is -1, which leaves no item selected.
    terrainChoice->setCurrentIndex(std::min(terrain, terrainChoice->count() - 1));
    pathChoice->setCurrentIndex(std::min(path, pathChoice->count() - 1));
}

void TerrainRulesDialog::showSet(int tileSet) {
    setName->setText(QString::fromStdString(TileCatalogue::tileSetName(tileSet)));
    view->showTileSet(tileSet, &edited);
}

void TerrainRulesDialog::addKind(bool terrain) {
    const std::string name = newName->text().trimmed().toStdString();
    TerrainRules probe;
    std::string error;
    // The file's own reader judges the name, so what is saved can be read again.
    if (!TerrainRules::parse("terrain " + name + " #000000\n", probe, error)) {
        message->setText(QStringLiteral("\"%1\" cannot be a name: letters, digits, - and _")
                             .arg(newName->text()));
        return;
    }
    const auto& kinds = terrain ? edited.terrains() : edited.paths();
    // New kinds take colours in turn by how many already exist, wrapping round. A ninth terrain
    // therefore reuses the first colour.
    const std::uint32_t rgb = newColours[kinds.size() % std::size(newColours)];
    const int index = terrain ? edited.addTerrain(name, rgb) : edited.addPath(name, rgb);
    fillChoices();
    (terrain ? terrainChoice : pathChoice)->setCurrentIndex(index);
    newName->clear();
    message->clear();
}

void TerrainRulesDialog::applySpot(int shape, int spot, bool right) {
    const int tileSet = view->tileSet();
    // A right click clears the tile whatever spot was hit.
    if (right) {
        edited.clearTile(tileSet, shape);
    } else if (spot < TerrainRules::cornerCount) {
        const int terrain = terrainChoice->currentIndex();
        if (terrain < 0) {
            message->setText(QStringLiteral("Add a terrain first."));
            return;
        }
        const TerrainRules::Tile* rule = edited.find(tileSet, shape);
        // A tile's first corner gives all four, so every tile described is whole.
        std::array<int, TerrainRules::cornerCount> corners{terrain, terrain, terrain, terrain};
        // A tile that already has corners keeps them and only the clicked corner changes.
        if (rule != nullptr && rule->hasCorners())
            corners = rule->corners;
        corners[static_cast<std::size_t>(spot)] = terrain;
        edited.setCorners(tileSet, shape, corners);
    } else {
        const int path = pathChoice->currentIndex();
        const TerrainRules::Tile* rule = edited.find(tileSet, shape);
        if (path < 0 || rule == nullptr || !rule->hasCorners()) {
            message->setText(QStringLiteral("Give the tile its corners first, and add a path."));
            return;
        }
        // Edge spots 4 to 7 map to exit bits 0 to 3. If the tile already uses this path, the
        // clicked bit is toggled. Otherwise the exits start from none, so a different path
        // replaces the old one. Example: exits 0b0101 on the same path plus a click on spot 5
        // flips bit 1, giving 0b0111.
        const int exits = (rule->path == path ? rule->exits : 0) ^ 1 << (spot - 4);
        edited.setEdges(tileSet, shape, path, exits);
    }
    message->clear();
    // The view reads the rules through its pointer, so it only needs a repaint here.
    view->rulesChanged();
}

bool TerrainRulesDialog::save() {
    std::string error;
    if (!TerrainRulesFile::write(filePath.toStdString(), edited, error)) {
        message->setText(QString::fromStdString(error));
        return false;
    }
    return true;
}
