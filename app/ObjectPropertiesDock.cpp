/*
 * Builds the Object Properties dock (a heading, a form of field editors and a findings list) and
 * keeps it in step with the selected map object. Selection changes and document events call
 * refresh, which throws away every field editor and builds new ones from
 * ObjectProperties::fieldsOf. An edit goes through applyField to ObjectProperties::apply and then
 * queues another refresh. The `applying` flag blocks rebuilding while an apply runs, and a
 * single-shot timer gathers the map checks that fill the findings list.
 */
#include "app/ObjectPropertiesDock.h"

#include "app/CKVMapMakerView.h"
#include "app/CMainFrame.h"
#include "app/FrameMenus.h"
#include "app/ObjectActions.h"
#include "app/ui/UiAnswerer.h"
#include "editor/EditorResources.h"
#include "editor/MapDocumentSubscription.h"
#include "editor/MapEditor.h"
#include "editor/ObjectProperties.h"
#include "editor/ObjectSelection.h"
#include "editor/WorldLint.h"

#include <QAction>
#include <QComboBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QVBoxLayout>

const QString ObjectPropertiesDock::title = QStringLiteral("Object Properties");
const QString ObjectPropertiesDock::noFindingsText = QStringLiteral("No findings on this cell");

namespace {

// Labels, texts and choices are taken as Latin-1 bytes; applyField turns the typed text back with
// toLatin1 to match.
QString fromLatin1(const std::string& text) {
    return QString::fromLatin1(text.c_str());
}

} // namespace

ObjectPropertiesDock::ObjectPropertiesDock(EditorResources& resources, CMainFrame& frame)
    : QDockWidget(title, &frame), resources(resources), frame(frame) {
    setObjectName(QStringLiteral("objectPropertiesDock"));
    auto* body = new QWidget(this);
    auto* column = new QVBoxLayout(body);
    titleLabel = new QLabel(body);
    column->addWidget(titleLabel);
    fieldsArea = new QWidget(body);
    form = new QFormLayout(fieldsArea);
    column->addWidget(fieldsArea);
    column->addWidget(new QLabel(QStringLiteral("Findings"), body));
    findingsList = new QListWidget(body);
    findingsList->setFocusPolicy(Qt::NoFocus);
    column->addWidget(findingsList, 1);
    setWidget(body);

    // Single-shot and restarted on each event, so a burst of edits less than 250 ms apart runs the
    // checks once, 250 ms after the last of them.
    recheckTimer.setSingleShot(true);
    recheckTimer.setInterval(recheckDelayMs);
    connect(&recheckTimer, &QTimer::timeout, this, &ObjectPropertiesDock::refreshFindings);
    documentEvents = std::make_unique<MapDocumentSubscription>(resources.document());
    documentEvents->onObjectsChanged = [this] { refresh(); };
    // A content change only re-runs the checks; object changes and a replaced map rebuild the
    // fields as well.
    documentEvents->onContentChanged = [this] { recheckTimer.start(); };
    documentEvents->onMapReplaced = [this] { refresh(); };
    connect(frame.objects(), &ObjectActions::selectionChanged, this, [this] {
        // Only the first selection of an object shows and raises the dock; after that its
        // visibility is left to the View menu toggle.
        if (!shownOnce && !selectedObject().isNone()) {
            shownOnce = true;
            show();
            raise();
        }
        refresh();
    });

    frame.addDockWidget(Qt::RightDockWidgetArea, this);
    hide();
    QAction* toggle = toggleViewAction();
    toggle->setText(QStringLiteral("Object &Properties"));
    toggle->setStatusTip(QStringLiteral("Show or hide the fields of the selected map object"));
    FrameMenus::viewMenu(frame)->addAction(toggle);
    refresh();
}

ObjectPropertiesDock::~ObjectPropertiesDock() = default;

void ObjectPropertiesDock::showEvent(QShowEvent* event) {
    QDockWidget::showEvent(event);
    // Findings are not computed while the dock is hidden, so showing it rebuilds the fields and
    // restarts the checks.
    refresh();
}

MapObjectRef ObjectPropertiesDock::selectedObject() const {
    MapEditor* editor = resources.mapScreen();
    return editor != nullptr && editor->getMap() != nullptr ? editor->objectSelection().selected()
                                                            : MapObjectRef();
}

void ObjectPropertiesDock::clearFields() {
    // Signals of the old editors are cut first: a field losing the focus as it goes must
    // not apply anything.
    for (const auto& [key, widget] : editors)
        widget->blockSignals(true);
    // The list only holds pointers; removeRow deletes each row's label and editor widget.
    editors.clear();
    while (form->rowCount() > 0)
        form->removeRow(0);
}

