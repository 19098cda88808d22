/*
 * Keeps the ledger's fixed document categories in one constant table and offers them as a span, by
 * ID, or copied into the form's Comm1T. The span and the pointers refer to static storage and stay
 * valid for the whole run. Comm1T receives only part of each row, so the full caption and the
 * marker have to be read from the table here.
 */
#include "Vell_LedgerDocCategs.h"

#include "VellGlobals.h"

#include "Oxal_DataSet.h"
#include "Oxal_Field.h"

#include <array>

namespace {

// The ID identifies a row, the tree code does not: 1011 and 1013 share 130210000000, 1002 and 1003
// share 120200000000. The array size must equal the number of rows, because a larger size would
// add rows with ID 0 and null texts.
constexpr std::array<TVell_LedgerDocCateg, 18> LedgerDocCategs = {{
    {1000, u"", u"Ειδικές Κινήσεις", u"Ειδικές Κινήσεις", u"110000000000", 1},
    {1001, u"", u"Μεταφ. Υπολοίπου Έναρξης Παρακ/σης", u"Χρέωση από Μεταφορά", u"1201F0000000", 1},
    {1002, u"", u"Μεταφορά Προηγ.Περιόδου", u"Μεταφορά Προηγ.Περιόδου", u"120200000000", 0},
    {1003, u"", u"Μεταφορά εις Νέον", u"Μεταφορά εις Νέον", u"120200000000", 0},
    {1011, u"", u"Χρέωση (Γενικά)", u"Χρέωση (Γενικά)", u"130210000000", 1},
    {1012, u"", u"Πίστωση (Γενικά)", u"Πίστωση (Γενικά)", u"130220000000", 1},
    {1013, u"", u"Χρέωση με Ενημ.ΦΠΑ π/Απόδοση (Γενικά)", u"Χρέωση (Γενικά)", u"130210000000", 1},
    {1014, u"", u"Πίστωση με Ενημ.ΦΠΑ π/Απόδοση (Γενικά)", u"Πίστωση (Γενικά)", u"130220000000", 1},
    {3000, u"", u"Καταγραφή Απαίτησης Τρίτου (και Ενημέρωση Υπόθεσης)",
     u"Καταγραφή Απαίτησης Τρίτου και Χρέωση Υπόθεσης", u"160000000000", 1},
    {3001, u"[4]", u"Καταγραφή Απαίτησης Δικ.Επιμ/τή (και Ενημέρωση Υπόθεσης)",
     u"Καταγραφή Απαίτησης Δικ.Επιμ/τή και Χρέωση Υπόθεσης", u"1601F0000000", 1},
    {3002, u"[5]", u"Καταγραφή Απαίτησης Συμβ/φου (και Ενημέρωση Υπόθεσης)",
     u"Καταγραφή Απαίτησης Συμβ/φου και Χρέωση Υπόθεσης", u"160200000000", 1},
    {3003, u"[6]", u"Καταγραφή Απαίτησης Εξ.Δικηγόρου (και Ενημέρωση Υπόθεσης)",
     u"Καταγραφή Απαίτησης Εξ.Δικηγόρου και Χρέωση Υπόθεσης", u"160210000000", 1},
    {4000, u"[7]", u"Καταγραφή Πληρωμής α/Συνεργάτη (και Ενημέρωση Υπόθεσης)",
     u"Καταγραφή Πληρωμής α/Συνεργάτη (αφορά Υπόθεση)", u"200000000000", 1},
    {9000, u"", u"Ελεύθερες Κινήσεις", u"Λοιπές Κινήσεις", u"990000000000", 1},
    {9101, u"[8]", u"Διπλογραφική Εγγραφή (όπου Σύν.Xρέωσης ίση με Σύν.Πίστωσης)",
     u"Σύνθετες Πράξεις (Πολλαπλές Γραμμές)", u"9901F0000000", 1},
    {7001, u"", u"Χρέωση Πελατών Βάσει Υποθέσεων", u"Σύνθετες Πράξεις (Πολλαπλές Γραμμές)", u"A10000000000", 1},
    {10000, u"", u"Πληρωμές από Πελάτες", u"Πληρωμές από Πελάτες", u"AA0000000000", 1},
    // The caption ends with a blank, the short caption does not.
    {10001, u"[9]", u"Πληρωμή από Πελάτη έναντι Χρεώσεων του ", u"Πληρωμή από Πελάτη έναντι Χρεώσεων του",
     u"AA01F0000000", 1},
}};

} // namespace

std::span<const TVell_LedgerDocCateg> Vell_LedgerDocCategs()
{
    return LedgerDocCategs;
}

const TVell_LedgerDocCateg *Vell_FindLedgerDocCateg(int id)
{
    // Compares IDs one by one, since the rows are not sorted by ID and a binary search would miss
    // 7001.
    for (const TVell_LedgerDocCateg &categ : LedgerDocCategs)
        if (categ.id == id)
            return &categ;
    return nullptr;
}

void Vell_Fill_Comm1T(TVellGlobF &form)
{
    TOxalDataSet &table = *form.Comm1T;
    // Emptying first lets the whole load run again without doubling the rows.
    table.emptyTable();
    for (const TVell_LedgerDocCateg &categ : LedgerDocCategs) {
        table.append();
        table.fieldByName(QStringLiteral("CU_ID")).setInteger(categ.id);
        table.fieldByName(QStringLiteral("CU_GID")).setInteger(categ.flag);
        table.fieldByName(QStringLiteral("CU_TREEKOD")).setString(QString::fromUtf16(categ.treeCode));
        table.fieldByName(QStringLiteral("CU_Descr")).setString(QString::fromUtf16(categ.shortCaption));
        // A refused row ends the fill with an exception; the rows posted before it stay in the
        // table.
        if (!table.post())
            throw TOxalDataSetError(table.lastError());
    }
    // Drops the record of the appends, so the fixed rows do not count as changes waiting to be
    // stored.
    table.clearChangeLog();
}
