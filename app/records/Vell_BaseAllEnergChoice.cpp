// The column chooser of an action list: the choice of the window's list
// kind, its settings keys, the chooser's lists and the SQL it asks for.
#include "Vell_BaseAllEnerg.h"

#include "Vell_EnergFieldChooser.h"
#include "Vell_RecordsKinds.h"

#include <Vell_ApplInfo.h>
#include <Vell_Fields.h>

#include <QAction>
#include <QWidget>

using namespace Qt::StringLiterals;

namespace {

// These words can stand in the settings where an ID list would. DEFAULT has no single meaning:
// choicePersonFields reads it as no columns, choiceCaseFields as every column.
const QString choiceNone = u"NONE"_s;
const QString choiceAll = u"ALL"_s;
const QString choiceDefault = u"DEFAULT"_s;

// The user-defined columns of a person's role: none unless asked for.
QString choicePersonFields(const QString &asked, const QString &role)
{
    if (asked == choiceAll)
        return Vell_MakeFieldsSQL(u"T_SYNALL"_s, role, nullptr, {}, {});
    // DEFAULT is what a missing settings key reads as, so a person's user-defined columns stay out
    // of the list until someone picks them.
    if (asked.isEmpty() || asked == choiceNone || asked == choiceDefault)
        return {};
    return Vell_MakeFieldsSQL(u"T_SYNALL"_s, role, nullptr, asked, {});
}

// The case's user-defined columns: every one unless told otherwise.
QString choiceCaseFields(const QString &asked)
{
    if (asked == choiceAll || asked == choiceDefault)
        return Vell_MakeFieldsSQL(u"T_YPOTHES"_s, QString(), nullptr, {}, {});
    // An empty list would read as every field.
    if (asked.isEmpty() || asked == choiceNone)
        return {};
    return Vell_MakeFieldsSQL(u"T_YPOTHES"_s, QString(), nullptr, asked, {});
}

QString choiceFixedFields(const QString &ids)
{
    // A blank list gives an empty fragment, which baseAllEnergAddIfAny then leaves out together
    // with its comma.
    return ids.trimmed().isEmpty() ? QString() : Vell_MakeFieldListSQLByIds(ids, true);
}

// Every visible user field of one action table, after a comma.
QString choiceActionFields(const QString &role)
{
    const QString columns = Vell_MakeFieldsSQL(u"T_YPENERG"_s, role, nullptr, {}, {});
    // The comma is added here because subTableSelect puts these fragments in as they are, while
    // the case and person fragments get theirs from baseAllEnergAddIfAny.
    return columns.isEmpty() ? QString() : u","_s + columns;
}

} // namespace

// Hands out a reference into the application-wide Vell_ApplInfo, so windows of one list kind work
// on the same choice. Every kind other than VellKind_CurrEnerg falls to the AllEnerg choice.
TVell_OnTheFly_AskedEnergFlds &TVell_BaseAllEnergF::AskedFlds()
{
    TVell_OnTheFly &run = Vell_ApplInfo->OnTheFly;
    return internWindKind == VellKind_CurrEnerg ? run.CurrEnerg_AskedFlds : run.AllEnerg_AskedFlds;
}

bool &TVell_BaseAllEnergF::AskedFldsLoaded()
{
    // Has to choose by the same test as AskedFlds, or the flag of one list kind would guard the
    // choice of the other.
    TVell_OnTheFly &run = Vell_ApplInfo->OnTheFly;
    return internWindKind == VellKind_CurrEnerg ? run.CurrEnerg_AskedFlds_Loaded : run.AllEnerg_AskedFlds_Loaded;
}

void TVell_BaseAllEnergF::Read_AskedFlds_FromIni()
{
    // A second reading would overwrite choices made in this run that have not been written back.
    if (AskedFldsLoaded())
        return;
    TVell_OnTheFly_AskedEnergFlds &flds = AskedFlds();
    for (const auto &list : TVell_EnergFieldChooser::Lists()) {
        // A list without user-defined columns has a null udf member pointer, so only its _CNS_IDS
        // key is read. A missing _UDF_IDS key becomes DEFAULT, a missing _CNS_IDS key an empty
        // list.
        if (list.udf)
            flds.*list.udf = IniReadString(list.keyWord + u"_UDF_IDS"_s, choiceDefault);
        flds.*list.cns = IniReadString(list.keyWord + u"_CNS_IDS"_s, QString());
    }
    AskedFldsLoaded() = true;
}

