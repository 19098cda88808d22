/*
 * Supplies the option lists that rights are chosen from, and a few tests on role and selection
 * numbers. The fill functions share one helper that empties the given list and adds each text with
 * its code as the item's object, so a reader of the list must go by the code and not by the
 * position. Two answers depend on the running program: the status option takes its text from the
 * office settings, and the category test asks through the shared Appl_Info. Both fall back to a
 * default when that global is null.
 */
#include "Vell_RightsModel.h"

#include <Oxal_ApplLib.h>
#include <Oxal_Strings.h>
#include <Vell_ApplInfo.h>
#include <Vell_Fields.h>
#include <Vell_Lookups.h>

#include <initializer_list>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

using TOption = std::pair<int, QString>;

void fillOptions(TOxalStrings &items, std::initializer_list<TOption> options)
{
    items.Clear();
    for (const auto &[code, text] : options)
        items.AddObject(text, code);
}

// Shared by the four lists in which code 0 switches the criterion off.
const QString IgnoredCriterion = u"[00] Αγνοείται το Κριτήριο"_s;

// Built anew on each fill, so the option names the category set at that moment; without
// Vell_ApplInfo, default-constructed settings supply it.
QString statusLimitText()
{
    const TVell_DeptAccessSettings settings =
        Vell_ApplInfo ? Vell_ApplInfo->Vell_DeptAccessSettings : TVell_DeptAccessSettings();
    return u"[01] Προγενέστερης Κατ/σης από: «%1»"_s.arg(Get_VC_Descr(settings.ACCESS_CASES_YPSTATUS_LIM));
}

} // namespace

bool Vell_IsFullStdFldsRole(int roleID)
{
    return roleID == 1 || roleID == -2;
}

void Vell_Fill_FeesViewItems(TOxalStrings &items)
{
    fillOptions(items, {{10, u"Πλήρης Εμφάνιση"_s},
                        {3, u"Εμφάνιση (χωρίς ποσά) ΜΟΝΟ στην μεμονωμένη υπόθεση"_s},
                        {0, u"Πλήρης Απόκρυψη"_s}});
}

void Vell_Fill_AccessOptionItems(TOxalStrings &casesByDept, TOxalStrings &casesByHandler,
                                 TOxalStrings &casesByStatus, TOxalStrings &actions, TOxalStrings &customers,
                                 TOxalStrings &opponents, TOxalStrings &contacts)
{
    fillOptions(casesByDept, {{0, IgnoredCriterion},
                              {1, u"[01] Του Τμήματος του (& των υποκειμένων του)"_s},
                              {2, u"[02] Ως η 01 καί όσες δέν έχουν τμήμα"_s}});
    fillOptions(casesByHandler, {{0, IgnoredCriterion},
                                 {1, u"[01] Σε Όσες είναι βασικός χειριστής"_s},
                                 {2, u"[02] Σε Όσες είναι χειριστής"_s}});
    fillOptions(casesByStatus, {{0, IgnoredCriterion}, {1, statusLimitText()}});
    // The codes combine as sums: 3 is 1 + 2, 5 is 1 + 4 and 7 is 1 + 2 + 4.
    fillOptions(actions, {{0, IgnoredCriterion},
                          {1, u"[01] των υποθέσεων που έχει πρόσβαση"_s},
                          {3, u"[03] ως [01] και όσες τον αφορούν"_s},
                          {5, u"[05] ως [01] και όσες καταχώρησε ο ίδιος"_s},
                          {7, u"[07] ως [01] και όσες τον αφορούν ή καταχώρησε"_s}});
    // 13 is 1 + 4 + 8; among the opponents below the handled cases have code 2, so the combined
    // code there is 14.
    fillOptions(customers, {{0, u"[000] Όλοι"_s},
                            {1, u"[001] των υποθέσεων που χειρίζεται"_s},
                            {4, u"[004] όσων Καταχώρησε ο Ίδιος"_s},
                            {8, u"[008] όσων ορίσθηκαν ως Δημόσιοι"_s},
                            {13, u"[013] ως η 01,04 και 08"_s}});
    fillOptions(opponents, {{0, u"[000] Όλοι"_s},
                            {2, u"[002] των υποθέσεων που χειρίζεται"_s},
                            {4, u"[004] όσων Καταχώρησε ο Ίδιος"_s},
                            {8, u"[008] όσων ορίσθηκαν ως Δημόσιοι"_s},
                            {14, u"[014] ως η 02,04 και 08"_s}});
    fillOptions(contacts, {{0, u"[00] Όλες"_s},
                           {1, u"[01] Σχετιζ.με Πελ.Υποθ.του"_s},
                           {2, u"[02] Σχετιζ.με Αντίδ.Υποθ.του"_s},
                           {4, u"[04] Καταχώρηση Ιδίου"_s},
                           {8, u"[08] Δημόσιες"_s}});
}

void Vell_Fill_FileAccessItems(TOxalStrings &items)
{
    items.Clear();
}

bool Vell_IsUserCategoryTable(int selID)
{
    // 2303 leaves 303 and passes; 2307 leaves 307 and does not.
    const int inGroup = selID % 1000;
    return inGroup >= 301 && inGroup <= 306;
}

bool Vell_UserCategoryInUse(int selID)
{
    if (!Vell_IsUserCategoryTable(selID) || !Appl_Info)
        return true;
    // The answer is left in the shared Var_Arr[1], so it is read before anything else can write
    // there.
    Get_UserDefName(selID);
    return Appl_Info->Var_Arr[1].toString() == u"+"_s;
}
