/*
 * Turns record-type numbers and application codes into display texts. A record type is looked for
 * in a fixed table first, then in two families of codes whose names come from hooks in the
 * application information. A record type that finds no caption leaves the caller's text alone, so
 * a caller can set a default beforehand; an application code always gets a text.
 */
#include "Vell_RecTypes.h"

#include "Vell_ApplInfo.h"

#include <QHash>
#include <QString>

using namespace Qt::StringLiterals;

namespace {

const QHash<int, QString> &fixedCaptions()
{
    // Built on the first call and shared by the later ones, so the reference and the iterators
    // into it stay valid. Were a code entered twice, the later caption would win.
    static const QHash<int, QString> captions = {
    {1, u"Πελάτες"_s},
    {2, u"Αντίδικοι"_s},
    {3, u"Δικηγόροι Αντιδίκων"_s},
    {4, u"Εξωτ.Δικηγόροι"_s},
    {5, u"Δικ.Επιμελητές"_s},
    {6, u"Συμβολαιογράφοι"_s},
    {7, u"Επαφές"_s},
    {9, u"Κινήσεις Υποθέσεων"_s},
    {16, u"Είδη Ενεργειών"_s},
    {17, u"Ρόλοι Χειριστών"_s},
    {18, u"Χειριστές"_s},
    {24, u"Δικαστήρια"_s},
    {25, u"Δ.Ο.Υ"_s},
    {26, u"Πράξεις Λογιστικής"_s},
    {27, u"Λογ/σμοί Λογιστικής"_s},
    {29, u"Λογιστικές Περίοδοι"_s},
    {34, u"Υποθέσεις"_s},
    {38, u"Τύποι Δικογράφων"_s},
    {39, u"Εγγραφές Δικογράφων"_s},
    {41, u"Δηλώσεις Κτηματολογίου"_s},
    {42, u"Δ/ντές Τραπ.Κατ/των - Πληρεξούσιοι Δικηγόροι"_s},
    {44, u"Ακολουθίες Ενεργειών"_s},
    {46, u"Ημερολόγιο Αργιών"_s},
    {47, u"Ορισμοί Αργιών"_s},
    {59, u"Υποθ/κεία-Κτημ/κά Γραφεία"_s},
    {60, u"Παραστατικά Ενσήμων"_s},
    {63, u"ΕΑΠ: Περιουσιακά Στοιχεία"_s},
    {64, u"ΕΑΠ: Βάρη Περιουσιακών Στοιχείων"_s},
    {65, u"ΕΑΠ: Ακίνητα"_s},
    {66, u"RealEstate/Properties CorvaneBank"_s},
    {68, u"Τιμοκατάλογοι"_s},
    {901, u"Χώρες/Περιοχές"_s},
    {902, u"Είδη Νομικών Προσώπων"_s},
    {903, u"Ιδιότητες Πελατών"_s},
    {904, u"Επαγγελματικό Αντικείμενο"_s},
    {905, u"Είδος Αρχείου"_s},
    {906, u"Επίπεδο Δικαστηρίου"_s},
    {907, u"Τμήματα"_s},
    {908, u"Status Υποθέσεων"_s},
    {910, u"Τρόπος Χρέωσης Πελατών"_s},
    {911, u"Κατηγορίες Set Εγγραφών"_s},
    {912, u"Είδη Υποθ/κείων"_s},
    {913, u"Είδη Δικαστηρίων"_s},
    {914, u"ΕΑΠ: Είδη Κυριότητας"_s},
    {915, u"ΕΑΠ: Είδη Περιουσιακών Στοιχείων"_s},
    {916, u"ΕΑΠ: Είδη Βαρών"_s},
    {917, u"ΕΑΠ: Τύποι Εγγραφέα Bαρών"_s},
    {1000, u"Κεντρικές Ρυθμίσεις"_s},
    {1001, u"Νομοί"_s},
    {1002, u"ΟΤΑ (Δήμοι)"_s},
    {1003, u"Είδη Χρήσεως"_s},
    {1004, u"Είδη Εμπραγμάτου Ασφαλείας"_s},
    {1005, u"Είδη Δικογράφων"_s},
    {1006, u"Είδη Μισθώσεων"_s},
    {1007, u"Είδη Δικαιωμάτων"_s},
    {1008, u"Είδη Τίτλων"_s},
    {1009, u"Υποθηκοφυλακεία"_s},
    {1010, u"Δικαστήρια"_s},
    {1011, u"Αιτίες Κτήσης"_s},
    {10300, u"Βασική Κατηγοριοποίηση Υποθέσεων"_s},
    {100004, u"Οριζόμενα Πεδία"_s},
    };
    return captions;
}

// Both ends of each range belong to it: 1301 and 1399 are in, 1300 and 1400 are not. 10300 lies
// just outside and has a fixed caption.
bool isUserDefinedList(int code)
{
    return (code >= 1301 && code <= 1399) || (code >= 2301 && code <= 2399) || (code >= 10301 && code <= 10399);
}

// Codes of creditors' actions; each is the creditor's own number plus 2000, so 2150 stands for
// creditor 150.
bool isCollectionCreditor(int code)
{
    return (code >= 2140 && code <= 2147) || code == 2150 || code == 2160 || code == 2170 || code == 2174
        || (code >= 2901 && code <= 2903);
}

// Null while the application information is not set, which leaves the fixed captions working
// without it.
const TVell_HoldersInfo *productHooks()
{
    return Vell_ApplInfo ? &Vell_ApplInfo->Holders_Info : nullptr;
}

} // namespace

void Vell_Get_RecTypeCaption(int code, QString &text)
{
    const auto fixed = fixedCaptions().constFind(code);
    if (fixed != fixedCaptions().constEnd()) {
        text = *fixed;
        return;
    }
    const TVell_HoldersInfo *hooks = productHooks();
    if (!hooks)
        return;
    // A hook is tested before it is called, so an empty one leaves the text unchanged. The two
    // families share no code, and the order of the tests does not matter.
    if (isUserDefinedList(code) && hooks->Get_UserDefName_Holder)
        text = hooks->Get_UserDefName_Holder(code);
    else if (isCollectionCreditor(code) && hooks->Get_CollCreditor_Descr_Holder)
        text = u"Ενέργειες "_s + hooks->Get_CollCreditor_Descr_Holder(code - 2000);
}

void Vell_Get_ApplCodeName(const QString &code, QString &text)
{
    // The comparison is exact, letter case included; a code that differs in one letter gets the
    // text for an unknown application.
    if (code == "VARESHv4_CLIENT"_L1)
        text = u"Varesh"_s;
    else if (code == "VERe4_DIROZI"_L1)
        text = u"Tavrion"_s;
    else if (code == "VELL_BRIDGE"_L1)
        text = u"Vell Applications' Bridge"_s;
    else
        text = u"Άγνωστη Εφαρμογή"_s;
}
