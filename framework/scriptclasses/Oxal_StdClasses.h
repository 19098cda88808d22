#pragma once

#include <Oxal_ScriptHost.h>

class QObject;
class TOxalScript;

// The standard classes of scripts on the program's Qt widgets: components,
// controls, forms, buttons, labels, edits, memos, combo boxes, check and
// radio boxes, panels, scroll boxes, menus, image lists, string lists and
// datasets with their fields, with the colour constants and the
// enumerations their members take. No member reaches files or starts
// processes.
class TOxalStdClasses_Module : public TOxalScriptModule
{
public:
    void declare(TOxalScript &script) const override;
};

// A program object as the script sees it (its class from the nearest mapped
// Qt class); the script may use it but not free it.
TOxalScriptValue Oxal_ScriptObject(TOxalScript &script, QObject *object);
