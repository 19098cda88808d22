/*
 * Opens what a script names, trying it as an address, then as a program, then as a local path.
 * Programs run through a replaceable starter held in one static, and the other two go to the
 * desktop opener. Parameters matter only to programs.
 */
#include "Oxal_ScriptShell.h"

#include <Oxal_LinkOpener.h>

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QUrl>

namespace {
namespace scriptShell {

bool startDetached(const QString &program, const QStringList &arguments)
{
    return QProcess::startDetached(program, arguments);
}

TOxalProgramStarter &installedStarter()
{
    static TOxalProgramStarter starter = startDetached;
    return starter;
}

bool isAddress(const QString &target)
{
    // The plus asks for a second character before the colon, so "C:/x" is a path while "ab:" is an
    // address.
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]+:"));
    return scheme.match(target).hasMatch();
}

// The program to start for the target, or empty when it is no program.
QString programOf(const QString &target)
{
    const QFileInfo file(target);
    // An existing file that is not executable gives an empty result and is opened as a document.
    if (file.isFile())
        return file.isExecutable() ? file.absoluteFilePath() : QString();
    if (file.exists() || target.contains(QLatin1Char('/')))
        return QString();
    return QStandardPaths::findExecutable(target);
}

} // namespace scriptShell
} // namespace

TOxalProgramStarter Oxal_SetProgramStarter(TOxalProgramStarter starter)
{
    // After the move the static is unspecified, so both branches assign it.
    TOxalProgramStarter previous = std::move(scriptShell::installedStarter());
    if (starter)
        scriptShell::installedStarter() = std::move(starter);
    else
        scriptShell::installedStarter() = scriptShell::startDetached;
    return previous;
}

void Oxal_ScriptShellOpen(const QString &target, const QString &params)
{
    const QString trimmed = target.trimmed();
    if (trimmed.isEmpty())
        return;
    if (scriptShell::isAddress(trimmed)) {
        Oxal_OpenLink(QUrl(trimmed));
        return;
    }
    const QString program = scriptShell::programOf(trimmed);
    if (!program.isEmpty()) {
        scriptShell::installedStarter()(program, QProcess::splitCommand(params));
        return;
    }
    Oxal_OpenLocalFile(QDir::cleanPath(QFileInfo(trimmed).absoluteFilePath()));
}
