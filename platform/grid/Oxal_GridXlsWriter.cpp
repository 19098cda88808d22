/*
 * Writes grid sheets as an Excel 97-2003 file by placing a BIFF8 stream in an OLE container with
 * libgsf. The stream is built completely before the file is opened, so a failure there never
 * touches the disk. Errors pass up through the error argument, the earliest one being kept.
 */
#include "Oxal_GridWriters.h"

#include <QFile>

#include <mutex>

// Glib's headers name a member "signals", which Qt defines as a keyword.
#pragma push_macro("signals")
#undef signals
#include <gsf/gsf-outfile-msole.h>
#include <gsf/gsf-outfile.h>
#include <gsf/gsf-output-stdio.h>
#include <gsf/gsf-utils.h>
#pragma pop_macro("signals")

namespace {

// Excel reads the Workbook stream from the container's big blocks only, so
// a small workbook is padded to the smallest size kept there.
constexpr qsizetype xlsMinStreamSize = 4096;

// The message belongs to the output and is copied here, so this must be called before the output
// is released.
QString xlsOutputError(GsfOutput *output)
{
    const GError *failure = output ? gsf_output_error(output) : nullptr;
    return failure ? QString::fromUtf8(failure->message) : QStringLiteral("The workbook could not be written");
}

bool xlsWriteContainer(GsfOutput *sink, const QByteArray &stream, QString &error)
{
    GsfOutfile *container = gsf_outfile_msole_new(sink);
    GsfOutput *workbook = gsf_outfile_new_child(container, "Workbook", FALSE);
    bool written = gsf_output_write(workbook, gsize(stream.size()), reinterpret_cast<const guint8 *>(stream.constData()));
    // The close stands first in the expression so that it runs even after a failed write. The
    // child is closed before its container, which then completes the file's structure.
    written = gsf_output_close(workbook) && written;
    if (!written)
        error = xlsOutputError(workbook);
    const bool closed = gsf_output_close(GSF_OUTPUT(container));
    // A container error is reported only if the stream itself went through, so it does not replace
    // the first message.
    if (written && !closed)
        error = xlsOutputError(GSF_OUTPUT(container));
    g_object_unref(workbook);
    g_object_unref(container);
    return written && closed;
}

} // namespace

bool Oxal_WriteGridXls(const TOxalGridExportSheet &sheet, const QString &fileName, QString &error)
{
    return Oxal_WriteGridXlsBook({{QStringLiteral("Sheet1"), &sheet}}, fileName, error);
}

bool Oxal_WriteGridXlsBook(const QList<TOxalGridBookSheet> &sheets, const QString &fileName, QString &error)
{
    QByteArray stream;
    if (!Oxal_GridBiff8Book(sheets, stream, error))
        return false;
    // A stream of 1000 bytes gets 3096 zeros; one of 4096 or more stays as it is.
    if (stream.size() < xlsMinStreamSize)
        stream.append(QByteArray(xlsMinStreamSize - stream.size(), '\0'));
    static std::once_flag initialised;
    // libgsf is initialised once per process, even if several threads export at the same time.
    std::call_once(initialised, [] { gsf_init(); });
    GError *failure = nullptr;
    GsfOutput *sink = gsf_output_stdio_new(QFile::encodeName(fileName).constData(), &failure);
    if (!sink) {
        error = failure ? QString::fromUtf8(failure->message) : QStringLiteral("The file could not be created");
        g_clear_error(&failure);
        return false;
    }
    bool ok = xlsWriteContainer(sink, stream, error);
    // A sink already closed is not closed again. One still open is closed even after a failure,
    // but its error counts only if all went well before.
    if (!gsf_output_is_closed(sink) && !gsf_output_close(sink) && ok) {
        error = xlsOutputError(sink);
        ok = false;
    }
    g_object_unref(sink);
    return ok;
}
