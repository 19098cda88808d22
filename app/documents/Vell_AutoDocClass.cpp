/*
 * Keeps the value rows of one document in memory and converts them to and from stored text. The
 * definition text is parsed into FDefData, Create_DispData expands that into FAutoDocData, and
 * restored lines then overwrite values by key. Each step reads what the one before left behind, so
 * a restore before the rows exist changes nothing. Opponent IDs and sexes sit in lists indexed
 * from 1, sized by Create_DispData.
 */
#include "Vell_AutoDocClass.h"

#include "Vell_AutoDocDefinition.h"
#include "Vell_AutoDocValues.h"

#include <OxalGlobals.h>
#include <Oxal_DataSet.h>
#include <Oxal_Field.h>
#include <Oxal_MessageHook.h>
#include <Oxal_PlainMessage.h>
#include <Oxal_Script.h>

#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace {

const QString AutoDocSexRowKey = u"SEX_ANTI"_s;
const QString AutoDocFileNamePrefixKey = u"DOCFNAME_PREFIX"_s;
const QString AutoDocCrLf = u"\r\n"_s;
constexpr int AutoDocMaxFields = 8;
constexpr int AutoDocMinLineLength = 3;
constexpr int AutoDocScriptLengthLimit = 20;

// CRLF comes first in the pattern; otherwise a Windows line end would split twice and yield an
// extra empty line. Empty text gives one empty line, not an empty list.
QStringList autoDocLines(const QString &text)
{
    return text.split(QRegularExpression(u"\r\n|\r|\n"_s));
}

// Missing trailing fields read as empty strings, so short lines are accepted. Type and key are
// normalised here because later comparisons are exact. The row script is not trimmed, and its
// markers become real line breaks, as a definition has to fit on one line.
TAutoDocDefItem autoDocDefinitionOfLine(const QString &line)
{
    const QStringList fields = Vell_AutoDocSplitLine(line).mid(0, AutoDocMaxFields);
    TAutoDocDefItem def;
    def.attr = fields.value(0).trimmed().toInt(); // 0 for a text that is no integer
    def.typestr = Vell_AutoDocLatinUpper(fields.value(1).trimmed());
    def.orgkey = Vell_AutoDocLatinUpper(fields.value(2).trimmed());
    def.descr = fields.value(3).trimmed();
    def.FnOrConst = Vell_AutoDocLatinUpper(fields.value(4).trimmed());
    def.FnParams = fields.value(5).trimmed();
    def.RowScript = QString(fields.value(6)).replace(Vell_AutoDocLineBreakMarker, AutoDocCrLf);
    return def;
}

bool autoDocMakesNoRow(int attr)
{
    // Tests the bit, not the whole value: 2, 3 and 18 (16 + 2) make no row, while 0, 1, 16 and 128
    // do.
    return attr & AutoDocAttrNoRow;
}

} // namespace

TAutoDocClass::TAutoDocClass() = default;
TAutoDocClass::~TAutoDocClass() = default;

int TAutoDocClass::AntiSex(int n) const
{
    // Slot 0 is unused, so 0, negative numbers and numbers past the last opponent all give 0.
    return n > 0 && n < FAntiSexes.size() ? FAntiSexes.at(n) : 0;
}

void TAutoDocClass::Read_AutoDocType_Info(const TOxalDataSet &typeRow)
{
    const auto text = [&typeRow](const QString &name) { return typeRow.fieldByName(name).asString(); };
    FADT_ID = typeRow.fieldByName(u"ADT_ID"_s).asInteger();
    FADT_EnCategID = typeRow.fieldByName(u"ADT_EN_CATEG"_s).asInteger();
    FADT_Definition = text(u"ADT_DEFINITION"_s);
    FADT_Indication = text(u"ADT_INDICATION"_s);
    FADT_Code = text(u"ADT_CODE"_s);
    FADT_Name = text(u"ADT_NAME"_s);
    FADT_TemplFName = text(u"ADT_FNAME"_s);
    // Goes through the setter so that FHasScript matches the new text and an attached script
    // object is cleared.
    SetFSCode(text(u"ADT_SCRIPT"_s));
}

