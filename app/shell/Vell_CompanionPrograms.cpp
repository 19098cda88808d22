#include "Vell_CompanionPrograms.h"

#include <Oxal_ApplLib.h>

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <QUrl>

namespace {

// The program file as given, or found on the search path for a bare name.
QString companionExecutable(const QString &program)
{
    const QFileInfo file(program);
    if (file.isFile())
        return file.isExecutable() ? file.absoluteFilePath() : QString();
    return QStandardPaths::findExecutable(program);
}

} // namespace

void Vell_RunCompanionProgram(int number)
{
    if (!Appl_Info || number < 1 || number > Appl_Info->ProgramsList.size())
        return;
    const QStringList parts = Appl_Info->ProgramsList.at(number - 1).split(Vell_CompanionSeparator);
    const QString program = parts.value(1).trimmed();
    if (program.isEmpty())
        return;
    const QString executable = companionExecutable(program);
    if (executable.isEmpty()) {
        QDesktopServices::openUrl(QUrl::fromLocalFile(program));
        return;
    }
    QProcess::startDetached(executable, QProcess::splitCommand(parts.value(2)), QFileInfo(executable).absolutePath());
}

bool Vell_StartRemoteSupport(const QString &name)
{
    if (!Appl_Info)
        return false;
    const QString folder = Appl_Info->FilesInfo->Appl_Path;
    const QFileInfo program(folder + QStringLiteral("Vell_") + name);
    return program.isFile() && program.isExecutable() && QProcess::startDetached(program.absoluteFilePath(), {}, folder);
}
