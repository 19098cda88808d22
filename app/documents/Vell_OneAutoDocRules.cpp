/*
 * Turns a type's definition text into parameter rows and proposes their values from the case, its
 * opponents and a lawyer. Load_Definition must have built Table_A before values can be proposed.
 * CalcValuesLExecute then reopens the case data, lets proposeRow choose between default, function,
 * column and script row by row, fills the lawyer's rows last and reports through OnRowsShown.
 * Locating a row's opponent moves SyQ and sets m_hasOpponent; opponentText, opponentSex and
 * naturalPerson read that state, so they answer for the opponent located last.
 */
#include "Vell_OneAutoDocRules.h"

#include <OxalGlobals.h>
#include <Oxal_ApplLib.h>
#include <Oxal_ClientKbm_DM.h>
#include <Oxal_DataSet.h>
#include <Oxal_Declension.h>
#include <Oxal_Field.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_LangLib.h>
#include <Oxal_MessageHook.h>
#include <Oxal_ServerError.h>
#include <VellGlobals.h>
#include <Vell_PrExF.h>
#include <Vell_Routes.h>

using namespace Qt::StringLiterals;

namespace {

const QString OpponentPairStart = u"0<@||@>ANTI"_s;
const QString LawyerPairStart = u"0<@||@>LAWYER"_s;

TVell_AutoDocRow definitionRowOfFields(const QString &line)
{
    // Cuts or pads to exactly RowColumns fields, so that the column constants can index a row even
    // when its line was short.
    TVell_AutoDocRow row = Vell_AutoDocSplitLine(line).mid(0, TOneAutoDocRules::RowColumns);
    while (row.size() < TOneAutoDocRules::RowColumns)
        row.append(QString());
    return row;
}

// Field 5 of a pair: the masculine text, "|", the feminine one.
TVell_AutoDocRow definitionWordPair(const QString &line)
{
    TVell_AutoDocRow pair = definitionRowOfFields(line);
    const QString texts = pair[TOneAutoDocRules::ColSource];
    const qsizetype bar = texts.indexOf(u'|');
    // For "του|της" ColSource keeps "του" and ColValue gets "της"; a text without a bar serves
    // both genders.
    pair[TOneAutoDocRules::ColSource] = bar < 0 ? texts : texts.left(bar);
    pair[TOneAutoDocRules::ColValue] = bar < 0 ? texts : texts.mid(bar + 1);
    return pair;
}

void copyOpponentsOfKind(TOxalKbmClientQuery &opponents, const QString &mainFlag, TOxalDataSet &copy)
{
    copy.copyStructureFrom(opponents);
    copy.open();
    opponents.setFilter([mainFlag](const TOxalDataSet &rows) {
        return rows.fieldByName(u"CRY_MAIN"_s).asString() == mainFlag;
    });
    opponents.setFiltered(true);
    copy.appendRowsFrom(opponents);
    // The filter is lifted again after the copy, since locateOpponent counts positions over all of
    // SyQ and not over one kind.
    opponents.setFiltered(false);
    opponents.setFilter({});
}

// The user's data that the user lookup leaves in the last-lookup slots.
enum TLawyerSlot { LawyerSlotRegistry = 5, LawyerSlotSurname = 6, LawyerSlotFirstName = 7, LawyerSlotSex = 8 };

QString lastLookupText(int slot)
{
    const QVariant value = Appl_Info ? Appl_Info->Var_Arr[size_t(slot)] : QVariant();
    return value.isNull() ? QString() : value.toString();
}

constexpr int LawyerPicked = 1;

} // namespace

TOneAutoDocRules::TOneAutoDocRules()
    : YpQ(std::make_unique<TOxalKbmClientQuery>()),
      SyQ(std::make_unique<TOxalKbmClientQuery>()),
      Anti1Q(std::make_unique<TOxalDataSet>()),
      Anti2Q(std::make_unique<TOxalDataSet>())
{
    YpQ->setObjectName(u"YpQ"_s);
    SyQ->setObjectName(u"SyQ"_s);
    Anti1Q->setObjectName(u"Anti1Q"_s);
    Anti2Q->setObjectName(u"Anti2Q"_s);
    YpQ->setSQL(u"select * from T_YPOTHES where YP_ID = ?"_s);
    // CRY_ID settles the order within each CRY_MAIN group, so the first, second and third opponent
    // stay the same at the next opening as long as the data does.
    SyQ->setSQL(u"select * from T_SYNALL join T_CROSSYP on CRY_PERSON = SY_ID"
                " where CRY_YP = ? and CRY_KIND = 2 order by CRY_MAIN, CRY_ID"_s);
    ForMemoArr.resize(4);
    TheDoc.SetOutFile(u"outfile.doc"_s);
    TheDoc.OnImageFormat = &TOneAutoDocRules::TheDocImageFormat;
    if (auto *globals = qobject_cast<TVellGlobF *>(Oxal_GlobalsForm()))
        TheDoc.SetUDFList(&globals->RTF_LIB);
}

