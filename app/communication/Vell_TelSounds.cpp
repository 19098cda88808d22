/*
 * Sends sound requests through one replaceable hook, whose default plays the named wave file or
 * beeps when none is named.
 */
#include "Vell_TelSounds.h"

#include <QApplication>
#include <QSoundEffect>
#include <QUrl>

namespace {

bool soundless()
{
    return QGuiApplication::platformName() == QLatin1String("offscreen");
}

// The effect frees itself once it has played.
void playWave(const QString &file)
{
    auto *effect = new QSoundEffect(qApp);
    QObject::connect(effect, &QSoundEffect::playingChanged, effect, [effect] {
        // The signal also comes when playing starts, so only the stop may free the effect.
        if (!effect->isPlaying())
            effect->deleteLater();
    });
    QObject::connect(effect, &QSoundEffect::statusChanged, effect, [effect] {
        if (effect->status() == QSoundEffect::Error)
            effect->deleteLater();
    });
    effect->setSource(QUrl::fromLocalFile(file));
    effect->play();
}

void platformSound(const TVell_TelSound &sound)
{
    if (soundless())
        return;
    if (sound.WaveFile.isEmpty())
        QApplication::beep();
    else
        playWave(sound.WaveFile);
}

} // namespace

TVell_TelSoundHook &Vell_TelSoundHook()
{
    static TVell_TelSoundHook hook = platformSound;
    return hook;
}

void Vell_TelSound(const TVell_TelSound &sound)
{
    // An empty hook is skipped, because calling an empty std::function throws
    // std::bad_function_call.
    if (const TVell_TelSoundHook &hook = Vell_TelSoundHook())
        hook(sound);
}
