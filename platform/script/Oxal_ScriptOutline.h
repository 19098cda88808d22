#pragma once

#include <QString>

#include <functional>
#include <utility>
#include <vector>

// What a script declares, as an editor's tree shows it: the routines with
// their own declarations and nested routines, the globals and the main block.
struct TOxalScriptOutlineItem
{
    enum class Kind : quint8 { Procedure, Function, Variable, Constant, Type, MainBlock };
    Kind kind = Kind::Procedure;
    QString name;
    int line = 0; // 1-based
    std::vector<TOxalScriptOutlineItem> children;
};

struct TOxalScriptOutline
{
    std::vector<TOxalScriptOutlineItem> items;
    // The first and last line of each block an editor may fold: routines,
    // begin/case/try/record/asm ... end and comments over several lines;
    // ordered by first line, one block per first line (the outermost).
    std::vector<std::pair<int, int>> folds;
};

// Read with the interpreter's own lexer, so that comments and strings hide
// exactly what they hide from the compiler. Declarations are taken as far as
// the text is well formed; a broken text still gives what precedes the fault.
// `progress` hears (tokens read, all tokens) now and then on a long text.
TOxalScriptOutline Oxal_ScriptOutline(const QString &source,
                                      const std::function<void(int done, int total)> &progress = {});
