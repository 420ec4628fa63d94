#pragma once

#include <QWidget>

class KitSurfaceWidget;

// A picture drawn over the map view, in the view's widget pixels, always as large as the
// view. It takes no input: the view below gets every event. The view's repaints repaint it.
class ViewOverlay : public QWidget {
    Q_OBJECT

public:
    explicit ViewOverlay(KitSurfaceWidget& view);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

    KitSurfaceWidget& view;
};
