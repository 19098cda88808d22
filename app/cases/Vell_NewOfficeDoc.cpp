/*
 * Makes the file of a new Word or Excel document and opens it. An Excel workbook without a
 * template is written directly when its name ends in xls or xlsx; everything else is converted by
 * LibreOffice from a template or from a small empty source made here. officeDocConvert reports its
 * outcome in TOfficeDocRun, and officeDocFromSource turns that into a message or an opened file.
 * The version taken from the settings decides beforehand whether a document is made at all,
 * although LibreOffice does the converting. Both creators return the full path, or an empty text
 * when no document was made.
 */
#include "Vell_NewOfficeDoc.h"

#include <Oxal_GridExportSheet.h>
#include <Oxal_GridWriters.h>
#include <Oxal_LinkOpener.h>
#include <Oxal_MessageHook.h>
#include <Vell_ApplInfo.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>

using namespace Qt::StringLiterals;

namespace {

// Two minutes, in milliseconds; a conversion still running after that is killed.
constexpr int OfficeDocConvertWaitMs = 120000;
const QString OfficeDocNoWord = u"Δεν βρέθηκε το MSWord!"_s;
const QString OfficeDocNoExcel = u"Δεν βρέθηκε το MSExcel!"_s;
const QString OfficeDocExcel95 =
    u"Το Excel του MS Office 95 δεν υποστηρίζεται\rόσον αφορά την αυτόματη δημιουργία εγγράφων!"_s;

int officeDocVersion()
{
    // Without application info the version counts as 9, which both creators accept.
    return Vell_ApplInfo ? Vell_ApplInfo->ZephFilesInfo->Offversion : 9;
}

QString officeDocFullPath(const QString &folder, const QString &fileName)
{
    return QDir(folder).filePath(fileName);
}

// One profile for the run's conversions, so that only the first pays for
// making it; it goes with the program.
QString officeDocProfile()
{
    static QTemporaryDir profile;
    // LibreOffice expects its UserInstallation setting as a file URL, not as a plain path.
    return QUrl::fromLocalFile(profile.filePath(u"profile"_s)).toString();
}

QString officeDocProgramPath()
{
    const QString &program = Vell_NewDocOfficeProgram();
    // An absolute path is taken as it is; a bare name such as "soffice" is searched for in the
    // PATH, and the result is empty when it is not found.
    return QFileInfo(program).isAbsolute() ? program : QStandardPaths::findExecutable(program);
}

// Three outcomes: missing when the program was not found or did not start, an error text when it
// ran without leaving the target file, and success when neither is set.
struct TOfficeDocRun {
    bool missing = false;
    QString error;
};

// LibreOffice converts the source into the target's kind, in a folder of its
// own, and the result is copied to the target, which is never overwritten.
TOfficeDocRun officeDocConvert(const QString &source, const QString &target)
{
    TOfficeDocRun run;
    const QString program = officeDocProgramPath();
    if (program.isEmpty() || !QFileInfo(program).isExecutable()) {
        run.missing = true;
        return run;
    }
    // The folder and its contents are deleted on return, so the result has to be copied out before
    // that.
    QTemporaryDir work;
    // The target's extension chooses the format: "Letter.DOC" asks for "doc". The same text is
    // used below to find the result.
    const QString suffix = QFileInfo(target).suffix().toLower();
    QProcess process;
    process.setWorkingDirectory(work.path());
    process.start(program, {u"-env:UserInstallation="_s + officeDocProfile(), u"--headless"_s, u"--norestore"_s,
                            u"--convert-to"_s, suffix, u"--outdir"_s, work.path(), source});
    if (!process.waitForStarted()) {
        run.missing = true;
        return run;
    }
    if (!process.waitForFinished(OfficeDocConvertWaitMs)) {
        process.kill();
        // Waits for the killed process to end before its output is read and the work folder is
        // removed.
        process.waitForFinished();
    }
    // LibreOffice names its result after the source: "Tavrion.rtf" converted to doc is
    // "Tavrion.doc", whatever the target is called.
    const QString made = QDir(work.path()).filePath(QFileInfo(source).completeBaseName() + u'.' + suffix);
    // Success is judged by the file and not by the exit code. QFile::copy fails when the target
    // exists, which is what protects an existing document.
    if (QFileInfo::exists(made) && QFile::copy(made, target))
        return run;
    run.error = QString::fromLocal8Bit(process.readAllStandardError() + process.readAllStandardOutput()).trimmed();
    // An empty error means success to the caller, so a silent failure must get a text.
    if (run.error.isEmpty())
        run.error = u"LibreOffice did not make %1"_s.arg(target);
    return run;
}

// An empty source of the kind, in the folder, for a document without a template.
QString officeDocBlankWord(const QTemporaryDir &folder)
{
    // The file lives as long as the caller's temporary folder, which therefore has to outlast the
    // conversion. The QFile closes on return, so the text is on disk before LibreOffice reads it.
    const QString path = folder.filePath(u"Tavrion.rtf"_s);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write("{\\rtf1\\ansi\\deff0 {\\fonttbl {\\f0 Times New Roman;}}\\f0\\fs24 \\par}");
    return path;
}

bool officeDocWriteWorkbook(const QString &path, QString &error)
{
    const TOxalGridExportSheet empty;
    // The writer follows the extension: xls in any letter case gets the older format, every other
    // name gets xlsx.
    return QFileInfo(path).suffix().compare(u"xls"_s, Qt::CaseInsensitive) == 0
        ? Oxal_WriteGridXls(empty, path, error)
        : Oxal_WriteGridXlsx(empty, path, error);
}

bool officeDocIsWorkbookFile(const QString &fileName)
{
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    return suffix == u"xls"_s || suffix == u"xlsx"_s;
}

QString officeDocOpened(const QString &path)
{
    Oxal_OpenLocalFile(path);
    return path;
}

// missingAsInfo changes just the form of the message for a missing program; the result is empty
// either way.
QString officeDocFromSource(const QString &source, const QString &target, const QString &missingText,
                            bool missingAsInfo)
{
    const TOfficeDocRun run = officeDocConvert(source, target);
    if (run.missing) {
        if (missingAsInfo)
            OxalInfoMessage(missingText);
        else
            OxalMessageDlg(missingText, mkNoIcon, {Oxal_MsgOKCaption()}, 1);
        return {};
    }
    if (!run.error.isEmpty()) {
        OxalInfoMessage(run.error);
        return {};
    }
    return officeDocOpened(target);
}

} // namespace

