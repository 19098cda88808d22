#pragma once

// A waited request blocks the program until its reply or its time-out: no
// user input is handled meanwhile, no timer fires, no notice is drained. But
// the windows keep their picture: while the wait lasts, this shows the busy
// cursor and repaints what needs it. Only on the main thread of a program
// with windows; elsewhere it does nothing.
class TOxalServerWait
{
public:
    TOxalServerWait();
    ~TOxalServerWait();
    TOxalServerWait(const TOxalServerWait &) = delete;
    TOxalServerWait &operator=(const TOxalServerWait &) = delete;

    // Called every slice of the wait.
    void Idle();

private:
    bool m_active = false;
    bool m_cursorShown = false;
    int m_slices = 0;
};