TOneAutoDocRules::~TOneAutoDocRules() = default;

void TOneAutoDocRules::Load_Definition(const QString &definition)
{
    Table_A.clear();
    Anti_Lekts.clear();
    Lawyer_Lekts.clear();
    for (const QString &line : definition.split(u"\r\n"_s)) {
        const QString trimmed = line.trimmed();
        if (trimmed.isEmpty())
            continue;
        // Both kinds of word pair are recognised on the trimmed line and kept out of Table_A; a
        // parameter row is split from the untrimmed line, so blanks at its edges survive.
        if (trimmed.startsWith(OpponentPairStart))
            Anti_Lekts.append(definitionWordPair(trimmed));
        else if (trimmed.startsWith(LawyerPairStart))
            Lawyer_Lekts.append(definitionWordPair(trimmed));
        else
            Table_A.append(definitionRowOfFields(line));
    }
}

void TOneAutoDocRules::Open_CaseData()
{
    if (auto *dm = Oxal_ApplDataModule())
        dm->Assign_Queries({YpQ.get(), SyQ.get()});
    YpQ->setParams({CaseID});
    SyQ->setParams({CaseID});
    YpQ->OxalOpen();
    SyQ->OxalOpen();
    copyOpponentsOfKind(*SyQ, u"+"_s, *Anti1Q);
    copyOpponentsOfKind(*SyQ, u"-"_s, *Anti2Q);
}

void TOneAutoDocRules::CalcValuesLExecute()
{
    if (OpenMode == OpenStored
        && OxalMessageDlg(u"Ζητήσατε να <b>επαναϋπολογισθούν</b> οι τιμές των παραμέτρων<br>βάσει των Δεδομένων"
                          " της Βάσης!<br>Οι τυχόν -δια χειρός- αλλαγές σας θα χαθούν!<br>Θα προχωρήσετε;"_s,
                          mkQuestion, {u"&Ναί"_s, u"^Όχ&ι"_s}, 2)
               == 2)
        return;
    try {
        // A server error ends the calculation before any row has been touched, so the values shown
        // stay as they were.
        Open_CaseData();
    } catch (const EOxalServerError &error) {
        OxalMessageDlg(error.message(), mkStop, {Oxal_MsgOKCaption()}, 1);
        return;
    }
    for (int row = 0; row < Table_A.size(); ++row) {
        // Each row has its own try: one that fails is reported by key and description, and the
        // next ones are still calculated.
        try {
            proposeRow(row);
        } catch (const std::exception &error) {
            showRowError(row, QString::fromUtf8(error.what()));
        }
    }
    // Comes after the loop because sources such as "#LAWYER_REGISTRY" match no built-in function:
    // proposeRow finds no value for them, and this call supplies it from the case's YP_USER.
    Calc_lawyer_Strings(caseText(u"YP_USER"_s).toInt());
    showRows();
}

// A default value as it stands; otherwise the source's flags taken out and
// the rest a function ("#") or a column, then the row script ("^").
void TOneAutoDocRules::proposeRow(int row)
{
    TVell_AutoDocRow &fields = Table_A[row];
    if (Uni_UpperCase_Latin(fields[ColParams]) == u"HAS_DEFAULT_VALUE"_s) {
        fields[ColValue] = fields[ColSource];
        return;
    }
    QString name = fields[ColSource].trimmed();
    if (name.isEmpty())
        return;
    // Both flags are read before they are removed: "#FULLNAME_GENIKH^" calls FULLNAME_GENIKH and
    // then runs the row's script, which can read and replace the function's result.
    const bool function = name.contains(u'#');
    const bool script = name.contains(u'^');
    name.remove(u'#').remove(u'^');
    // A source of flags alone is a row of a script only.
    if (!name.isEmpty() && function)
        Calc_By_Function(row, name);
    else if (!name.isEmpty())
        Calc_By_Db(row, name);
    if (script)
        Call_FS_RowCode(row);
}

void TOneAutoDocRules::Calc_By_Db(int row, const QString &name)
{
    const QString column = name.toUpper();
    if (column.startsWith(u"YP_"_s)) {
        value(row) = caseText(column);
        return;
    }
    locateOpponent(row);
    value(row) = opponentText(column);
}

