#pragma once

#include <QByteArray>
#include <QString>

// A script file's text and how its bytes hold it, so that saving writes it
// back the same way: UTF-8, or for an older office's script the Greek
// single-byte code page (Windows-1253); lines ended by CR LF or by LF.
struct TScriptFileText
{
    QString text; // lines ended by LF, as the editor holds them
    bool greekCodePage = false;
    bool crLf = false;
};

// The whole file, read and decoded before anything shows it: bytes that are
// not valid UTF-8 are read as Windows-1253. False, with the reason in
// `error`, when the file cannot be read.
bool Vell_ReadScriptFile(const QString &name, TScriptFileText &read, QString *error);

// The bytes that save `text` as `how` was read; in UTF-8 when the code page
// cannot hold every character of it, so that nothing is lost.
QByteArray Vell_ScriptFileBytes(const QString &text, const TScriptFileText &how);
