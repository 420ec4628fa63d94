/*
 * Turns a pipe-form filter into Qt name filters. It walks the description and pattern pairs,
 * cleans and deduplicates each pattern list, and rebuilds each description around the translated
 * patterns.
 */
#include "app/ui/UiFileFilter.h"

#include <QRegularExpression>

namespace {

const QString everyFilePattern = QStringLiteral("*");
const QString windowsEveryFilePattern = QStringLiteral("*.*");

} // namespace

QStringList UiFileFilter::toQtFilters(const QString& pipeFilter) {
    // Text without '|' is one filter as it stands; empty text gives no filters.
    if (!pipeFilter.contains(QLatin1Char('|')))
        return pipeFilter.isEmpty() ? QStringList() : QStringList{pipeFilter};

    const QStringList parts = pipeFilter.split(QLatin1Char('|'));
    QStringList filters;
    // The i + 1 bound drops a trailing unpaired piece. "A (*.x)|*.x||" splits into "A (*.x)",
    // "*.x", "" and "", so one pair is made and the empty description stops the loop.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString description = parts[i].trimmed();
        if (description.isEmpty())
            break; // the "||" that ends the list
        QStringList patterns = patternsOf(parts[i + 1]);
        // A pair whose pattern part is blank matches every file.
        if (patterns.isEmpty())
            patterns << everyFilePattern;
        // "KV Map File (*.*)" with "*.*;" becomes "KV Map File (*)".
        filters << descriptionWithoutPatterns(description) + QStringLiteral(" (") +
                       patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
    }
    return filters;
}

QStringList UiFileFilter::patternsOf(const QString& patternText) {
    QStringList patterns;
    for (const QString& piece : patternText.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString pattern = piece.trimmed();
        if (pattern.isEmpty())
            continue;
        const QString translated = pattern == windowsEveryFilePattern ? everyFilePattern : pattern;
        // Duplicates are dropped after translation, so "*.*;*" yields a single "*".
        if (!patterns.contains(translated))
            patterns << translated;
    }
    return patterns;
}

QString UiFileFilter::descriptionWithoutPatterns(const QString& description) {
    // Qt reads the patterns from the last parenthesised part, so the description's own
    // pattern text is replaced by the translated patterns.
    static const QRegularExpression trailingPatterns(QStringLiteral("\\s*\\([^()]*\\)\\s*$"));
    QString bare = description;
    bare.remove(trailingPatterns);
    // When the description was only a parenthesised part, stripping would leave it empty, so the
    // original is kept.
    return bare.isEmpty() ? description : bare;
}
