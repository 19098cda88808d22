#pragma once

#include <Oxal_ApplLib.h>

#include <QWidget>

// While it lives the main window does not repaint: a window made meanwhile
// shows once, complete, however its making ended.
class TVell_MainRepaintPause
{
public:
    TVell_MainRepaintPause() : m_main(Appl_Info ? Appl_Info->MainForm : nullptr)
    {
        if (m_main)
            m_main->setUpdatesEnabled(false);
    }
    ~TVell_MainRepaintPause()
    {
        if (m_main)
            m_main->setUpdatesEnabled(true);
    }
    TVell_MainRepaintPause(const TVell_MainRepaintPause &) = delete;
    TVell_MainRepaintPause &operator=(const TVell_MainRepaintPause &) = delete;

private:
    QWidget *m_main;
};