void TAutoDocClass::SetFSCode(const QString &code)
{
    FFSCode = autoDocLines(code);
    // The joined length must exceed 20, with each line break counted as two characters: 20 is
    // still no script, 21 is one.
    FHasScript = FFSCode.join(AutoDocCrLf).length() > AutoDocScriptLengthLimit;
    if (FTheScript)
        FTheScript->clear();
}

void TAutoDocClass::Load_Definitions()
{
    FDefData.clear();
    for (const QString &line : autoDocLines(FADT_Definition)) {
        if (line.trimmed().length() >= AutoDocMinLineLength)
            FDefData.append(autoDocDefinitionOfLine(line));
    }
}

// Rebuilds all rows and resets the sexes to 0, so earlier values are lost. With two opponents, a
// per-opponent key A and a plain key B, the rows are SEX_ANTI_1, A_1, SEX_ANTI_2, A_2, B. A
// missing or closed FAntiQ is reported and treated as no opponents, which leaves only the plain
// rows.
void TAutoDocClass::Create_DispData()
{
    int opponents = 0;
    if (FAntiQ && FAntiQ->isActive())
        opponents = FAntiQ->recordCount();
    else
        Oxal_ShowPlainMessage(u"Closed FAntiQ DataSet!"_s);
    FAntiIDS = QList<int>(opponents + 1, 0);
    FAntiSexes = QList<int>(opponents + 1, 0);
    if (opponents > 0) {
        FAntiQ->first();
        // The number n follows the dataset's order and becomes part of the row keys. That order
        // must be the same when stored values are restored, or they land on another opponent.
        for (int n = 1; n <= opponents; ++n, FAntiQ->next())
            FAntiIDS[n] = FAntiQ->fieldByName(u"SY_ID"_s).asInteger();
    }
    FAutoDocData.clear();
    const TAutoDocDefItem sexRow{AutoDocAttrSex, u"INT"_s, AutoDocSexRowKey, u"Φύλο Αντιδίκου"_s, {}, {}, {}};
    for (int n = 1; n <= opponents; ++n) {
        addRows(sexRow, n);
        for (const TAutoDocDefItem &def : std::as_const(FDefData)) {
            if (def.attr == AutoDocAttrPerOpponent)
                addRows(def, n);
        }
    }
    for (const TAutoDocDefItem &def : std::as_const(FDefData)) {
        if (def.attr != AutoDocAttrPerOpponent && !autoDocMakesNoRow(def.attr))
            addRows(def, -1);
    }
    FAntiCnt = opponents;
}

// Appends one row. Opponent 2 turns SEX_ANTI into SEX_ANTI_2 and adds (2) to the description; with
// -1 the key stays plain and AntiAA and AntiID keep their -1.
void TAutoDocClass::addRows(const TAutoDocDefItem &def, int opponent)
{
    TAutoDocItem row;
    row.orgkey = def.orgkey;
    row.typestr = def.typestr;
    row.key = def.orgkey;
    row.descr = def.descr;
    row.attr = def.attr;
    row.ValueVal = Vell_AutoDocInitialValue(def.typestr);
    if (opponent > 0) {
        row.key += u'_' + QString::number(opponent);
        row.descr += u" ("_s + QString::number(opponent) + u')';
        row.AntiAA = opponent;
        row.AntiID = FAntiIDS.at(opponent);
    }
    FAutoDocData.append(row);
}

// Stored lines whose key no longer has a row are dropped, and rows without a stored line keep
// their initial value.
void TAutoDocClass::Fill_DispData_ByRestoredData()
{
    for (const QString &line : autoDocLines(FDataStored)) {
        if (!line.isEmpty())
            restoreLine(line);
    }
}