void TOneAutoDocRules::Calc_lawyer_Strings(int userId)
{
    // Fills the lookup slots that the next lines read, so it has to come first.
    Get_UserName(userId);
    const QString registry = lastLookupText(LawyerSlotRegistry);
    const QString firstName = lastLookupText(LawyerSlotFirstName);
    const QString surname = lastLookupText(LawyerSlotSurname);
    const bool feminine = lastLookupText(LawyerSlotSex).toInt() == 2;
    for (TVell_AutoDocRow &fields : Table_A) {
        // Drops the leading flag, "#LAWYER_O_H" becoming "LAWYER_O_H"; the rest must then match in
        // full.
        const QString name = fields[ColSource].toUpper().trimmed().mid(1);
        if (name == u"LAWYER_FULLNAME"_s)
            fields[ColValue] = (firstName + u' ' + surname).trimmed();
        else if (name == u"LAWYER_FULLNAME_GENIKH"_s)
            fields[ColValue] = (Get_FName_Genikh(firstName, feminine ? 1 : 0) + u' '
                                + Get_LName_Genikh(surname, feminine))
                                   .trimmed();
        else if (name == u"LAWYER_REGISTRY"_s)
            fields[ColValue] = registry;
        else if (name == u"LAWYER_O_H"_s)
            fields[ColValue] = feminine ? u"η"_s : u"ο"_s;
    }
}

bool TOneAutoDocRules::SelectDikigL(TOxalFormF *caller)
{
    if (!Appl_Info)
        return false;
    // A value below LawyerPicked is set beforehand, so a dialog closed without setting a result
    // counts as no choice.
    Appl_Info->ModalResultInt = -999;
    const QString caption = u"Επιλογή Δικηγόρου Δικογράφου"_s;
    Vell_Routes().Persons.Vell_SelectUserModal.Run(caption, caller, caption);
    if (Appl_Info->ModalResultInt < LawyerPicked)
        return false;
    Calc_lawyer_Strings(Appl_Info->Var_Arr[0].toInt());
    showRows();
    return true;
}

void TOneAutoDocRules::TheDocImageFormat(int formatIndex, TEkImageFormat &format)
{
    if (formatIndex > 0)
        TVell_PrExF::wrepImageFormat(formatIndex, format);
}

int TOneAutoDocRules::RowOfKey(const QString &key) const
{
    // The first row wins on duplicate keys, and case matters, which is why scriptCall upper-cases
    // the name before it asks.
    for (int row = 0; row < Table_A.size(); ++row)
        if (Table_A[row][ColKey] == key)
            return row;
    return -1;
}

void TOneAutoDocRules::showRows()
{
    if (OnRowsShown)
        OnRowsShown();
}

void TOneAutoDocRules::showRowError(int row, const QString &error) const
{
    OxalMessageDlg(u"Σφάλμα στον υπολογισμό των μεταβλητών του Εγγράφου <br>(%1: %2)<br>(%3)"_s.arg(
                       Table_A[row][ColKey], Table_A[row][ColDescr], error),
                   mkStop, {Oxal_MsgOKCaption()}, 1);
}

// Person number "2" the second opponent, "3" the third, any other the first.
// A case with fewer opponents reads as one without: empty texts, sex 0.
bool TOneAutoDocRules::locateOpponent(int row)
{
    const QString person = Table_A[row][ColPerson].trimmed();
    const int position = person == u"2"_s ? 1 : person == u"3"_s ? 2 : 0;
    // The position counts from 0, so person "3" needs at least three records. On success SyQ stays
    // on that record for the reads that follow.
    m_hasOpponent = SyQ->isActive() && position < SyQ->recordCount() && SyQ->setPosition(position);
    return m_hasOpponent;
}

QString TOneAutoDocRules::opponentText(const QString &column) const
{
    // The column is looked up before the opponent is checked, so a wrong column name is treated
    // alike in cases with and without opponents.
    TOxalField &field = SyQ->fieldByName(column);
    return m_hasOpponent ? field.asString() : QString();
}

int TOneAutoDocRules::opponentSex() const
{
    return opponentText(u"SY_SEX"_s).toInt();
}

QString TOneAutoDocRules::caseText(const QString &column) const
{
    TOxalField &field = YpQ->fieldByName(column);
    return YpQ->isEmpty() ? QString() : field.asString();
}

bool TOneAutoDocRules::naturalPerson() const
{
    // Without an opponent the text is empty and this is false, so phrases such as KATOIKOY_MEEDRA
    // take their company form.
    return opponentText(u"SY_ISFP"_s) == u"+"_s;
}