void TVell_BaseAllEnergF::Write_AskedFlds_ToIni()
{
    TVell_OnTheFly_AskedEnergFlds &flds = AskedFlds();
    // Brings the chooser's state into flds first; the loop below writes from flds, not from the
    // chooser.
    Get_DynamicFields_Changes(flds);
    for (int i = 0; i < int(TVell_EnergFieldChooser::Lists().size()); ++i) {
        // The keys of an untouched list stay as they are, so a key that was never written goes on
        // reading as DEFAULT. Touched and Lists() must share the same index order.
        if (!FieldChooser->Touched(i))
            continue;
        const auto &list = TVell_EnergFieldChooser::Lists().at(std::size_t(i));
        if (list.udf)
            IniWriteString(list.keyWord + u"_UDF_IDS"_s, flds.*list.udf);
        IniWriteString(list.keyWord + u"_CNS_IDS"_s, flds.*list.cns);
    }
}

void TVell_BaseAllEnergF::DispSettingsLExecute()
{
    if (SettPanel->isVisible()) {
        SettPanel->hide();
        return;
    }
    // Filled at the first showing only, so hiding and showing the panel keeps the user's ticks.
    // Fill comes before Apply because the ticks need their items, and UseCustEconom must be
    // settled by then.
    if (!CheckListsFilled) {
        FieldChooser->Fill(UseCustEconom);
        Apply_DynamicFields_Selection(AskedFlds());
        CheckListsFilled = true;
    }
    SettPanel->show();
}

void TVell_BaseAllEnergF::Apply_DynamicFields_Selection(TVell_OnTheFly_AskedEnergFlds &flds)
{
    FieldChooser->Apply(flds);
}

void TVell_BaseAllEnergF::Get_DynamicFields_Changes(TVell_OnTheFly_AskedEnergFlds &flds)
{
    FieldChooser->ReadChanges(flds);
}

void TVell_BaseAllEnergF::Prepare_DynamicFields_SQL(TVell_OnTheFly_AskedEnergFlds &flds)
{
    Case_UsrDefSQL = choiceCaseFields(flds.Case_UDF_IDs);
    // The role words are the aliases under which subTableJoins joins T_SYNALL; renaming one means
    // renaming both.
    Cust_UsrDefSQL = choicePersonFields(flds.Cust_UDF_IDs, u"CUST"_s);
    Anti_UsrDefSQL = choicePersonFields(flds.Anti_UDF_IDs, u"ANTI"_s);
    ThrAnti_UsrDefSQL = choicePersonFields(flds.ThrAnti_UDF_IDs, u"THRANTI"_s);
    Case_CnsFldSQL = choiceFixedFields(flds.Case_CNS_IDs);
    Cust_CnsFldSQL = choiceFixedFields(flds.Cust_CNS_IDS);
    Anti_CnsFldSQL = choiceFixedFields(flds.Anti_CNS_IDs);
    ThrAnti_CnsFldSQL = choiceFixedFields(flds.ThrAnti_CNS_IDs);
    Energ_CnsFldSQL = choiceFixedFields(flds.Energ_CNS_IDs);
    // These three ignore flds. Each serves one branch of the union, and subTableSelect picks the
    // one for its table.
    Rest_UsrDefSQL = choiceActionFields(u"REST"_s);
    Econom_UsrDefSQL = choiceActionFields(u"ECONOM"_s);
    RelFiles_UsrDefSQL = choiceActionFields(u"RELFILES"_s);
}

void TVell_BaseAllEnergF::Get_Need_MoreJoins(TVell_OnTheFly_AskedEnergFlds &)
{
    // The originator and the arm are joined for everyone who may see fees,
    // whichever fields are chosen; the price lists always.
    NeedJoin_Cust_Arm1 = UseCustEconom;
    NeedJoin_Cust_Orig = UseCustEconom;
    NeedJoin_4ProyPol = true;
}
