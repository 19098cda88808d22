/*
 * Keeps two constant tables, field groups keyed by base and role words, and answers lookups by
 * scanning them from the front. An ID is first rounded down to its base and then looked up like
 * one. The results point into function-local statics, built on first use and not changed
 * afterwards, so a caller may hold them but must not delete them; a miss gives a null pointer.
 */
#include "Vell_FieldGroups.h"

#include <array>

using namespace Qt::StringLiterals;

namespace {

// "A", the "A" of "AΔ", the "Y" of "ΣY", the "E" of "Eπ" and both letters of
// "EY" are Latin letters, as the office's prints and exports have them.
const std::array<TVell_FieldGroup, 14> &fieldGroups()
{
    // 2000 and 8000 share both names, so only the base or the tag tells those two groups apart.
    static const std::array<TVell_FieldGroup, 14> groups = {{
        {1000, u"Πελάτες"_s, u"Customers"_s, u"Π"_s},
        {2000, u"Αντίδικοι"_s, u"Opponents"_s, u"A"_s},
        {3000, u"Δικηγόροι Αντιδίκων"_s, u"Opponents' Lawyers"_s, u"A\u0394"_s},
        {4000, u"Εξωτερικοί Δικηγόροι"_s, u"External Lawyers"_s, u"\u0395\u0394"_s},
        {5000, u"Συμβολαιογράφοι"_s, u"Notaries"_s, u"\u03A3Y"_s},
        {6000, u"Δικαστικοί Επιμελητές"_s, u"Bailiffs"_s, u"\u0394\u0395"_s},
        {7000, u"Επαφές"_s, u"Contacts"_s, u"E\u03C0"_s},
        {8000, u"Αντίδικοι"_s, u"Opponents"_s, u"\u039D"_s},
        {10000, u"Υποθέσεις"_s, u"Cases"_s, u"\u03A5"_s},
        {11000, u"Χειριστές"_s, u"Users"_s, u"\u03A7"_s},
        {20000, u"Ενέργειες Υποθέσεων"_s, u"Case Actions"_s, u"EY"_s},
        {21000, u"Ενέργειες Υποθέσεων (Εξέλιξης & Λοιπές)"_s, u"Case Actions (Progress & Other)"_s,
         u"\u0395\u039B"_s},
        {22000, u"Οικονομικές Κινήσεις Υποθέσεων"_s, u"Economic Moves of Cases"_s, u"\u0395\u039F"_s},
        {23000, u"Παραπομπές Υποθέσεων σε Έγγραφα"_s, u"Case References to Documents"_s, u"\u0395\u03A3"_s},
    }};
    return groups;
}

} // namespace

const TVell_FieldGroup *Vell_FieldGroupOfBase(int base)
{
    for (const TVell_FieldGroup &group : fieldGroups()) {
        if (group.base == base)
            return &group;
    }
    return nullptr;
}

const TVell_FieldGroup *Vell_FieldGroupOfID(int id)
{
    // Integer division drops the last three digits: 8123 becomes 8000, a listed base, while 9500
    // becomes 9000, which the table lacks, and gives null.
    return id < 1000 ? nullptr : Vell_FieldGroupOfBase(id / 1000 * 1000);
}

const TVell_FieldRole *Vell_FieldRoleOf(const QString &word, bool sqlRoles)
{
    // "EO:" is written with Latin letters; every other prefix is Greek.
    static const std::array<TVell_FieldRole, 12> roles = {{
        {u"CUST"_s, 1000, 1000, u"Π:"_s, false},
        {u"ANTI"_s, 2000, 2000, u"Α:"_s, false},
        {u"THRANTI"_s, 8000, 2000, u"<N>"_s, false},
        {u"ADIK"_s, 3000, 3000, u"ΑΔ:"_s, false},
        {u"EDIK"_s, 4000, 4000, u"ΕΞ:"_s, false},
        {u"SYMB"_s, 5000, 5000, u"Συ:"_s, false},
        {u"DEP"_s, 6000, 6000, u"ΔΕ:"_s, false},
        {u"CONT"_s, 7000, 7000, u"Επ:"_s, false},
        {u"T_YPENERG"_s, 20000, 20000, u"Εν:"_s, true},
        {u"REST"_s, 21000, 21000, u"ΕΛ:"_s, true},
        {u"ECONOM"_s, 22000, 22000, u"EO:"_s, true},
        {u"RELFILES"_s, 23000, 23000, u"ΕΣ:"_s, true},
    }};
    for (const TVell_FieldRole &role : roles) {
        // With `sqlRoles` the T_YPENERG row is passed over, so sqlGroupOfColumn goes on to the
        // column's prefix for that word.
        if (role.word == word && !(sqlRoles && role.word == u"T_YPENERG"))
            return &role;
    }
    return nullptr;
}
