/*
 * Saves a dataset to a CBOR file and loads it back. Storing turns the table into an image and
 * wraps it in a map with a format name and a version. Restoring goes the other way and checks the
 * parse, the format, the version, the image and the field types before the table is touched.
 * Failures found on either way end in memTableFileFail, which throws with the file name in front
 * of the reason.
 */
#include "Oxal_MemTableFile.h"

#include <Oxal_DataSet.h>
#include <Oxal_DataSetImage.h>
#include <Oxal_TableImage.h>

#include <QCborMap>
#include <QCborValue>
#include <QFile>
#include <QSaveFile>

namespace {

// These texts and the version are written into the files. A changed format text or version makes
// restoring refuse the files stored before.
const QString memTableFileFormat = QStringLiteral("Tavrion memory table");
constexpr int memTableFileVersion = 1;

const QString memTableFileFormatKey = QStringLiteral("format");
const QString memTableFileVersionKey = QStringLiteral("version");
const QString memTableFileTableKey = QStringLiteral("table");

[[noreturn]] void memTableFileFail(const QString &fileName, const QString &why)
{
    // Both texts go into one arg call, so a "%2" within a file name is not taken for a
    // placeholder.
    throw EOxalMemTableFile(QStringLiteral("%1: %2").arg(fileName, why));
}

TOxalTableImage memTableFileImage(const QCborMap &map, const QString &fileName)
{
    // A missing format entry reads as an empty text and is refused here as well.
    if (map.value(memTableFileFormatKey).toString() != memTableFileFormat)
        memTableFileFail(fileName, QStringLiteral("not a memory-table file"));
    // The default of -1 makes a missing or non-integer version fail the comparison with 1.
    if (map.value(memTableFileVersionKey).toInteger(-1) != memTableFileVersion)
        memTableFileFail(fileName, QStringLiteral("a memory-table file of an unknown version"));
    TOxalTableImage image;
    QString error;
    if (!Oxal_TableImageFromCbor(map.value(memTableFileTableKey), image, &error))
        memTableFileFail(fileName, error);
    // Only tests that each type is known; the converted value is not used. Doing it here refuses
    // an unknown type before loading begins.
    for (const TOxalImageField &field : image.fields) {
        TOxalFieldType type;
        if (!Oxal_FieldTypeFromImage(field.type, type))
            memTableFileFail(fileName, QStringLiteral("unknown field type '%1'").arg(field.type));
    }
    return image;
}

} // namespace

void Oxal_StoreMemTableFile(const TOxalDataSet &table, const QString &fileName)
{
    QCborMap map;
    map.insert(memTableFileFormatKey, memTableFileFormat);
    map.insert(memTableFileVersionKey, memTableFileVersion);
    map.insert(memTableFileTableKey, Oxal_TableImageToCbor(Oxal_DataSetToImage(table)));
    const QByteArray bytes = map.toCborValue().toCbor();
    QSaveFile file(fileName);
    // A small write only fills the buffer, and a commit whose flush failed
    // half-way still renamed the cut file over the whole one: flushed
    // first, the failure drops the new file and keeps the old.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.flush() || !file.commit())
        memTableFileFail(fileName, file.errorString());
}

void Oxal_RestoreMemTableFile(TOxalDataSet &table, const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        memTableFileFail(fileName, file.errorString());
    QCborParserError parseError;
    const QCborValue value = QCborValue::fromCbor(file.readAll(), &parseError);
    // An empty or cut file gives a parse error, while the map test refuses valid CBOR of another
    // shape, such as an array.
    if (parseError.error != QCborError::NoError || !value.isMap())
        memTableFileFail(fileName, QStringLiteral("not a memory-table file"));
    const TOxalTableImage image = memTableFileImage(value.toMap(), fileName);
    QString error;
    if (!Oxal_LoadDataSetFromImage(table, image, &error))
        memTableFileFail(fileName, error);
}
