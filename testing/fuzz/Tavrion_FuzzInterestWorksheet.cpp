// The interest worksheet's files: ".TO2" and the older ".TOK" read as the
// worksheet opens them, with either decimal separator.

#include "Tavrion_FuzzSupport.h"

#include <Vell_TokoiFile.h>

#include <QCoreApplication>

namespace {

// As many rows as the worksheet has lines.
constexpr int WorksheetRows = 300;

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    Tavrion_FuzzStartApplication<QCoreApplication>(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = Tavrion_FuzzBytes(data, size);
    Vell_ReadTokoiFile(bytes, false, QLatin1Char(','), WorksheetRows);
    Vell_ReadTokoiFile(bytes, false, QLatin1Char('.'), WorksheetRows);
    Vell_ReadTokoiFile(bytes, true, QLatin1Char(','), WorksheetRows);
    return 0;
}
