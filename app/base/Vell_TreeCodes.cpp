/*
 * Works on 12-character tree codes by cutting and replacing groups of digits, whose places come
 * from one table of prefix lengths; finding a code's level is the step that parents, own prefixes
 * and subtree tests build on. The action-type roots live in one static object that
 * Vell_InitEnTypeRoots fills. Until it has run, the roots are empty and Vell_GetEnergSubTable
 * finds no table. The rest looks up a description in the globals form or passes a request on to a
 * message or a window.
 */
#include "Vell_TreeCodes.h"
#include "Vell_Routes.h"

#include <OxalGlobals.h>
#include <Oxal_DataSet.h>
#include <Oxal_MessageHook.h>
#include <Oxal_TreeCodeLevels.h>

namespace {

constexpr int CodeLength = 12;
// Lengths are cumulative, so a group's width is the difference from the entry before: 2, 3, 3, 2
// and 2 characters.
constexpr TOxalTreeCodeGroups PrefixLengths = {2, 5, 8, 10, 12};

bool validLevel(int level)
{
    return level >= 1 && level <= 5;
}

// The level must already be known to lie in 1 to 5, since it indexes the table unchecked. Level 3,
// for instance, starts at PrefixLengths[1], which is 5.
int groupStart(int level)
{
    return level == 1 ? 0 : PrefixLengths[level - 2];
}

int groupWidth(int level)
{
    return PrefixLengths[level - 1] - groupStart(level);
}

TVellEnTypeRoots &roots()
{
    static TVellEnTypeRoots theRoots;
    return theRoots;
}

} // namespace

int Get_TreeCode_Level(const QString &code)
{
    if (code.isEmpty() || code.size() > CodeLength)
        return 0;
    // Short codes are padded first, so "04" and "040000000000" both give level 1.
    return Oxal_TreeCodeLevelOf(Oxal_TreeCodePadded(code, CodeLength), PrefixLengths);
}

void Vell_TreeCodePrefix(const QString &code, int level, QString &prefix)
{
    Oxal_TreeCodePrefix(code, level, PrefixLengths, prefix);
}

// For 040010000000 the level is 2 and the result 04001. A code of level 0 gives an empty prefix,
// which callers must not use as a filter, because every text starts with it.
QString Vell_TreeCodeOwnPrefix(const QString &code)
{
    QString prefix;
    Vell_TreeCodePrefix(code, Get_TreeCode_Level(code), prefix);
    return prefix;
}

QString Vell_TreeCodeNext(const QString &code, int level)
{
    if (code.size() != CodeLength || !validLevel(level))
        return QString();
    const int start = groupStart(level);
    const int width = groupWidth(level);
    bool ok = false;
    // Groups count in hexadecimal: 009 is followed by 00A, and 0FF by 100.
    const int number = code.mid(start, width).toInt(&ok, 16);
    if (!ok)
        return QString();
    const QString next = QString::number(number + 1, 16).toUpper().rightJustified(width, u'0');
    // rightJustified pads but does not cut, so a full group shows by its extra digit: FF at level
    // 1 becomes 100, three characters in a group of two.
    if (next.size() > width) {
        OxalMessageDlg(QStringLiteral("Δεν μπόρεσε να δημιουργηθεί Κωδικός!\n"
                                      "Πιθανόν να έχουν καλυφθεί όλες οι διαθέσιμες θέσεις\n"
                                      "στη συγκεριμένη θέση & επίπεδο του δένδρου..."),
                       mkWarning, {Oxal_MsgOKCaption()}, 1);
        return QString();
    }
    QString result = code;
    // Only this group changes and deeper digits are kept: 040010010000 at level 2 becomes
    // 040020010000.
    result.replace(start, width, next);
    return result;
}

QString Vell_TreeCodeFirst(const QString &code, int level)
{
    if (code.size() != CodeLength || !validLevel(level))
        return code;
    const int width = groupWidth(level);
    QString result = code;
    result.replace(groupStart(level), width, QStringLiteral("1").rightJustified(width, u'0'));
    return result;
}

int Vell_TreeCodeLevelByLen(const QString &prefix)
{
    for (int level = 1; level <= 5; ++level)
        if (prefix.size() == PrefixLengths[level - 1])
            return level;
    return 0;
}

bool Vell_TreeCodeIsUnder(const QString &code, const QString &ancestor)
{
    const QString full = Oxal_TreeCodePadded(code, CodeLength);
    const QString fullAncestor = Oxal_TreeCodePadded(ancestor, CodeLength);
    // A parent of level 0 (empty, or the too-long code of "nothing chosen")
    // has no subtree; its empty prefix would otherwise hold every code.
    if (Get_TreeCode_Level(fullAncestor) == 0)
        return false;
    // A code counts as lying under itself. For the ancestor 040010000000 the prefix is 04001, so
    // 040010020000 passes and 040020000000 does not.
    return full == fullAncestor || full.startsWith(Vell_TreeCodeOwnPrefix(fullAncestor));
}

