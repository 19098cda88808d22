/*
 * Gives scripts functions to take file names apart, rebuild them, test for files and folders,
 * create folders and open files through the shell. The name routines are plain string functions
 * built on two positions, nameStart and extensionStart, and small adapters turn them into script
 * functions. Expanding a name also depends on the process's current folder.
 */
#include "Oxal_ApplParts.h"
#include "Oxal_ScriptShell.h"

#include <Oxal_FileLib.h>
#include <Oxal_Script.h>

#include <QDir>
#include <QFileInfo>

// File names are "/" paths: the folder part ends at the last "/", the
// extension starts at the last "." of the name part.
namespace {
namespace applFiles {

using TFileValue = TOxalScriptValue;

// Without a slash lastIndexOf gives -1, so the name starts at 0. For "/tmp/a.txt" the result is 5.
qsizetype nameStart(const QString &fileName)
{
    return fileName.lastIndexOf(QLatin1Char('/')) + 1;
}

qsizetype extensionStart(const QString &fileName)
{
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    // A dot in the folder part does not count: in "/a.b/c" the dot is at 2 and the name starts at
    // 5, so the result is the length, 6, meaning no extension. A name such as ".profile" is all
    // extension.
    return dot >= nameStart(fileName) ? dot : fileName.size();
}

QString extractFilePath(const QString &fileName)
{
    // The closing slash stays: "/tmp/a.txt" gives "/tmp/", and a bare name gives an empty string.
    return fileName.left(nameStart(fileName));
}

QString extractFileName(const QString &fileName)
{
    return fileName.mid(nameStart(fileName));
}

QString extractFileExt(const QString &fileName)
{
    // The dot is part of the result, as in ".txt"; a name without an extension gives an empty
    // string.
    return fileName.mid(extensionStart(fileName));
}

QString changeFileExt(const QString &fileName, const QString &extension)
{
    // The new extension must bring its own dot: "a.txt" with ".bak" gives "a.bak", but with "bak"
    // it gives "abak". An empty extension strips the old one.
    return fileName.left(extensionStart(fileName)) + extension;
}

QString changeFilePath(const QString &fileName, const QString &folder)
{
    return Oxal_PathCombine(folder, extractFileName(fileName));
}

QString expandFileName(const QString &fileName)
{
    // The empty case is handled first because absoluteFilePath would turn it into the current
    // folder. From "/home/u", "../x.txt" becomes "/home/x.txt"; the file need not exist.
    return fileName.isEmpty() ? QString() : QDir::cleanPath(QDir::current().absoluteFilePath(fileName));
}

using TNameRoutine = QString (*)(const QString &);
using TNamePairRoutine = QString (*)(const QString &, const QString &);

void addNameFunction(TOxalScript &script, const char *declaration, TNameRoutine routine)
{
    // The lambda keeps a copy of the function pointer, so it does not depend on this call's
    // parameters.
    script.addFunction(QLatin1String(declaration),
                       [routine](TOxalScriptCall &call) { return TFileValue(routine(call.arg(0).toString())); });
}

void addNamePairFunction(TOxalScript &script, const char *declaration, TNamePairRoutine routine)
{
    script.addFunction(QLatin1String(declaration), [routine](TOxalScriptCall &call) {
        return TFileValue(routine(call.arg(0).toString(), call.arg(1).toString()));
    });
}

void declareChecks(TOxalScript &script)
{
    script.addFunction(QStringLiteral("function DirectoryExists(AFN: string): Boolean"),
                       [](TOxalScriptCall &call) { return TFileValue(DirectoryExists(call.arg(0).toString())); });
    // A folder gives False here, even though it exists.
    script.addFunction(QStringLiteral("function FileExists(AFN: string): Boolean"),
                       [](TOxalScriptCall &call) { return TFileValue(QFileInfo(call.arg(0).toString()).isFile()); });
    script.addFunction(QStringLiteral("function ForceDirectories(AFN: string): Boolean"), [](TOxalScriptCall &call) {
        const QString folder = call.arg(0).toString().trimmed();
        // A blank name fails before mkpath is reached. Otherwise missing parent folders are
        // created too, and a folder that already exists counts as success.
        return TFileValue(!folder.isEmpty() && QDir().mkpath(folder));
    });
}

void declareOpeners(TOxalScript &script)
{
    script.addFunction(QStringLiteral("procedure RT_ShellOpen(AFN: string)"), [](TOxalScriptCall &call) {
        const QString fileName = call.arg(0).toString();
        // A name that is not an existing file is passed over silently, and the script gets no
        // result to test.
        if (QFileInfo(fileName).isFile())
            Oxal_ScriptShellOpen(fileName, QString());
        return TFileValue();
    });
    script.addFunction(QStringLiteral("procedure RT_SHELLEXECUTE(AFN: string; Params: string = '')"),
                       [](TOxalScriptCall &call) {
                           // Params may be omitted, so the count is checked before the argument is
                           // read.
                           const QString params = call.count() > 1 ? call.arg(1).toString() : QString();
                           Oxal_ScriptShellOpen(call.arg(0).toString(), params.trimmed());
                           return TFileValue();
                       });
}

void declareNames(TOxalScript &script)
{
    addNameFunction(script, "function ExtractFilePath(AFullFName: string): string", extractFilePath);
    // The script's argument order must match the C++ routine's, since the adapter passes arguments
    // by position.
    addNamePairFunction(script, "function ChangeFilePath(AFileName, APath: string): string", changeFilePath);
    addNameFunction(script, "function ExtractFileName(AFileName: string): string", extractFileName);
    addNameFunction(script, "function ExtractFileExt(AFileName: string): string", extractFileExt);
    addNamePairFunction(script, "function ChangeFileExt(AFileName, AExt: string): string", changeFileExt);
    addNameFunction(script, "function ExpandFileName(FileName: string): string", expandFileName);
    // No network drives here: the full path is already the one to use.
    addNameFunction(script, "function ExpandUNCFileName(FileName: string): string", expandFileName);
}

} // namespace applFiles
} // namespace

void OxalAppl::declareFileFunctions(TOxalScript &script)
{
    applFiles::declareChecks(script);
    applFiles::declareOpeners(script);
    applFiles::declareNames(script);
}
