#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>

// What the fuzz programs share: a quiet application of the kind the reader
// needs, made once, and the input as a file for the readers that open one.

// Qt's warnings about the garbage a fuzzer feeds would bury its own report.
void Tavrion_FuzzSilenceQt();

// The application, offscreen; libFuzzer's LLVMFuzzerInitialize calls it.
// It is never destroyed: a program's application ends before its main
// thread's own variables, whose caches it clears, and at exit these go first.
template<typename Application> void Tavrion_FuzzStartApplication(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    Tavrion_FuzzSilenceQt();
    static const Application *application = new Application(*argc, *argv);
    Q_UNUSED(application);
}

// The program's own temporary folder, made on the first call.
QString Tavrion_FuzzTemporaryFolder();

// The bytes written to `name` in that folder; the path, or an empty one when
// the file cannot be written.
QString Tavrion_FuzzInputFile(const QByteArray &bytes, const QString &name);

// libFuzzer's input as bytes (a copy: the readers may keep what they read).
inline QByteArray Tavrion_FuzzBytes(const uint8_t *data, size_t size)
{
    return QByteArray(reinterpret_cast<const char *>(data), qsizetype(size));
}

// A file of the checkout, by its path below the source folder.
QString Tavrion_FuzzSourceFile(const QString &relativePath);
