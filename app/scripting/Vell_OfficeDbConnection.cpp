/*
 * Registers a script class on top of TOxalDbConnection whose DbPassword getter answers without
 * looking at the connection, while its setter passes the script's text on to the real object.
 */
#include "Vell_OfficeDbConnection.h"

#include <Oxal_Script.h>
#include <Oxal_ScriptData.h>
#include <Oxal_ScriptHost.h>
#include <Oxal_ScriptObjects.h>

using namespace Qt::StringLiterals;

void TOfficeDbConnection::Declare(TOxalScript &script)
{
    script.addClass(u"TOfficeDbConnection"_s, u"TOxalDbConnection"_s)
        .addProperty(
            u"property DbPassword: string"_s, [](TOxalScriptCall &) { return TOxalScriptValue(QString()); },
            [](TOxalScriptCall &call) {
                TOfficeDbConnection &connection = *OxalScriptObjects::target<TOfficeDbConnection>(call);
                const QString password = call.arg(0).toString();
                OxalScriptData::run([&] { connection.setDbPassword(password); });
                return TOxalScriptValue();
            });
    // The mapping goes by Qt meta object, so the class needs its own Q_OBJECT to be told from its
    // base.
    TOxalScriptObjects::of(script)->mapClass(&staticMetaObject, u"TOfficeDbConnection"_s);
}
