/*
 * Builds the Preferences dialog: a General page of plain Qt widgets and a Keyboard page run by
 * ShortcutEditor, with OK, Cancel and Restore Defaults. load copies a Settings object into the
 * widgets, the user edits them, and store copies them back. The accept override sits between those
 * two steps and keeps the dialog open while keys conflict or the chosen data tree fails its check.
 * Each combo entry carries its number as item data, so store reads seconds and zoom percents from
 * currentData rather than from the shown text.
 */
#include "app/PreferencesDialog.h"

#include "app/DataFolderChoice.h"
#include "app/KeyBindings.h"
#include "app/KeyMapFile.h"
#include "app/Settings.h"
#include "app/ShortcutEditor.h"
#include "app/ui/UiAnswerer.h"
#include "engine/world/ZoomLevels.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

const QString PreferencesDialog::caption = QStringLiteral("Preferences");
// Each entry becomes one recovery combo item, labelled by recoveryText and carrying its seconds as
// item data.
const std::vector<int> PreferencesDialog::recoveryChoices = {0, 30, 60, 120, 300, 600};

namespace {

constexpr int kSecondsPerMinute = 60;
constexpr int kOpacityStep = 10;
// Offered when tinting is first switched on: no tile set of the demo tree is this colour.
const QColor kFirstTint(255, 0, 255);

// Label for a recovery interval: 0 gives "Off", under a minute gives seconds (30 gives "every 30
// s"), otherwise whole minutes by integer division (60 gives "every minute", 300 gives "every 5
// min").
QString recoveryText(int seconds) {
    if (seconds == 0)
        return QStringLiteral("Off");
    if (seconds < kSecondsPerMinute)
        return QStringLiteral("every %1 s").arg(seconds);
    const int minutes = seconds / kSecondsPerMinute;
    return minutes == 1 ? QStringLiteral("every minute")
                        : QStringLiteral("every %1 min").arg(minutes);
}

// The entry holding `value`, else the one nearest to it.
void chooseNearest(QComboBox* box, int value) {
    // Ties keep the earlier entry because the test is strict: 45 against {0, 30, 60, ...} is 15
    // from both 30 and 60, so 30 is chosen.
    int best = 0;
    for (int i = 1; i < box->count(); ++i)
        if (std::abs(box->itemData(i).toInt() - value) <
            std::abs(box->itemData(best).toInt() - value))
            best = i;
    box->setCurrentIndex(best);
}

} // namespace

PreferencesDialog::PreferencesDialog(QWidget* owner) : QDialog(owner) {
    setWindowTitle(caption);
    setObjectName(QStringLiteral("preferencesDialog"));
    auto* pages = new QTabWidget(this);
    pages->addTab(makeGeneralPage(), QStringLiteral("&General"));
    keys = new ShortcutEditor(this);
    pages->addTab(keys, QStringLiteral("&Keyboard"));
    auto* buttons = new QDialogButtonBox(
        QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::RestoreDefaults, this);
    // The OK button is kept so the conflict signal below can grey it out.
    ok = buttons->button(QDialogButtonBox::Ok);
    // accepted goes to this class's accept, not QDialog's, so the conflict and data tree checks
    // run before the dialog closes.
    connect(buttons, &QDialogButtonBox::accepted, this, &PreferencesDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(buttons->button(QDialogButtonBox::RestoreDefaults), &QPushButton::clicked, this,
            &PreferencesDialog::restoreDefaults);
    // OK follows the editor's conflicts as they change; ok is the context object, so the lambda
    // lives as long as the button does.
    connect(keys, &ShortcutEditor::conflictsChanged, ok,
            [this](bool any) { ok->setEnabled(!any); });
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pages);
    layout->addWidget(buttons);
    // The dialog grows to at least 620 by 480 and keeps any larger size the layout asks for.
    resize(sizeHint().expandedTo(QSize(620, 480)));
}

