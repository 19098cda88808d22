/*
 * Writes the cells of a report as a dBASE table through shapelib. All rows are encoded first,
 * because a field's width is the longest encoded text in its column and has to be known when the
 * field is added. Then the file is created, its fields are defined and the records are written.
 * The first failing step sets `error` and returns false.
 */
#include "Oxal_ReportDbfWriter.h"

#include "Oxal_ReportCells.h"
#include "Oxal_ReportFileWrite.h"

#include <QFile>
#include <QStringEncoder>

#include <algorithm>

#include <shapefil.h>

using namespace Qt::StringLiterals;

namespace {

constexpr int dbfMaxCharacters = 254;
// dBASE's language driver of Windows Greek, which readers decode the texts by.
constexpr const char *greekWindowsDriver = "LDID/203";

QList<QByteArray> encodedRow(const QStringList &texts, int columns)
{
    QStringEncoder encoder("windows-1253", QStringEncoder::Flag::Default);
    QList<QByteArray> fields;
    // value() gives an empty text for rows shorter than the table. The limit counts bytes, which
    // in this single-byte code page are characters, so the cut splits none.
    for (int column = 0; column < columns; ++column)
        fields << QByteArray(encoder(texts.value(column))).left(dbfMaxCharacters);
    return fields;
}

// Owns the shapelib handle, so that every return from the writer closes the file. Copying is
// deleted because two owners would close the same handle twice. A null handle means the file could
// not be created.
class DbfFile
{
public:
    explicit DbfFile(const QString &fileName)
        : m_handle(DBFCreateEx(QFile::encodeName(fileName).constData(), greekWindowsDriver))
    {
    }
    ~DbfFile()
    {
        if (m_handle)
            DBFClose(m_handle);
    }
    DbfFile(const DbfFile &) = delete;
    DbfFile &operator=(const DbfFile &) = delete;

    DBFHandle handle() const { return m_handle; }

private:
    DBFHandle m_handle;
};

} // namespace

bool Oxal_WriteReportDbf(const TOxalReportCells &cells, const QString &fileName, QString &error)
{
    // A report without memos still gets one field, COL1.
    const int columns = std::max(1, cells.columnCount());
    QList<QList<QByteArray>> records;
    // Starting at 1 gives a column of empty texts a usable width.
    QList<int> widths(columns, 1);
    for (const QStringList &row : cells.rows()) {
        records << encodedRow(row, columns);
        for (int column = 0; column < columns; ++column)
            widths[column] = std::max(widths.at(column), int(records.last().at(column).size()));
    }
    DbfFile file(fileName);
    if (!file.handle()) {
        error = Oxal_ReportUnwritableFile(fileName);
        return false;
    }
    for (int column = 0; column < columns; ++column) {
        const QByteArray name = "COL" + QByteArray::number(column + 1);
        if (DBFAddField(file.handle(), name.constData(), FTString, widths.at(column), 0) < 0) {
            error = Oxal_ReportUnwritableFile(fileName);
            return false;
        }
    }
    for (int record = 0; record < records.size(); ++record) {
        for (int column = 0; column < columns; ++column) {
            const QByteArray &text = records.at(record).at(column);
            if (!DBFWriteStringAttribute(file.handle(), record, column, text.constData())) {
                error = Oxal_ReportUnwritableFile(fileName);
                return false;
            }
        }
    }
    return true;
}
