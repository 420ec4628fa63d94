/*
 * Moves map stamps between the editor and the desktop clipboard in their text form. put stores the
 * same bytes under the stamp MIME type and as plain text. take prefers the MIME format, then
 * checks every shape the text names against the loaded shape tables.
 */
#include "app/StampClipboard.h"

#include "editor/EditorResources.h"
#include "editor/MapStampText.h"
#include "engine/shapes/MGL_ShapeTabManager.h"
#include "engine/shapes/NYM_PicTable.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

void StampClipboard::put(const MapStamp& stamp) const {
    const QByteArray text = QByteArray::fromStdString(MapStampText::write(stamp));
    auto* data = new QMimeData();
    data->setData(QString::fromLatin1(MapStampText::mimeType), text);
    // The same text also goes in as plain text, so a person can paste it elsewhere.
    data->setText(QString::fromUtf8(text));
    // The clipboard takes ownership of the QMimeData, so it is not deleted here.
    QGuiApplication::clipboard()->setMimeData(data);
}

StampClipboard::Taken StampClipboard::take() const {
    Taken taken;
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    if (data == nullptr)
        return taken;
    const QString mime = QString::fromLatin1(MapStampText::mimeType);
    std::string text;
    if (data->hasFormat(mime))
        text = data->data(mime).toStdString();
    else if (data->hasText() && MapStampText::looksLikeStamp(data->text().toStdString()))
        text = data->text().toStdString();
    else
        return taken;
    MGL_ShapeTabManager* tables = resources.shapeTables();
    const MapStampText::Reading reading = MapStampText::read(text, [tables](int tileSet,
                                                                            int shape) {
        // A shape counts as present only if its tile set's table exists, the index is below the
        // table's count, and the table returns a shape for it. With no shape tables loaded, every
        // shape is refused.
        NYM_PicTable* table = tables != nullptr ? tables->getTable(tileSet) : nullptr;
        return table != nullptr && shape < table->getCount() && table->getShape(shape) != nullptr;
    });
    if (!reading.stamp) {
        taken.refusal = QString::fromStdString(reading.error);
        return taken;
    }
    taken.stamp = reading.stamp;
    return taken;
}
