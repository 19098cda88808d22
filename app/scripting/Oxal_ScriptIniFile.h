#pragma once

#include <Oxal_IniFiles.h>

#include <QObject>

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

// TIniFile and TOxalIniFile for scripts, with the constructor Create(AFileName)
// and Free; the file's own read and write members come with the application
// module.
void Oxal_DeclareIniFileClass(TOxalScript &script);
