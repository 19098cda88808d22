// The criteria files of the complex action search: the grids' stored lines
// and the options behind fixed prefixes, in the Greek Windows code page that
// the office's criteria files have always used.
#include "Vell_GetEnergAll.h"

#include <Oxal_ApplLib.h>
#include <Oxal_TextListBox.h>
#include <Oxal_TextListBoxWBtn.h>
#include <OxalCrGrid.h>
#include <OxalGlobals.h>
#include <OxalStrHlder.h>
#include <Oxal_Strings.h>

#include <QCheckBox>
#include <QFile>
#include <QFileDialog>
#include <QStringDecoder>
#include <QStringEncoder>

using namespace Qt::StringLiterals;

namespace {

// Stands before the check boxes' values and the type lines. It must be prefixLength characters
// long, like the grids' prefixes.
const QString optionsPrefix = u"EEL-"_s;
// Follows the options prefix on a type's line: type 12 is stored as "EEL-WANTED+|12".
const QString typeLinePrefix = u"WANTED+|"_s;
constexpr int prefixLength = 4;
// Reading keeps at most this many characters after the prefix.
constexpr int payloadLength = 1024;
constexpr int typeIDLength = 60;
const QString fileFilter = u"Κριτήρια Ενεργειών (*.ecr);;Όλα τα αρχεία (*.*)"_s;

// A file that cannot be opened gives no lines, and Restore_Criteria then ends with empty criteria.
// The line break at the end of a file leaves one empty last line, which has no prefix and is
// dropped there.
QStringList readGreekLines(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringDecoder greek("windows-1253");
    const QString text = greek(file.readAll());
    QStringList lines = text.split(u'\n');
    for (QString &line : lines)
        if (line.endsWith(u'\r'))
            line.chop(1);
    return lines;
}

bool writeGreekLines(const QString &fileName, const QStringList &lines)
{
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    QStringEncoder greek("windows-1253");
    QString text;
    for (const QString &line : lines)
        text += line + u"\r\n"_s;
    const QByteArray bytes = greek(text);
    // A short write counts as a failure too, not only a file that cannot be opened.
    return file.write(bytes) == bytes.size();
}

// The position is the grid's place in Grids(). Changing the order or a prefix would send the lines
// of existing files to the wrong grid or drop them.
const QStringList &gridPrefixes()
{
    static const QStringList prefixes = {u"EEE-"_s, u"CCC-"_s, u"UUU-"_s, u"AAA-"_s};
    return prefixes;
}

} // namespace

void TVell_GetEnergAllF::Store_Criteria(const QString &fileName)
{
    QStringList lines;
    const QList<TOxalCrGrid *> grids = Grids();
    for (int g = 0; g < grids.size(); ++g) {
        // The grid has to refresh its stored lines before StoredData is read.
        grids.at(g)->Store_Criteria();
        for (const QString &line : grids.at(g)->StoredData())
            lines << gridPrefixes().at(g) + line;
    }
    IniH->Clear();
    // Section is emptied here and in Restore_Criteria, so the options are written and read under
    // the same empty section.
    IniH->Section.clear();
    IniH->SHWriteInteger(u"UseEnergOn"_s, UseEnergOn->isChecked() ? 1 : 0);
    IniH->SHWriteInteger(u"SmartUseEkkrOn"_s, SmartUseEkkrOn->isChecked() ? 1 : 0);
    IniH->SHWriteInteger(u"EnLimDateOrOn"_s, EnLimDateOrOn->isChecked() ? 1 : 0);
    // The type lines are taken from EnTypes, so it is synchronised first.
    syncEnTypes();
    for (qsizetype i = 0; i < EnTypes->Count(); ++i)
        IniH->Add(typeLinePrefix + QString::number(EnTypes->Objects(i)));
    for (const QString &line : IniH->Strings())
        lines << optionsPrefix + line;
    writeGreekLines(fileName.isEmpty() ? DefSettings_FName : fileName, lines);
}

// Sorts the file's lines by prefix and ignores those with an unknown one. Each grid is then set,
// even without lines, so the criteria it held before do not remain.
void TVell_GetEnergAllF::Restore_Criteria(const QString &fileName)
{
    const QList<TOxalCrGrid *> grids = Grids();
    QList<QStringList> gridLines(grids.size());
    QStringList options;
    for (const QString &line : readGreekLines(fileName.isEmpty() ? DefSettings_FName : fileName)) {
        const QString prefix = line.left(prefixLength);
        const QString payload = line.mid(prefixLength, payloadLength);
        const int g = int(gridPrefixes().indexOf(prefix));
        if (g >= 0)
            gridLines[g] << payload;
        else if (prefix == optionsPrefix)
            options << payload;
    }
    for (int g = 0; g < grids.size(); ++g) {
        TOxalCrGrid *grid = grids.at(g);
        grid->SetStoredData(gridLines.at(g));
        grid->Restore_Criteria();
        grid->Oxal_PrepDisp_CritArr();
        grid->Get_ActCriteria();
        grid->InvalidateGrid();
    }
    // AddEnType adds to the list, so the old types must go first.
    EnListL->ListBox()->clear();
    IniH->Section.clear();
    IniH->SetStrings(options);
    // An option missing from the file reads as 0 and leaves its box unchecked.
    UseEnergOn->setChecked(IniH->SHReadInteger(u"UseEnergOn"_s, 0) == 1);
    SmartUseEkkrOn->setChecked(IniH->SHReadInteger(u"SmartUseEkkrOn"_s, 0) == 1);
    EnLimDateOrOn->setChecked(IniH->SHReadInteger(u"EnLimDateOrOn"_s, 0) == 1);
    for (const QString &line : options) {
        if (!line.startsWith(typeLinePrefix))
            continue;
        bool isNumber = false;
        // Text that is not a number, and IDs of 0 or less, are skipped, so one bad line does not
        // stop the rest.
        const int typeID = line.mid(typeLinePrefix.size(), typeIDLength).trimmed().toInt(&isNumber);
        if (isNumber && typeID > 0)
            AddEnType(typeID);
    }
    syncEnTypes();
    // Comes after the types are in, because it unchecks UseEnergOn while the list is empty.
    Display_Activated();
    if (!Vell_OpenGetEnergAll())
        Vell_SetOpenGetEnergAll(this);
}

void TVell_GetEnergAllF::DoSaveAsLExecute()
{
    const QString fileName = QFileDialog::getSaveFileName(this, u"Καταγραφή Κριτηρίων Επιλογής Ενεργειών"_s,
                                                          Appl_Info->FilesInfo->Private_Path, fileFilter);
    // A cancelled dialog gives an empty name, which Store_Criteria would take as the default file
    // and overwrite it.
    if (fileName.isEmpty())
        return;
    Store_Criteria(fileName.contains(u'.') ? fileName : fileName + u".ecr"_s);
}

void TVell_GetEnergAllF::DoLoadFromLExecute()
{
    const QString fileName = QFileDialog::getOpenFileName(this, u"Ανάκτηση Κριτηρίων Επιλογής Ενεργειών"_s,
                                                          Appl_Info->FilesInfo->Private_Path, fileFilter);
    // Here too an empty name would mean the default file, and cancelling would replace the
    // criteria on screen.
    if (!fileName.isEmpty())
        Restore_Criteria(fileName);
}
