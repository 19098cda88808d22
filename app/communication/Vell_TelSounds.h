#pragma once

#include <QString>

#include <functional>

// What the telephony client asks to sound: a beep pattern (0 an answered
// call, 2 a failed one) or, with a file name, a wave file.
struct TVell_TelSound {
    static constexpr int AnswerBeep = 0;
    static constexpr int ErrorBeep = 2;
    int BeepPattern = AnswerBeep;
    QString WaveFile;
};

using TVell_TelSoundHook = std::function<void(const TVell_TelSound &sound)>;

// The sound routine every request goes through; by default the platform's
// beep and wave player, silent on the offscreen platform. Tests replace it.
TVell_TelSoundHook &Vell_TelSoundHook();
void Vell_TelSound(const TVell_TelSound &sound);
