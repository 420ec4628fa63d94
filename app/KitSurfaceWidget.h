#pragma once

#include "engine/kit/KitWindow.h"

#include <QFrame>

#include <functional>

// A widget the engine draws into: it is the host window of a graphics system's windowed
// surface and paints that 16-bit surface, converted by Qt, whenever it is exposed.
class KitSurfaceWidget : public QFrame, public KitWindow {
    Q_OBJECT

public:
    // `surface` gives the surface to show now (none before the graphics system is bound).
    using SurfaceSource = std::function<const KitSurface*()>;

    explicit KitSurfaceWidget(QWidget* parent = nullptr);

    void setSurfaceSource(SurfaceSource source) { surfaceSource = std::move(source); }
    // Whether setGeometry() from the engine may size the widget (a free-standing picture
    // area) or the layout alone decides (the view, which fills the frame).
    void setEngineSized(bool sized) { engineSized = sized; }

    using QFrame::setGeometry;

    // A point of the widget in surface pixels (inside the frame line).
    QPoint surfacePoint(const QPointF& widgetPoint) const;

    int clientWidth() const override;
    int clientHeight() const override;
    void setGeometry(int x, int y, int width, int height, bool repaint) override;
    void surfaceChanged(const KitSurface& surface, const KitRect& rect) override;
    void invalidate() override { update(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    SurfaceSource surfaceSource;
    bool engineSized = false;
};
