#pragma once

#include <QImage>
#include <QRect>
#include <QWidget>

#include <functional>

class QPainter;

// The overview dock's picture: a small picture of the whole map, scaled to fit and centred,
// with the main view's visible area drawn over it as a rectangle. Pressing or dragging the
// left button on it reports the map pixel under the pointer.
class OverviewCanvas : public QWidget {
    Q_OBJECT

public:
    static const QColor viewRectColour;
    static const QColor shadowColour;

    explicit OverviewCanvas(QWidget* parent = nullptr);

    // `picture` shows map pixels (0, 0) to `mapSize`; a null picture shows nothing.
    void setPicture(const QImage* picture, QSize mapSize);
    // The main view's visible area in map pixels.
    void setViewRect(const QRect& mapRect);
    // Written in the rectangle's corner when it fits (the main view's zoom).
    void setZoomText(const QString& text);
    const QString& zoomText() const { return shownZoom; }
    void setPointChosen(std::function<void(QPoint mapPoint)> chosen) {
        pointChosen = std::move(chosen);
    }

    // Where the picture is drawn in the widget (empty without a picture).
    QRect pictureRect() const;
    // The map pixel under a widget point, held inside the map.
    QPoint mapPointAt(QPoint widgetPoint) const;
    // The widget point showing a map pixel.
    QPoint widgetPointOf(QPoint mapPoint) const;
    // A rectangle of map pixels in widget coordinates.
    QRect widgetRectOf(const QRect& mapRect) const;
    const QRect& viewRect() const { return shownViewRect; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void choose(QPoint widgetPoint);
    void drawZoomText(QPainter& painter, const QRect& frame) const;

    const QImage* image = nullptr;
    QSize mapSize;
    QRect shownViewRect;
    QString shownZoom;
    std::function<void(QPoint)> pointChosen;
};
