#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QFile>
#include <QtCore/QList>
#include <QtCore/QString>

#include <utility>

#include <zip.h>

// Workbooks as tests make them: libxlsxwriter writes no 1904 setting and no
// shared formulas, so the test puts them into the parts of the file it
// wrote (tests that include this link libzip).
namespace TavrionWorkbookFiles {

// Each text of `replacements` replaced in the part, in order; false when the
// part is missing or a text is not there.
inline bool replaceInPart(const QString &file, const char *partName,
                          const QList<std::pair<QByteArray, QByteArray>> &replacements)
{
    int code = 0;
    zip_t *archive = zip_open(QFile::encodeName(file).constData(), 0, &code);
    if (!archive)
        return false;
    zip_stat_t stat;
    zip_stat_init(&stat);
    zip_file_t *entry = zip_stat(archive, partName, 0, &stat) == 0 ? zip_fopen(archive, partName, 0) : nullptr;
    if (!entry) {
        zip_discard(archive);
        return false;
    }
    QByteArray part(qsizetype(stat.size), '\0');
    bool read = zip_fread(entry, part.data(), stat.size) == zip_int64_t(stat.size);
    zip_fclose(entry);
    for (const auto &[from, to] : replacements) {
        read = read && part.contains(from);
        part.replace(from, to);
    }
    // The archive reads the buffer when it closes.
    zip_source_t *source = zip_source_buffer(archive, part.constData(), zip_uint64_t(part.size()), 0);
    const bool replaced = read && source && zip_file_add(archive, partName, source, ZIP_FL_OVERWRITE) >= 0;
    return zip_close(archive) == 0 && replaced;
}

inline bool setDate1904(const QString &file)
{
    return replaceInPart(file, "xl/workbook.xml", {{"<workbookPr", "<workbookPr date1904=\"1\""}});
}

} // namespace TavrionWorkbookFiles
