/*
 * Fills the window's grid texts from one table that pairs each text member with its Greek and
 * English wording.
 */
#include "Oxal_cxFormF.h"

using namespace Qt::StringLiterals;

void TOxalcxFormF::Init_GridToolTexts(int language)
{
    struct Text
    {
        // A pointer to member, so one loop can assign every text; a new text needs only a row in
        // the table.
        QString TOxalcxFormF::*field;
        QString greek;
        QString english;
    };
    const Text texts[] = {
        {&TOxalcxFormF::rs_moregridactions, u"Πρόσθετες Λειτουργίες Grid"_s, u"More Grid's Actions"_s},
        {&TOxalcxFormF::rs_gridtools, u"Εργαλεία/Ρυθμίσεις Grid"_s, u"Grid's Tools/Settings"_s},
        {&TOxalcxFormF::rs_average, u"ΜΟ"_s, u"Avg"_s},
        {&TOxalcxFormF::rs_SelectAlt_UD_DescrSet, u"Επιλ.Περιγραφών Πεδίων Οριζόμενων α/Χρήστη"_s,
         u"Select Description for Used Def.Fields"_s},
        {&TOxalcxFormF::rs_DefineExportFile, u"Ορισμός Αρχείου Εξαγωγής"_s, u"Ορισμός Αρχείου Εξαγωγής"_s},
    };
    // Leaving here keeps the earlier texts, since the choice below would take any code but 1 as
    // English.
    if (language != 1 && language != 2)
        return;
    for (const Text &text : texts)
        this->*text.field = language == 1 ? text.greek : text.english;
}
