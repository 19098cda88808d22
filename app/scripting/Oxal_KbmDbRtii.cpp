#include "Oxal_KbmDbRtii.h"

#include "Oxal_KbmDbParts.h"

#include <Oxal_Script.h>
#include <Oxal_ScriptObjects.h>

void TOxalKbmDb_Functions::declare(TOxalScript &script) const
{
    const std::shared_ptr<TOxalScriptObjects> objects = TOxalScriptObjects::of(script);
    script.addType(QStringLiteral("TOxalArrayOfString = array of string"));
    OxalKbmDb::declareQuery(script, objects);
    OxalKbmDb::declareDataModule(script, objects);
    OxalKbmDb::declareRecSet(script);
}
