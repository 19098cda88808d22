/*
 * Prepares rows for the tests of searches and lists and reads back what came of them. The add
 * functions insert straight into the tables through the office, mostly under IDs the caller picks,
 * so a test must choose numbers that are free. addSet also reads User_Info, which has to be set by
 * then. The readers return members, column values or the last statement in a form that can be
 * compared directly.
 */
#pragma once

#include "PropertyCardDesk.h"

#include <OxalGlobals.h>
#include <OxalcxGridForm.h>
#include <Oxal_DataSet.h>
#include <Oxal_GridDBTableView.h>
#include <Oxal_ApplLib.h>
#include <Oxal_Field.h>
#include <Vell_ApplInfo.h>

#include <algorithm>

// The searches' and lists' tests: the card desk with the windows of the
// searches and lists closed after each test, and the rows they work on.
class TPropertySetDesk : public TPropertyCardDesk
{
public:
    // Hides the base function and does not override it, so it has to be called on this type for
    // the additional windows to close.
    void end()
    {
        Test_DiscardWindowsOfKinds(
            {VellKind_SelProp, VellKind_SelRealEstate, VellKind_AllProp, VellKind_AllRealEstate});
        // The base call drops the message recorder, so it comes last and the recorder is still
        // there while the windows above close.
        TPropertyCardDesk::end();
    }

    // A person whose name is searched in its search form.
    static void addPerson(TTestOffice &office, int id, const QString &lastName)
    {
        // The last name is bound twice: for a last name X, SY_LNAME gets X and SY_SNAME gets the
        // search form of "X Πέτρος".
        office.execute(QStringLiteral("insert into T_SYNALL (SY_ID, SY_KIND, SY_ISFP, SY_LNAME, SY_FNAME, SY_SNAME) "
                                      "values (?, 2, '+', ?, 'Πέτρος', F_SEARCH_FORM(?))"),
                       {id, lastName, lastName + QStringLiteral(" Πέτρος")});
    }

    static void addRealEstate(TTestOffice &office, int id, const QString &city, const QString &kaek = QString())
    {
        office.execute(QStringLiteral("insert into T_REAL_ESTATE (REAS_ID, REAS_TYPE, REAS_HOME_M2, REAS_STREET, "
                                      "REAS_CITY, REAS_KAEK) values (?, 0, 80, 'Ερμού', ?, ?)"),
                       {id, city, kaek});
    }

    static void addProperty(TTestOffice &office, int id, int owner, int realEstate, const QString &street,
                            const QString &city)
    {
        // The date is the server's own and the street number is fixed, so rows differ only in what
        // the caller passes.
        office.execute(QStringLiteral("insert into T_PROPERTIES (PROP_ID, PROP_SYNALL, PROP_REAS, PROP_DATE, "
                                      "PROP_TYPE, PROP_STREET, PROP_STREETNUM, PROP_CITY) values (?, ?, ?, "
                                      "current_date, 0, ?, '1', ?)"),
                       {id, owner, realEstate, street, city});
    }

    static void addEncumbrance(TTestOffice &office, int property, double amount)
    {
        // Each call draws the next number of the generator, so a test that predicts keys has to
        // read the generator after its calls of this function.
        office.execute(QStringLiteral("insert into T_PROP_BARH (PROPBA_ID, PROPBA_PROPERTY, PROPBA_AMOUNT) "
                                      "values (gen_id(GEN_PROPBA_ID, 1), ?, ?)"),
                       {property, amount});
    }

    // A set of the kind with the members, saved (attribute 1) or not.
    static void addSet(TTestOffice &office, int id, int kind, const QList<int> &members, int attr)
    {
        office.execute(QStringLiteral("delete from T_RECSETS where RST_ID = ?"), {id});
        // Each member is inserted below as active, so both counts start at the number of members:
        // three members give 3 and 3.
        office.execute(QStringLiteral("insert into T_RECSETS (RST_ID, RST_DESCR, RST_RECTYPE, RST_USER, RST_USER_INS, "
                                      "RST_ATTR, RST_NUMOFRECS, RST_NUMOFRECS_ACT) values (?, 'Ιδιοκτησίες Λάρισας', "
                                      "?, ?, ?, ?, ?, ?)"),
                       {id, kind, User_Info->User_id, User_Info->User_id, attr, members.size(), members.size()});
        for (int member : members)
            office.execute(QStringLiteral("insert into T_RECSET_DET (RSD_ID, RSD_RECSET, RSD_REC, RSD_RECTYPE, "
                                          "RSD_ATTR) values (0, ?, ?, ?, 1)"),
                           {id, member, kind});
    }

    static QList<int> activeMembers(TTestOffice &office, int setID)
    {
        QList<int> members;
        // Members with another RSD_ATTR are left out, and the order lets the result be compared
        // with an ascending list.
        for (const QVariantList &row : office.query(QStringLiteral("select RSD_REC from T_RECSET_DET where "
                                                                   "RSD_RECSET = ? and RSD_ATTR = 1 order by RSD_REC"),
                                                    {setID})
                                           .rows)
            members.append(row.at(0).toInt());
        return members;
    }

    // The values of the field in the rows of the dataset, sorted.
    static QList<int> column(TOxalDataSet &data, const QString &field)
    {
        QList<int> values;
        // Moves the cursor of the dataset and leaves it after the last row; a test that needs a
        // focused row must locate it again.
        for (data.first(); !data.eof(); data.next())
            values.append(data.fieldByName(field).asInteger());
        std::sort(values.begin(), values.end());
        return values;
    }

    // Checks the rows whose key is one of `keys`.
    static void check(TOxalcxGridFormF &list, TOxalGridDBTableView *view, TOxalDataSet &data, const QString &key,
                      const QList<int> &keys)
    {
        list.TempSel_CreateColumn(view);
        for (data.first(); !data.eof(); data.next()) {
            data.edit();
            // The bool is stored as 1 or 0, so rows outside `keys` are unchecked and a second call
            // replaces the choice of the first.
            data.fieldByName(QStringLiteral("TEMP_SEL")).setInteger(keys.contains(data.fieldByName(key).asInteger()));
            data.post();
        }
    }

    // The statement the program ran last, from its SQL history.
    static QString lastSQL()
    {
        // Works on the program's own history dataset and moves its cursor to the last row.
        TOxalDataSet &history = Appl_Info->SQLDInfo->SQLCodeMT();
        history.last();
        return history.fieldByName(QStringLiteral("SQLCode")).asString();
    }
};
