#pragma once

#include <Oxal_Script.h>

#include <QString>

#include <memory>

class TOxalScriptObjects;

// The script object that every open window of one kind shares, so that its
// source is read and compiled once and not at each opening of a window. The
// cache of the globals form reads the source and marks it for rereading; the
// windows compile it.
struct TVell_FormScript
{
    enum State { MustReread = -1, Loaded = 0, Compiled = 1 };

    TOxalScript Script;
    int Tag = MustReread;
    // The program objects the compiled script reaches, kept for as long as
    // its declarations last (after the script, so that it goes first).
    std::shared_ptr<TOxalScriptObjects> Objects;
};

// The engine's dialect of a stored SCRIPT_LANG (1 Pascal, 2 Basic, 3 C++,
// 4 JScript); empty for any other value, which leaves a script's dialect as it was.
QString Vell_ScriptDialect(int scriptLang);
