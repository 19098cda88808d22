#pragma once

#include <Oxal_ScriptHost.h>
#include <Oxal_ScriptValue.h>

#include <QString>

// The declaration scripts of documents are given for the memo lookup.
inline const QString Vell_CIMemoScriptDeclaration =
    QStringLiteral("function From_CIMemo(LineStrat,AKey,AfterLast,AType:String):variant");

// The memo lookup over a case's internal memo as a script call of
// From_CIMemo answers it: dates as dates, a text that is no number of its
// kind as the script's conversion error.
TOxalScriptValue Vell_ScriptFromCIMemo(const QString &memo, const TOxalScriptCall &call);
