#pragma once

#include <QGuiApplication>

// The hour-glass for as long as the object lives, put back however the work
// ends (a request that fails throws through it).
class TOxalWaitCursor
{
public:
    TOxalWaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~TOxalWaitCursor() { QGuiApplication::restoreOverrideCursor(); }
    TOxalWaitCursor(const TOxalWaitCursor &) = delete;
    TOxalWaitCursor &operator=(const TOxalWaitCursor &) = delete;
};
