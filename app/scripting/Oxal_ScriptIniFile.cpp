#include "Oxal_ScriptIniFile.h"

#include <Oxal_Script.h>
#include <Oxal_ScriptHost.h>
#include <Oxal_ScriptObjects.h>

TOxalScriptIniFile::TOxalScriptIniFile(const QString &fileName) : m_file(fileName)
{
}

void Oxal_DeclareIniFileClass(TOxalScript &script)
{
    const std::shared_ptr<TOxalScriptObjects> objects = TOxalScriptObjects::of(script);
    objects->mapClass(&TOxalScriptIniFile::staticMetaObject, QStringLiteral("TOxalIniFile"));
    script.addClass(QStringLiteral("EIniFileException"), QStringLiteral("Exception"));
    script.addClass(QStringLiteral("TCustomIniFile"));
    script.addClass(QStringLiteral("TIniFile"), QStringLiteral("TCustomIniFile"));
    TOxalScriptClass &cls = script.addClass(QStringLiteral("TOxalIniFile"), QStringLiteral("TIniFile"));
    cls.addMethod(QStringLiteral("constructor Create(AFileName: string)"), [objects](TOxalScriptCall &call) {
           return objects->adopt(new TOxalScriptIniFile(call.arg(0).toString()), true);
       })
        .addMethod(QStringLiteral("procedure Free"), [objects](TOxalScriptCall &call) {
            OxalScriptObjects::target<TOxalScriptIniFile>(call);
            objects->free(OxalScriptObjects::guardOf(call), OxalScriptObjects::memberName(call));
            return TOxalScriptValue();
        });
}
