#pragma once

// What the tests of the attached-files window share: an action list as the
// list windows give it, and a recording stand-in of lp and LibreOffice.

#include <Oxal_DataSet.h>
#include <Oxal_Field.h>
#include <Oxal_Grid.h>
#include <Oxal_GridDBTableView.h>
#include <Oxal_IniFiles.h>
#include <Vell_FormF.h>

#include <QFile>
#include <QList>
#include <QString>
#include <QStringList>

namespace AttachedTest {

constexpr int Actions = 1024;
constexpr int Economic = 2048;
constexpr int Related = 4096;

struct TRow
{
    int recType;
    int id;
    QString path;
};

// An action list: its rows with the record type, ID, linked path and
// check-mark columns, under its marking view.
class TList
{
public:
    explicit TList(const QList<TRow> &rows)
        : rowsT(new TOxalDataSet(&form))
        , grid(new TOxalGrid(&form))
        , view(new TOxalGridDBTableView)
    {
        using namespace Qt::StringLiterals;
        rowsT->addField(u"RSD_RECTYPE"_s, TOxalFieldType::Integer);
        rowsT->addField(u"EN_ID"_s, TOxalFieldType::Integer);
        rowsT->addField(u"EN_FNAME"_s, TOxalFieldType::String, 255);
        rowsT->addField(u"TEMP_SEL"_s, TOxalFieldType::Integer);
        rowsT->open();
        for (const TRow &row : rows) {
            rowsT->append();
            rowsT->fieldByName(u"RSD_RECTYPE"_s).setInteger(row.recType);
            rowsT->fieldByName(u"EN_ID"_s).setInteger(row.id);
            rowsT->fieldByName(u"EN_FNAME"_s).setString(row.path);
            rowsT->fieldByName(u"TEMP_SEL"_s).setInteger(0);
            rowsT->post();
        }
        grid->addView(view);
        view->setDataSet(rowsT);
        form.Temp_Selection_View = view;
    }

    // The IDs of the marked rows.
    QList<int> marked() const
    {
        using namespace Qt::StringLiterals;
        QList<int> ids;
        for (rowsT->first(); !rowsT->eof(); rowsT->next())
            if (rowsT->fieldByName(u"TEMP_SEL"_s).asInteger() == 1)
                ids << rowsT->fieldByName(u"EN_ID"_s).asInteger();
        return ids;
    }

    TVell_FormF form;
    TOxalDataSet *rowsT;
    TOxalGrid *grid;
    TOxalGridDBTableView *view;
};

// A stand-in of lp and LibreOffice that logs each call, one line per
// argument and a blank line after each call; a file whose name says so
// fails to print.
class TPrintStandIn
{
public:
    // The stand-in and its log in the folder; false when it can't be made.
    bool make(const QString &folder)
    {
        using namespace Qt::StringLiterals;
        program = folder + u"/print-stand-in"_s;
        log = folder + u"/printed.log"_s;
        QFile script(program);
        if (!script.open(QIODevice::WriteOnly))
            return false;
        script.write(u"#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> '%1'; done\necho >> '%1'\n"
                     "case \"$*\" in *fails*) exit 3;; esac\nexit 0\n"_s.arg(log).toUtf8());
        script.close();
        return QFile::setPermissions(program, QFile::permissions(program) | QFileDevice::ExeOwner);
    }

    // Forgets earlier calls and makes the window's settings in the ini file
    // call the stand-in.
    void use(const QString &iniFile) const
    {
        using namespace Qt::StringLiterals;
        QFile::remove(log);
        TOxalIniFile ini(iniFile);
        ini.WriteString(u"PR_ATTACHED"_s, u"LpProgram"_s, program);
        ini.WriteString(u"PR_ATTACHED"_s, u"OfficeProgram"_s, program);
    }

    // The calls, each its arguments.
    QList<QStringList> calls() const
    {
        using namespace Qt::StringLiterals;
        QFile file(log);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        QList<QStringList> all;
        for (const QString &call : QString::fromUtf8(file.readAll()).split(u"\n\n"_s, Qt::SkipEmptyParts))
            all << call.split(u'\n', Qt::SkipEmptyParts);
        return all;
    }

    QString program;
    QString log;
};

} // namespace AttachedTest
