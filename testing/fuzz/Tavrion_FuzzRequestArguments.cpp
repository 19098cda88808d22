// The application server's request argument decoder: the arguments of a
// request, kept as their bytes, checked against every function of the
// protocol as the dispatcher checks them, and a write-back's deltas read
// where they lie, as its handler reads them.

#include "Tavrion_FuzzSupport.h"

#include <Oxal_CborWalk.h>
#include <Oxal_Frame.h>
#include <Oxal_Protocol.h>
#include <Oxal_ProtocolNames.h>
#include <Oxal_ResolveDelta.h>
#include <Oxal_WireForms.h>

#include <QCoreApplication>

namespace {

void readDeltas(const QByteArray &encodedArgs)
{
    TOxalCborHead arguments;
    TOxalCborHead array;
    if (!Oxal_ReadCborHead(encodedArgs, 0, arguments) || arguments.major != OxalCborArray || arguments.argument < 1
        || !Oxal_ReadCborHead(encodedArgs, arguments.end, array) || array.major != OxalCborArray)
        return;
    TOxalCborItems items(encodedArgs, array);
    QByteArrayView bytes;
    while (items.next(bytes)) {
        TOxalResolveDelta delta;
        if (!TOxalResolveDelta::fromBytes(bytes, delta))
            return;
    }
}

void checkAgainstEveryFunction(const TOxalRequest &request)
{
    QCborArray args;
    const bool decoded = request.decodedArgs(args);
    for (const TOxalFunctionDef &definition : Oxal_ProtocolTable()) {
        if (decoded)
            Oxal_ArgsMatch(definition, args);
        if (!Oxal_EncodedArgsMatch(definition, request.encodedArgs))
            continue;
        if (definition.function == OxalFunction::Resolve)
            readDeltas(request.encodedArgs);
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    Tavrion_FuzzStartApplication<QCoreApplication>(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    TOxalRequest request;
    request.encodedArgs = Tavrion_FuzzBytes(data, size);
    // A frame deeper than this never reaches a handler.
    if (request.encodedArgs.isEmpty() || !Oxal_CborNestingWithin(request.encodedArgs, OxalMaxCborNesting))
        return 0;
    checkAgainstEveryFunction(request);
    return 0;
}