// Returns a reference to the one stored name, so assigning to it changes the program for later
// conversions.
QString &Vell_NewDocOfficeProgram()
{
    static QString program = u"soffice"_s;
    return program;
}

QString Vell_CreateWordDoc(const QString &Folder, const QString &Template, const QString &FileName)
{
    const int version = officeDocVersion();
    // Versions outside 7 to 10 give an empty result without a message.
    if (version < 7 || version > 10)
        return {};
    const QString target = officeDocFullPath(Folder, FileName);
    // Declared here and not inside officeDocBlankWord, so that the empty source still exists while
    // it is converted.
    QTemporaryDir blank;
    const QString source = Template.isEmpty() ? officeDocBlankWord(blank) : Template;
    return officeDocFromSource(source, target, OfficeDocNoWord, false);
}

QString Vell_CreateExcelDoc(const QString &Folder, const QString &Template, const QString &FileName)
{
    const int version = officeDocVersion();
    // Version 7 is tested first because it has a message of its own; the other versions outside 8
    // to 13 end silently below.
    if (version == 7) {
        OxalMessageDlg(OfficeDocExcel95, mkInformation, {Oxal_MsgCancelCaption()}, 1);
        return {};
    }
    if (version < 8 || version > 13)
        return {};
    const QString target = officeDocFullPath(Folder, FileName);
    QString error;
    // The direct way needs no LibreOffice, so a plain workbook can be made even where that is not
    // installed.
    if (Template.isEmpty() && officeDocIsWorkbookFile(target)) {
        if (officeDocWriteWorkbook(target, error))
            return officeDocOpened(target);
        OxalInfoMessage(error);
        return {};
    }
    QTemporaryDir blank;
    QString source = Template;
    // Without a template this point is reached when the target has some other extension, such as
    // "list.ods"; an empty xlsx is then written as the source to convert.
    if (source.isEmpty()) {
        source = blank.filePath(u"Tavrion.xlsx"_s);
        if (!officeDocWriteWorkbook(source, error)) {
            OxalInfoMessage(error);
            return {};
        }
    }
    return officeDocFromSource(source, target, OfficeDocNoExcel, true);
}
