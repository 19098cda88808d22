/*
 * Takes the size from the application style at the first call; a later style change does not alter
 * it.
 */
#include "Oxal_MCCheckGlyph.h"

#include <QApplication>
#include <QStyle>

QSize Oxal_MCCheckGlyphSize()
{
    static const QSize size(QApplication::style()->pixelMetric(QStyle::PM_IndicatorWidth),
                            QApplication::style()->pixelMetric(QStyle::PM_IndicatorHeight));
    return size;
}
