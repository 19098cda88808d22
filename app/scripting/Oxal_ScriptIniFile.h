#pragma once

#include <Oxal_IniFiles.h>
#include <Oxal_ScriptValue.h>

#include <QObject>

#include <functional>

class TOxalScript;

// A settings file that a script opened (TOxalIniFile.Create). It lives behind
// a QObject so that the script's checked references guard it: a member of a
// freed file, or a dialog still pointing at one, is a script error.
class TOxalScriptIniFile : public QObject
{
    Q_OBJECT
public:
    explicit TOxalScriptIniFile(const QString &fileName);

    TOxalIniFile &File() { return m_file; }

private:
    TOxalIniFile m_file;
};

// TIniFile (the plain text, integer and flag values, key and section
// removal) and TOxalIniFile (typed values in their stored forms, date pairs
// and lists) for scripts, with the constructor Create(AFileName) and Free.
void Oxal_DeclareIniFileClass(TOxalScript &script);

// Runs a settings member for a script: a stored text that is no date or
// number (EConvertError) and a file that cannot be written
// (EIniFileException) become script exceptions at the caller's line.
TOxalScriptValue Oxal_IniGuarded(const std::function<TOxalScriptValue()> &body);
