#pragma once

#include <Oxal_ApplLib.h>

#include <QWidget>

// The main window repaints once, when the new window is complete.
class TMainWindowPaintPause
{
public:
    TMainWindowPaintPause() : m_main(Appl_Info ? Appl_Info->MainForm : nullptr)
    {
        if (m_main)
            m_main->setUpdatesEnabled(false);
    }
    ~TMainWindowPaintPause()
    {
        if (m_main)
            m_main->setUpdatesEnabled(true);
    }
    TMainWindowPaintPause(const TMainWindowPaintPause &) = delete;
    TMainWindowPaintPause &operator=(const TMainWindowPaintPause &) = delete;

private:
    QWidget *m_main;
};