QString Vell_TreeCodeDisplay(const QString &code)
{
    QStringList groups;
    for (int level = 1; level <= 5; ++level)
        groups.append(code.mid(groupStart(level), groupWidth(level)));
    return groups.join(u' ');
}

bool Vell_TreeCodeSameRoot(const QString &code, const QString &other)
{
    return code.left(2) == other.left(2);
}

QString Vell_TreeCodeParent(const QString &code)
{
    const int level = Get_TreeCode_Level(code);
    // A level-1 code is returned as its own parent, and so is an empty or too long one, so a loop
    // that climbs the tree must stop by level and not wait for an empty code. Deeper codes lose
    // their last used group: 040010020000 gives 040010000000.
    if (level <= 1)
        return code;
    QString prefix;
    Vell_TreeCodePrefix(code, level - 1, prefix);
    return Oxal_TreeCodePadded(prefix, CodeLength);
}

QString Vell_TreeCodeHead(const QString &code, int level)
{
    if (level < 1 || level > 3)
        return QString();
    const int length = PrefixLengths[level - 1];
    // Padding matters when the code is shorter than the head: "04" at level 2 gives "04000".
    return Oxal_TreeCodePadded(code.left(length), length);
}

int Vell_TreeCodeLevelLen(int level, int defaultLength)
{
    return validLevel(level) ? PrefixLengths[level - 1] : defaultLength;
}

QString Get_FirstTreeCodePart_ByLevel(const QString &code, int level)
{
    return code.left(Vell_TreeCodeLevelLen(level, 0));
}

TVellEnergSubTable Vell_GetEnergSubTable(const QString &actionTypeCode)
{
    const TVellEnTypeRoots &r = roots();
    // Without the empty test, an empty type code would match a root not yet set, as both have an
    // empty first group.
    const auto under = [&](const QString &root) { return !root.isEmpty() && Vell_TreeCodeSameRoot(actionTypeCode, root); };
    if (under(r.economic))
        return {2048, QStringLiteral("T_ECONOM")};
    if (under(r.relatedFiles))
        return {4096, QStringLiteral("T_RELFILES")};
    for (const QString &root : r.progress)
        if (under(root))
            return {1024, QStringLiteral("T_ENERG")};
    return {-10000, QStringLiteral("NOTFOUND_SUB_ENERG_TABLE")};
}

const TVellEnTypeRoots &Vell_EnTypeRoots()
{
    return roots();
}

void Vell_InitEnTypeRoots()
{
    TVellEnTypeRoots &r = roots();
    r.economic = QStringLiteral("04");
    r.relatedFiles = QStringLiteral("08");
    r.progress = {QStringLiteral("01"), QStringLiteral("10"), QStringLiteral("90")};
    r.caseProgress = QStringLiteral("01");
    r.fees = QStringLiteral("04001");
    r.otherActions = QStringLiteral("10");
    r.thirdAction = QStringLiteral("90");
    r.cashAccounts = QStringLiteral("20");
    r.bailiffAccounts = QStringLiteral("35");
    r.notaryAccounts = QStringLiteral("43");
    r.externalLawyerAccounts = QStringLiteral("40");
    r.contactAccounts = QStringLiteral("45");
    // The 5 characters of a level-2 prefix and the 7 zeros of the filler add up to the full 12.
    r.level2Length = 5;
    r.level2Filler = QStringLiteral("0000000");
    r.specialUserID = -2;
    r.systemAuthorID = -21;
}

QString Vell_GetUDSetDescr(int setId)
{
    if (setId == 0)
        return QString();
    const TOxalGlobF *form = Oxal_GlobalsForm();
    const auto *sets = form ? form->findChild<TOxalDataSet *>(QStringLiteral("UDSetsT")) : nullptr;
    const QVariant description = sets && sets->isActive()
        ? sets->lookup(QStringLiteral("UDS_ID"), {setId}, QStringLiteral("UDS_DESCR"))
        : QVariant();
    return description.isValid() ? description.toString() : QStringLiteral("???");
}

int Vell_NotImplemented()
{
    OxalInfoMessage(QStringLiteral("not implemented in Zeph v.3 and 4!"));
    return 0;
}

// An interest worksheet opens in the ledger's worksheet window, which says
// itself why a file can't be read.
void Vell_OpenTO2File(const QString &FullName, const QString &Companion)
{
    Vell_Routes().Ledger.Vell_ShowMTokoiPlus.Run(QStringLiteral("Σύνθετος Υπολογισμός Τόκων"), FullName, Companion);
}