void TAutoDocClass::restoreLine(const QString &line)
{
    const QStringList fields = Vell_AutoDocSplitLine(line);
    for (TAutoDocItem &row : FAutoDocData) {
        if (row.key != fields.value(0))
            continue;
        row.ValueVal = Vell_AutoDocRestoredValue(row.typestr, fields.value(1));
        // The sex and the lawyer are also held outside the rows, so restoring the row value alone
        // would leave FAntiSexes, FLawyerID and the display name behind.
        if (row.typestr == u"INT"_s && row.attr == AutoDocAttrSex)
            Set_AntiSex(row.AntiAA, row.ValueVal.toInt());
        else if (row.typestr == u"INT"_s && row.attr == AutoDocAttrLawyer)
            SetLawyerID(row.ValueVal.toInt());
        return;
    }
}

void TAutoDocClass::Prepare_Data4Store()
{
    QStringList lines;
    for (const TAutoDocItem &row : std::as_const(FAutoDocData))
        lines << row.key + Vell_AutoDocFieldSeparator + Vell_AutoDocStoredText(row.typestr, row.ValueVal);
    FDataStored = lines.join(AutoDocCrLf);
}

// The argument is normalised like the definition keys, then compared exactly; the first match
// wins. Rows of an opponent are found only with their number, as in SEX_ANTI_1.
int TAutoDocClass::Get_DataIdxBykey(const QString &AKey) const
{
    const QString key = Vell_AutoDocLatinUpper(AKey.trimmed());
    for (int i = 0; i < FAutoDocData.size(); ++i) {
        if (FAutoDocData.at(i).key == key)
            return i;
    }
    return -1;
}

// Searches the definitions by unnumbered key, including those that make no row. The index belongs
// to FDefData and must not be used on the value rows.
int TAutoDocClass::Get_DefIdxByOrgKey(const QString &AKey) const
{
    const QString key = Vell_AutoDocLatinUpper(AKey.trimmed());
    for (int i = 0; i < FDefData.size(); ++i) {
        if (FDefData.at(i).orgkey == key)
            return i;
    }
    return -1;
}

QVariant TAutoDocClass::Get_ValueBykey(const QString &AKey) const
{
    const int i = Get_DataIdxBykey(AKey);
    if (i >= 0)
        return FAutoDocData.at(i).ValueVal;
    // The file name prefix is optional in a type, so its absence gives no message; the result is
    // an invalid variant either way.
    if (AKey != AutoDocFileNamePrefixKey)
        OxalInfoMessage(AKey + u" not found for Get!"_s);
    return {};
}

// Changes the row's value only. Set_AntiSex and SetLawyerID are the calls that update the state
// kept beside the rows.
void TAutoDocClass::Set_ValueBykey(const QString &AKey, const QVariant &AVarVal)
{
    const int i = Get_DataIdxBykey(AKey);
    if (i >= 0)
        FAutoDocData[i].ValueVal = AVarVal;
    else
        OxalInfoMessage(AKey + u" not found for Set!"_s);
}

QString TAutoDocClass::Get_ResultDocFName_Prefix() const
{
    const QVariant prefix = Get_ValueBykey(AutoDocFileNamePrefixKey);
    return prefix.isNull() ? QString() : prefix.toString();
}

void TAutoDocClass::Set_AntiSex(int Idx1Based, int AVal)
{
    // Numbers outside the opponents are ignored, and the opponent's SEX_ANTI row is not touched.
    if (Idx1Based > 0 && Idx1Based < FAntiSexes.size())
        FAntiSexes[Idx1Based] = AVal;
}

void TAutoDocClass::SetLawyerID(int id)
{
    FLawyerID = id;
    // The display name is updated before the row search, so it is right even when the type has no
    // lawyer row.
    CalcLawyerData();
    for (TAutoDocItem &row : FAutoDocData) {
        if (row.attr == AutoDocAttrLawyer) {
            row.ValueVal = qint64(id);
            return;
        }
    }
}

void TAutoDocClass::CalcLawyerData()
{
    // An ID below 1 means no lawyer is set, and no user name is looked up for it. Both texts begin
    // with a space.
    FlawyerDispName = FLawyerID < 1 ? u" Δεν έχει Ορισθεί"_s : u' ' + Get_UserName(FLawyerID);
}
