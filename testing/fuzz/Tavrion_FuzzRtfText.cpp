// The formatted-text RTF reader: the RTF of an internal e-mail or a message
// from another user read into a document, and written back.

#include "Tavrion_FuzzSupport.h"

#include <Ek_RichText.h>

#include <QGuiApplication>
#include <QTextDocument>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    Tavrion_FuzzStartApplication<QGuiApplication>(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QTextDocument document;
    QString error;
    if (Ek_RtfToDocument(Tavrion_FuzzBytes(data, size), document, &error)) {
        Ek_DocumentPlainText(document);
        Ek_DocumentToRtf(document);
    }
    return 0;
}
