// The script compiler: a stored script's source, which users write and
// offices exchange, compiled against a host's declarations as a script
// window compiles it. Compiling only: a script that compiles may loop for
// ever by right.

#include "Tavrion_FuzzSupport.h"

#include <Oxal_Script.h>

#include <QCoreApplication>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    Tavrion_FuzzStartApplication<QCoreApplication>(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    TOxalScript script;
    script.addVariable(QStringLiteral("RT_Continue"), QStringLiteral("Boolean"), true);
    script.addType(QStringLiteral("TLocateOption = (loCaseInsensitive, loPartialKey)"));
    script.addType(QStringLiteral("TLocateOptions = set of TLocateOption"));
    script.addFunction(QStringLiteral("function Get_UserName(id: integer): string;"),
                       [](TOxalScriptCall &) { return TOxalScriptValue(QStringLiteral("Άννα")); });
    script.setSource(QString::fromUtf8(Tavrion_FuzzBytes(data, size)));
    script.compile();
    return 0;
}
