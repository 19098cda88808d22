/*
 * Prints a file by handing it to an outside program chosen by the file's suffix. Vell_PrintFile
 * first turns down what is not a plain file or is a program, then compares the suffix with two
 * lists and builds the matching argument list. printRun starts the program and blocks the caller
 * until it has ended or its time is up.
 */
#include "Vell_PrintFile.h"

#include "Vell_DesktopOpener.h"

#include <QFileInfo>
#include <QProcess>
#include <QStringList>

using namespace Qt::StringLiterals;

namespace {

// Two minutes in milliseconds, for the running time only; the start has Qt's own shorter limit.
constexpr int printWaitMs = 120000;

bool printBySuffix(const QString &suffix, const QStringList &suffixes)
{
    // Only the suffix is lowered, so the lists must hold lower-case entries: "PDF" matches "pdf".
    return suffixes.contains(suffix.toLower());
}

const QStringList &printLpSuffixes()
{
    static const QStringList suffixes{u"pdf"_s, u"ps"_s,  u"txt"_s, u"png"_s, u"jpg"_s,
                                      u"jpeg"_s, u"gif"_s, u"tif"_s, u"tiff"_s, u"bmp"_s};
    return suffixes;
}

const QStringList &printOfficeSuffixes()
{
    static const QStringList suffixes{u"doc"_s, u"docx"_s, u"rtf"_s, u"odt"_s, u"xls"_s, u"xlsx"_s, u"ods"_s};
    return suffixes;
}

bool printRun(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForStarted() || !process.waitForFinished(printWaitMs)) {
        process.kill();
        // kill() does not wait, so this second wait lets the process end before the QProcess is
        // destroyed.
        process.waitForFinished();
        return false;
    }
    // The exit code means something only after a normal exit, hence both tests.
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

} // namespace

bool Vell_PrintFile(const QString &FileName, const QString &Printer, const TVell_PrintPrograms &Programs)
{
    const QFileInfo file(FileName);
    if (!file.isFile() || Vell_IsProgramFile(FileName))
        return false;
    const QString path = file.absoluteFilePath();
    if (printBySuffix(file.suffix(), printLpSuffixes())) {
        QStringList arguments;
        if (!Printer.isEmpty())
            arguments << u"-d"_s << Printer;
        return printRun(Programs.Lp, arguments << u"--"_s << path);
    }
    if (printBySuffix(file.suffix(), printOfficeSuffixes())) {
        QStringList arguments{u"--headless"_s};
        // The printer's name must directly follow --pt, and the file comes last: --headless --pt
        // Laser /tmp/a.odt.
        if (Printer.isEmpty())
            arguments << u"-p"_s;
        else
            arguments << u"--pt"_s << Printer;
        return printRun(Programs.Office, arguments << path);
    }
    return false;
}
