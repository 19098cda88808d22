/*
 * Pushes an override cursor and pops it on destruction only if one was pushed.
 */
#include "Oxal_SqlCursor.h"

#include <QGuiApplication>

TOxalSqlCursor::TOxalSqlCursor(bool show) : m_shown(show && qGuiApp)
{
    if (m_shown)
        QGuiApplication::setOverrideCursor(Qt::BusyCursor);
}

TOxalSqlCursor::~TOxalSqlCursor()
{
    if (m_shown)
        QGuiApplication::restoreOverrideCursor();
}
