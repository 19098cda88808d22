/*
 * Fills a spreadsheet template with named data and puts the result in place of the output file.
 * The setters keep values, tables and data sets under upper-cased names, beside the name as given;
 * run() reads the template into a workbook, fill() hands it to a TOxalSheetFiller sheet by sheet,
 * and writeReplacing() saves it. The first step that fails stops the rest and leaves its reason in
 * `error`.
 */
#include "Oxal_SheetReport.h"

#include "Oxal_SheetFiller.h"
#include "Oxal_Workbook.h"

#include <Oxal_DataSet.h>
#include <Oxal_Field.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <filesystem>
#include <system_error>

using namespace Qt::StringLiterals;

namespace {
namespace sheetRun {

// The workbook written to a temporary file beside `fileName`, which then
// takes its place; nothing of a failed write is left behind.
bool writeReplacing(const TOxalWorkbook &book, const QString &fileName, QString &error)
{
    const QFileInfo target(fileName);
    // It lies in the target's own directory because a rename cannot move a file to another file
    // system. QTemporaryFile puts random characters in place of the X's.
    QTemporaryFile part(target.absoluteDir().filePath(u".~"_s + target.fileName() + u".XXXXXX"_s));
    if (!part.open()) {
        error = u"Δεν δημιουργείται το αρχείο %1: %2"_s.arg(fileName, part.errorString());
        return false;
    }
    part.close();
    if (!Oxal_WriteWorkbookXlsx(book, part.fileName(), error))
        return false;
    // QTemporaryFile creates its file for the owner alone, and the rename would carry that over to
    // the finished workbook.
    part.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    std::error_code failure;
    // This rename replaces an existing target, where QFile::rename would refuse; the error_code
    // form reports a failure without throwing.
    std::filesystem::rename(QFile::encodeName(part.fileName()).toStdString(),
                            QFile::encodeName(target.absoluteFilePath()).toStdString(), failure);
    if (failure) {
        error = u"Δεν γράφεται το αρχείο %1: %2"_s.arg(fileName, QString::fromStdString(failure.message()));
        return false;
    }
    // The earlier returns keep auto-removal on, which is what clears away a failed part.
    part.setAutoRemove(false);
    return true;
}

} // namespace sheetRun
} // namespace

bool Oxal_IsSameFile(const QString &one, const QString &other)
{
    const QFileInfo first(one);
    const QFileInfo second(other);
    // The canonical path of a missing file is empty, so two missing files would look alike; they
    // are compared by cleaned absolute path instead.
    if (first.exists() && second.exists())
        return first.canonicalFilePath() == second.canonicalFilePath();
    return QDir::cleanPath(first.absoluteFilePath()) == QDir::cleanPath(second.absoluteFilePath());
}

void TOxalSheetReport::clear()
{
    m_values.clear();
    m_tables.clear();
    m_dataSets.clear();
}

void TOxalSheetReport::setValue(const QString &name, const QVariant &value)
{
    m_values.insert(name.toUpper(), {name, value});
}

QVariant TOxalSheetReport::value(const QString &name) const
{
    return m_values.value(name.toUpper()).second;
}

void TOxalSheetReport::setTable(const QString &name, const TOxalSheetTable &table)
{
    // A name stands for a table or a data set, not both: the later setter wins.
    m_dataSets.remove(name.toUpper());
    m_tables.insert(name.toUpper(), {name, table});
}

void TOxalSheetReport::setDataSet(const QString &name, TOxalDataSet *dataSet)
{
    m_tables.remove(name.toUpper());
    m_dataSets.insert(name.toUpper(), {name, QPointer<TOxalDataSet>(dataSet)});
}

bool TOxalSheetReport::hasTable(const QString &name) const
{
    return m_tables.contains(name.toUpper()) || m_dataSets.contains(name.toUpper());
}

void TOxalSheetReport::setFunction(const QString &name, TFunction function)
{
    m_functions.insert(name.toUpper(), std::move(function));
}

QVariant TOxalSheetReport::currentValue(const QString &table, const QString &field) const
{
    if (m_running)
        return m_running->currentValue(table, field);
    const QString name = table.toUpper();
    if (const auto found = m_tables.constFind(name); found != m_tables.constEnd()) {
        // A new source stands on row 0; an unknown field gives column -1, which reads as null, as
        // does a table without rows.
        const TOxalSheetTableSource firstRow(found->name, found->table);
        return firstRow.value(firstRow.column(field));
    }
    // An unknown name and a data set destroyed since setDataSet() both give a null pointer here.
    const TOxalDataSet *dataSet = m_dataSets.value(name).dataSet;
    const TOxalField *column = dataSet && !dataSet->isEmpty() ? dataSet->findField(field) : nullptr;
    return column ? column->value() : QVariant();
}

bool TOxalSheetReport::fill(TOxalWorkbook &book, QString &error) const
{
    TOxalSheetFiller filler(*this, book);
    if (!filler.prepare(error))
        return false;
    for (TOxalWorkbookSheet &sheet : book.sheets)
        if (!filler.fillSheet(sheet, error))
            return false;
    return true;
}

bool TOxalSheetReport::run(const QString &templateFile, const QString &outputFile, QString &error) const
{
    // This must return before the removal at the end, which would otherwise delete the template
    // itself.
    if (Oxal_IsSameFile(templateFile, outputFile)) {
        error = u"Το λογιστικό φύλλο δεν γράφεται πάνω στο πρότυπό του: %1"_s.arg(templateFile);
        return false;
    }
    TOxalWorkbook book;
    if (Oxal_ReadWorkbook(templateFile, book, error) && fill(book, error)
        && sheetRun::writeReplacing(book, outputFile, error))
        return true;
    // An older workbook of that name must not pass for this run's.
    QFile::remove(outputFile);
    return false;
}