QWidget* PreferencesDialog::makeGeneralPage() {
    auto* page = new QWidget(this);
    gridButton = new ColourChoiceButton(QStringLiteral("Grid Colour"), page);
    selectionButton = new ColourChoiceButton(QStringLiteral("Selection Outline Colour"), page);
    gridOpacity = new QSpinBox(page);
    // The default opacity is the top of the range, so the spin box cannot go above it; the arrows
    // move in steps of 10.
    gridOpacity->setRange(Settings::lowestGridOpacity, Settings::defaultGridOpacity);
    gridOpacity->setSingleStep(kOpacityStep);
    gridOpacity->setSuffix(QStringLiteral(" %"));
    tintMarkers = new QCheckBox(QStringLiteral("&Tint them"), page);
    tintColour = new ColourChoiceButton(QStringLiteral("Impassable Marker Tint"), page);
    tintColour->setColour(kFirstTint);
    // The tint button starts disabled and then follows the check box through toggled, which also
    // fires when setImpassableTint ticks the box in code.
    tintColour->setEnabled(false);
    connect(tintMarkers, &QCheckBox::toggled, tintColour, &QWidget::setEnabled);
    auto* tintRow = new QHBoxLayout;
    tintRow->addWidget(tintMarkers);
    tintRow->addWidget(tintColour, 1);
    recovery = new QComboBox(page);
    for (const int seconds : recoveryChoices)
        recovery->addItem(recoveryText(seconds), seconds);
    zoom = new QComboBox(page);
    for (const int percent : ZoomLevels::levels)
        zoom->addItem(QStringLiteral("%1 %").arg(percent), percent);
    dataTree = new QLineEdit(page);
    auto* browse = new QPushButton(QStringLiteral("&Choose..."), page);
    connect(browse, &QPushButton::clicked, this, &PreferencesDialog::chooseDataTree);
    askForTree =
        new QCheckBox(QStringLiteral("&Ask at the next start (the first-start choice)"), page);
    // Ticking the ask box greys the path field; store then writes an empty path instead of the
    // field's text.
    connect(askForTree, &QCheckBox::toggled, dataTree, &QWidget::setDisabled);
    readMe = new QCheckBox(QStringLiteral("Show the &Read Me box at start"), page);
    auto* treeRow = new QHBoxLayout;
    treeRow->addWidget(dataTree);
    treeRow->addWidget(browse);
    auto* form = new QFormLayout(page);
    form->addRow(QStringLiteral("Grid &colour:"), gridButton);
    form->addRow(QStringLiteral("Grid &opacity:"), gridOpacity);
    form->addRow(QStringLiteral("Impassable markers:"), tintRow);
    form->addRow(QStringLiteral("&Selection outline:"), selectionButton);
    form->addRow(QStringLiteral("Recovery &copy:"), recovery);
    form->addRow(QStringLiteral("&Zoom of a new window:"), zoom);
    auto* treeLabel = new QLabel(QStringLiteral("&Data tree (from the next start):"), page);
    // The label is built by hand so its &D mnemonic moves focus to the path field rather than to
    // the row layout.
    treeLabel->setBuddy(dataTree);
    form->addRow(treeLabel, treeRow);
    form->addRow(QString(), askForTree);
    form->addRow(QString(), readMe);
    return page;
}

void PreferencesDialog::setImpassableTint(const QColor& colour) {
    // An invalid colour unticks the box but leaves the button's last colour, so ticking it again
    // offers that colour, or kFirstTint if none was ever set.
    tintMarkers->setChecked(colour.isValid());
    if (colour.isValid())
        tintColour->setColour(colour);
}

QColor PreferencesDialog::impassableTint() const {
    // Unticked gives an invalid QColor, which setImpassableTint reads back as no tint, so load and
    // store round-trip.
    return tintMarkers->isChecked() ? tintColour->colour() : QColor();
}

void PreferencesDialog::chooseDataTree() {
    const QString folder = DataFolderChoice::chooseGameFolder();
    // An empty answer leaves the field as it was; a chosen folder also unticks the ask box, which
    // re-enables the field through its toggled connection.
    if (!folder.isEmpty()) {
        dataTree->setText(folder);
        askForTree->setChecked(false);
    }
}

void PreferencesDialog::load(const Settings& settings) {
    setGridColour(settings.gridColour());
    setSelectionColour(settings.selectionColour());
    gridOpacity->setValue(settings.gridOpacity());
    setImpassableTint(settings.impassableTint());
    chooseNearest(recovery, settings.recoverySeconds());
    chooseNearest(zoom, settings.defaultZoom());
    dataTree->setText(settings.dataTree());
    // An empty stored tree means the choice is asked at the next start, so the ask box is ticked
    // and the field greyed.
    askForTree->setChecked(settings.dataTree().isEmpty());
    readMe->setChecked(settings.showReadMe());
}

// Only these General page values are reset: the data tree, the ask box and the keys keep what they
// show.
void PreferencesDialog::restoreDefaults() {
    setGridColour(Settings::defaultGridColour);
    setSelectionColour(Settings::defaultSelectionColour);
    gridOpacity->setValue(Settings::defaultGridOpacity);
    // The invalid colour turns tinting off.
    setImpassableTint(QColor());
    chooseNearest(recovery, Settings::defaultRecoverySeconds);
    chooseNearest(zoom, Settings::defaultViewZoom);
    readMe->setChecked(true);
}

void PreferencesDialog::store(Settings& settings) const {
    settings.setGridColour(gridColour());
    settings.setSelectionColour(selectionColour());
    settings.setGridOpacity(gridOpacity->value());
    settings.setImpassableTint(impassableTint());
    settings.setRecoverySeconds(recovery->currentData().toInt());
    settings.setDefaultZoom(zoom->currentData().toInt());
    // The text is trimmed here as in accept, so the path written is the one that passed the check.
    settings.setDataTree(askForTree->isChecked() ? QString() : dataTree->text().trimmed());
    settings.setShowReadMe(readMe->isChecked());
    // Only keys that differ from the defaults are written, as lines built by KeyMapFile.
    settings.setKeyOverrides(KeyMapFile::toLines(KeyBindings::differences(keys->keys())));
}

void PreferencesDialog::accept() {
    // Returning without calling QDialog::accept keeps the dialog open with every edit intact.
    if (keys->hasConflicts()) {
        UiAnswerer::showError(
            this,
            QStringLiteral("Some keys are given to two commands (shown in red on "
                           "the Keyboard page). Give one of each pair another key."),
            caption);
        return;
    }
    const QString tree = dataTree->text().trimmed();
    // The tree is checked only when it will be used; with the ask box ticked, any text in the
    // field is ignored.
    if (!askForTree->isChecked() && !DataFolderChoice::isDataTree(tree)) {
        UiAnswerer::showError(
            this, QStringLiteral("%1 is no data tree: it holds no support/korrin.cfg.").arg(tree),
            caption);
        return;
    }
    QDialog::accept();
}
