#include "Vell_EnTypeGroups.h"

#include <Vell_TreeCodes.h>

#include <array>

namespace {

struct TEnTypeGroup
{
    int position;
    const char16_t *code;
    const char16_t *caption;
};

// In position order, which is not the order of the codes at 75 to 78.
constexpr std::array<TEnTypeGroup, 30> EnTypeGroups = {{
    {1, u"010000000000", u"Εξέλιξη Υπόθεσης"},
    {2, u"010010000000", u"Κοινοποιήσεις"},
    {3, u"010040000000", u"Καταθ.Εγγράφων"},
    {4, u"010070000000", u"Συζητήσεις"},
    {5, u"010100000000", u"Αποφάσεις"},
    {6, u"01FFF0000000", u"Λοιπά Εξέλιξης"},
    {41, u"040000000000", u"Οικονομικά"},
    {42, u"040010000000", u"Αμοιβές"},
    {43, u"040010300000", u"Λοιπές Αμοιβές"},
    {44, u"040010320000", u"Αμοιβές Χ/χρέωσης"},
    {46, u"040010310000", u"Προεισπράξεις"},
    {50, u"040040000000", u"Έξοδα"},
    {51, u"040040030000", u"Γεν.Έξοδα"},
    {52, u"040040050000", u"Παράβολα"},
    {53, u"040040070000", u"Είσπρ.ε/Εξόδων"},
    {54, u"04004FF10000", u"Έξοδα Δικ.Ε/τών"},
    {55, u"04004FF20000", u"Έξοδα Συμβ/φων"},
    {56, u"04004FF30000", u"Εξοδα Εξωτ.Δικ."},
    {65, u"04FFF0000000", u"Λοιπά Οικ/κά"},
    {71, u"080000000000", u"Σχετικά Έγγραφα"},
    {72, u"080010000000", u"Έγγραφα Word"},
    {73, u"080040000000", u"Έγγραφα Excel(xls)"},
    {74, u"080070000000", u"Κείμενα (txt)"},
    {75, u"080200000000", u"Λοιπά Σχετικά"},
    {76, u"080090000000", u"Στοιχεία Τόκων (ΤΟ2)"},
    {77, u"0800B0000000", u"Μηνύματα (msg)"},
    {78, u"0800D0000000", u"Έγγραφα Acrobat (pdf)"},
    {81, u"100000000000", u"Λοιπές Ενέργειες"},
    {84, u"100FE0000000", u"Tηλεφ. ΧρονοΑπασχόληση"}, // its T is Latin
    {90, u"080170000000", u"Προστατευμένα Έγγραφα"},
}};

const TEnTypeGroup *enTypeGroupAt(int position)
{
    for (const TEnTypeGroup &group : EnTypeGroups)
        if (group.position == position)
            return &group;
    return nullptr;
}

// The compare lengths are the ends of the first three levels.
bool enTypeGroupHolds(const QString &groupCode, int length, const QString &code)
{
    return code.left(length) == groupCode.left(length);
}

bool inEnTypeGroup(int position, int length, const QString &code)
{
    return enTypeGroupHolds(Vell_EnTypeGroupCode(position), length, code);
}

} // namespace

QString Vell_EnTypeGroupCode(int position)
{
    const TEnTypeGroup *group = enTypeGroupAt(position);
    return group ? QString::fromUtf16(group->code) : QString();
}

QString Vell_EnTypeGroupCaption(int position)
{
    const TEnTypeGroup *group = enTypeGroupAt(position);
    return group ? QString::fromUtf16(group->caption) : QString();
}

bool Vell_EnTypeInGroup(int position, const QString &code)
{
    const QString prefix = Vell_TreeCodeOwnPrefix(Vell_EnTypeGroupCode(position));
    return !prefix.isEmpty() && code.startsWith(prefix);
}

bool Is_ExelType(const QString &code) { return inEnTypeGroup(1, 2, code); }
bool Is_Exel_Syz(const QString &code) { return inEnTypeGroup(4, 5, code); }
bool Is_EcoType(const QString &code) { return inEnTypeGroup(41, 2, code); }
bool Is_Eco_Amoibes(const QString &code) { return inEnTypeGroup(42, 5, code); }
bool is_Eco_Proei(const QString &code) { return inEnTypeGroup(46, 8, code); }
bool Is_Eco_Exoda(const QString &code) { return inEnTypeGroup(50, 5, code); }
bool Is_Sxetika(const QString &code) { return inEnTypeGroup(71, 2, code); }
bool Is_DocType(const QString &code) { return inEnTypeGroup(72, 5, code); }
bool Is_XlsType(const QString &code) { return inEnTypeGroup(73, 5, code); }
bool Is_TxtType(const QString &code) { return inEnTypeGroup(74, 5, code); }
bool Is_ProtectedFile(const QString &code) { return inEnTypeGroup(90, 5, code); }
bool Is_OtherType(const QString &code) { return inEnTypeGroup(81, 2, code); }
bool Is_ET_Free(const QString &code) { return enTypeGroupHolds(QStringLiteral("90"), 2, code); }