void ObjectPropertiesDock::refresh() {
    // A refresh that arrives while apply runs, for instance from the document's events, is
    // dropped; applyField queues its own refresh afterwards.
    if (applying)
        return;
    // The field being worked in keeps the keys when its editor is made anew.
    std::string focusedKey;
    for (const auto& [key, widget] : editors)
        if (widget->hasFocus())
            focusedKey = key;
    clearFields();
    shown = selectedObject();
    titleLabel->setText(QString::fromStdString(ObjectProperties::title(shown)));
    if (MapEditor* editor = resources.mapScreen(); editor != nullptr && !shown.isNone())
        for (const ObjectField& field : ObjectProperties(*editor).fieldsOf(shown))
            addField(field);
    // Matched by key, so the same field of the new editors gets the focus back. If that field is
    // gone or disabled, the focus goes to the map view instead of vanishing with the deleted
    // widget.
    if (QWidget* again = fieldWidget(focusedKey); again != nullptr && again->isEnabled())
        again->setFocus();
    else if (!focusedKey.empty())
        frame.view()->setFocus();
    recheckTimer.start();
}

void ObjectPropertiesDock::addField(const ObjectField& field) {
    QWidget* widget = nullptr;
    const std::string key = field.key;
    if (field.kind == ObjectField::Kind::choice) {
        auto* box = new QComboBox(fieldsArea);
        for (const std::string& entry : field.choices)
            box->addItem(fromLatin1(entry));
        // field.chosen is the index to show. activated is emitted only on a user's choice, not on
        // setCurrentIndex, and sends the position as decimal text, so the third entry is applied
        // as "2".
        box->setCurrentIndex(field.chosen);
        connect(box, &QComboBox::activated, this,
                [this, key](int position) { applyField(key, QString::number(position)); });
        widget = box;
    } else {
        auto* line = new QLineEdit(fromLatin1(field.text), fieldsArea);
        if (field.kind == ObjectField::Kind::number)
            line->setPlaceholderText(QStringLiteral("off"));
        // editingFinished fires both on Return and on losing the focus, so one edit can finish
        // twice; the modified flag lets only the first one apply.
        connect(line, &QLineEdit::editingFinished, this, [this, key, line] {
            // Cleared first: a refusal's message takes the focus and finishes the edit again.
            if (!line->isModified())
                return;
            line->setModified(false);
            applyField(key, line->text());
        });
        widget = line;
    }
    widget->setEnabled(field.enabled);
    form->addRow(fromLatin1(field.label), widget);
    editors.emplace_back(key, widget);
}

void ObjectPropertiesDock::applyField(const std::string& key, const QString& value) {
    MapEditor* editor = resources.mapScreen();
    if (editor == nullptr || shown.isNone() || applying)
        return;
    std::optional<ObjectFieldRefusal> refusal;
    {
        // Held only around the apply call itself, so the message below and later refreshes run
        // with it clear.
        applying = true;
        refusal = ObjectProperties(*editor).apply(shown, key, value.toLatin1().toStdString());
        applying = false;
    }
    if (refusal) {
        const QString caption = refusal->caption.empty() ? QGuiApplication::applicationDisplayName()
                                                         : QString::fromStdString(refusal->caption);
        UiAnswerer::showMessage(this, QString::fromStdString(refusal->message), caption);
    }
    // The old value comes back after a refusal; a taken one may have changed what else the
    // object's rules allow.
    QMetaObject::invokeMethod(this, &ObjectPropertiesDock::refresh, Qt::QueuedConnection);
}

void ObjectPropertiesDock::refreshFindings() {
    // Cleared first, so a hidden dock or an empty selection leaves the list empty rather than
    // showing the previous object's findings.
    findingsList->clear();
    MapEditor* editor = resources.mapScreen();
    if (editor == nullptr || editor->getMap() == nullptr || shown.isNone() || isHidden())
        return;
    // Every check runs over the whole open map, given the current file's name without its folder;
    // findingsAbout keeps those that concern the shown object.
    const std::vector<LintFinding> all = WorldLint::checkAllOfOpenMap(
        *editor, QFileInfo(frame.currentMapPath()).fileName().toStdString());
    for (const LintFinding& finding : ObjectProperties::findingsAbout(all, shown))
        findingsList->addItem(
            QStringLiteral("%1 %2: %3")
                .arg(QString::fromLatin1(LintFinding::severityName(finding.severity)),
                     QString::fromStdString(finding.rule),
                     QString::fromStdString(finding.message)));
    // An empty list means the checks did not run (hidden dock, no selection); a run with no
    // results shows noFindingsText instead.
    if (findingsList->count() == 0)
        findingsList->addItem(noFindingsText);
}

QWidget* ObjectPropertiesDock::fieldWidget(const std::string& key) const {
    for (const auto& [name, widget] : editors)
        if (name == key)
            return widget;
    return nullptr;
}
