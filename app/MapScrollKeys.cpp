/*
 * An application-wide key filter that passes arrow and Page presses aimed at other widgets to the
 * map view's scrollByKey.
 */
#include "app/MapScrollKeys.h"

#include "app/CKVMapMakerView.h"
#include "app/InputFocus.h"

#include <QApplication>
#include <QKeyEvent>

MapScrollKeys::MapScrollKeys(CKVMapMakerView& view) : QObject(&view), view(view) {
    // Filtering on qApp lets it see key presses sent to every widget; the destructor removes it
    // again.
    qApp->installEventFilter(this);
}

MapScrollKeys::~MapScrollKeys() {
    qApp->removeEventFilter(this);
}

bool MapScrollKeys::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
        return false;
    auto* widget = static_cast<QWidget*>(watched);
    // A key is offered to each parent in turn; only its first receiver decides.
    if (widget != QApplication::focusWidget() || widget == &view)
        return false;
    if (QApplication::activeModalWidget() != nullptr || InputFocus::takesNavigationKeys(widget))
        return false;
    // The key is consumed only when the view reports that it scrolled.
    return view.scrollByKey(*static_cast<QKeyEvent*>(event));
}
