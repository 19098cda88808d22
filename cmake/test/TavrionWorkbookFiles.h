#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QFile>
#include <QtCore/QString>

#include <zip.h>

// Workbooks as tests make them: libxlsxwriter writes no 1904 setting, so
// the test sets it in the workbook part of the file it wrote (tests that
// include this link libzip).
namespace TavrionWorkbookFiles {

inline bool setDate1904(const QString &file)
{
    int code = 0;
    zip_t *archive = zip_open(QFile::encodeName(file).constData(), 0, &code);
    if (!archive)
        return false;
    zip_stat_t stat;
    zip_stat_init(&stat);
    zip_file_t *entry = zip_stat(archive, "xl/workbook.xml", 0, &stat) == 0 ? zip_fopen(archive, "xl/workbook.xml", 0) : nullptr;
    if (!entry) {
        zip_discard(archive);
        return false;
    }
    QByteArray part(qsizetype(stat.size), '\0');
    const bool read = zip_fread(entry, part.data(), stat.size) == zip_int64_t(stat.size);
    zip_fclose(entry);
    part.replace("<workbookPr", "<workbookPr date1904=\"1\"");
    // The archive reads the buffer when it closes.
    zip_source_t *source = zip_source_buffer(archive, part.constData(), zip_uint64_t(part.size()), 0);
    const bool replaced = read && source && zip_file_add(archive, "xl/workbook.xml", source, ZIP_FL_OVERWRITE) >= 0;
    return zip_close(archive) == 0 && replaced;
}

} // namespace TavrionWorkbookFiles
