// The proposal of the stamps window: the base amount asked, the lines of the
// window replaced by what the office's stored script appends for it.
#include "Vell_OneEnEnshma.h"

#include <Oxal_ApplLib.h>
#include <Oxal_DInput.h>
#include <Oxal_DataSet.h>
#include <Oxal_Field.h>
#include <Oxal_FormatFloat.h>
#include <Oxal_GridDBTableView.h>
#include <Oxal_Menus.h>
#include <Oxal_MessageHook.h>
#include <Oxal_Script.h>
#include <Oxal_ScriptModules.h>
#include <Oxal_ScriptObjects.h>
#include <Oxal_WindLib.h>
#include <VellGlobals.h>
#include <Vell_FormScript.h>
#include <Vell_OneEnClass.h>

#include <QLabel>

#include <array>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {

const QString ProposalState = u"ENSHMOVECALC_STATUS"_s;
const QString ProposalReplaceWarning = u"Υπάρχουν ήδη ποσά ενσήμων στην κίνηση!<br>Αν προβείτε σε αυτόματο "
                                       "υπολογισμό,<br>τα υπάρχοντα ποσά θα διαγραφούν!"_s;
const QString ProposalNotFound = u"Δεν βρέθηκε τέτοιο Είδος Ενσήμου! (Είδος: %D Αξία: %f)"_s;

// The row of the globals form's stamp types that has every field's value, or -1.
int stampTypeRow(const TOxalDataSet &types, const QList<std::pair<QString, QVariant>> &wanted)
{
    for (int row = 0; row < types.recordCount(); ++row) {
        bool same = true;
        for (const auto &[field, value] : wanted) {
            // Values are compared as numbers within 0.000001, so an amount that went through
            // floating point still matches. The first row that fits in all fields wins.
            const QVariant stored = types.valueAt(row, types.fieldIndex(field));
            same = same && std::abs(stored.toDouble() - value.toDouble()) < 0.000001;
        }
        if (same)
            return row;
    }
    return -1;
}

// The procedures act on the stamps window that runs the script: there is
// one at a time.
TOxalScriptValue proposalProcedure(TOxalScriptCall &call)
{
    // The window is looked up at each call because the compiled script is kept beyond a single
    // window; a pointer stored at declaration could belong to one already closed.
    auto *window = qobject_cast<TOneEnEnshmaF *>(Find_WindowForm(TOneEnEnshmaF::WindowKind, 0));
    if (!window)
        return {};
    // The name is compared in upper case although the declarations use mixed case.
    if (call.name == u"APPEND_BY_ENSHTY_ID")
        window->Append_By_EnshTy_ID(int(call.arg(0).toInteger()), int(call.arg(1).toInteger()));
    else if (call.name == u"APPEND_BY_CATEG_VALUE")
        window->Append_By_Categ_Value(int(call.arg(0).toInteger()), call.arg(1).toDouble(),
                                      int(call.arg(2).toInteger()));
    return {};
}

} // namespace

// Clears the whole list, not just lines from an earlier proposal: new lines are removed and the
// others marked as deleted for the action.
void TOneEnEnshmaF::dropProposedLines()
{
    View1->beginUpdate();
    // With the filter on, a line would leave the list as soon as it is marked and the row numbers
    // would shift under the loop.
    LocalT->setFiltered(false);
    const int state = LocalT->fieldIndex(ProposalState);
    // Goes backwards so that a removed row does not move those still to come. States 2, 1, 4 end
    // as 4, 4: the last is left alone, the middle one removed, the first marked.
    for (int row = LocalT->recordCount() - 1; row >= 0; --row) {
        LocalT->setPosition(row);
        if (LocalT->valueAt(row, state).toInt() == LineNew) {
            LocalT->deleteRecord();
        } else if (LocalT->valueAt(row, state).toInt() != LineDeleted) {
            LocalT->edit();
            LocalT->fieldByName(ProposalState).setInteger(LineDeleted);
            LocalT->post();
        }
    }
    LocalT->setFiltered(true);
    View1->endUpdate();
    Control_Edited(LocalT);
}

// The last base amount is offered again as the default. A cancelled dialog returns false and
// leaves ABaseVal and the label as they were.
bool TOneEnEnshmaF::askBaseValue()
{
    const QString fields = u"FLOAT|!Ποσό|"_s + QString::number(ABaseVal, 'f', 2) + u"||"_s;
    if (!OxalInputDlg(-1, -1, u"Συμπλήρωση Ποσού"_s,
                      u"Συμπληρώστε το ποσό επί του οποίο θα γίνει ο υπολογισμός: "_s, fields))
        return false;
    ABaseVal = Appl_Info ? Appl_Info->Inp_Arr[1].toDouble() : 0;
    BaseValLab->setText(u" O υπολογισμός έγινε επί αξίας: "_s
                        + Oxal_FormatFloat(u"###,###.00 €"_s, ABaseVal, TOxalNumberSeparators()));
    return true;
}

void TOneEnEnshmaF::DoProposeLExecute()
{
    if (!DoProposeL->isEnabled())
        return;
    // The edited line is posted first, so that the walk in dropProposedLines starts from a dataset
    // at rest.
    if (LocalT->state() != TOxalDataSetState::Browse)
        LocalT->post();
    // The warning is needed only when lines are listed; those already deleted are hidden and do
    // not raise it.
    if (!LocalT->isEmpty()
        && OxalMessageDlg(ProposalReplaceWarning, mkWarning, {u"Ά&κυρο"_s, u"&Ναί"_s}, 1) != 2)
        return;
    dropProposedLines();
    if (askBaseValue())
        Load_And_Run_OneEn_Enshma_Script();
}

// The cache has read the dialect and the source; clearing keeps them.
bool TOneEnEnshmaF::declareProposal(TVell_FormScript &Object)
{
    TOxalScript &engine = Object.Script;
    // The variables and both procedures must be declared before compile(), as the script's text
    // refers to them.
    engine.clear();
    Object.Objects = TOxalScriptObjects::of(engine);
    Oxal_AddRegisteredModules(engine);
    engine.addVariable(u"EN_CATEG"_s, u"integer"_s, BaseEnClass->EData.En_Categ);
    engine.addVariable(u"BASE_VAL"_s, u"real"_s, ABaseVal);
    engine.addFunction(u"procedure Append_By_EnshTy_ID(EnshTy_ID, pieces: integer);"_s, &proposalProcedure);
    engine.addFunction(u"procedure Append_By_Categ_Value(Enshty_Categ:integer; AVal:real; Pieces:integer);"_s,
                       &proposalProcedure);
    if (!engine.compile())
        return false;
    // Set only after a successful compile, so a script that failed is declared from the start at
    // the next try.
    Object.Tag = TVell_FormScript::Compiled;
    return true;
}

void TOneEnEnshmaF::Load_And_Run_OneEn_Enshma_Script()
{
    TVellGlobF *globals = Vell_GlobalsForm();
    // Held as a shared pointer, so the script stays alive while it runs and calls back into this
    // window.
    EnshmaScript = globals ? globals->OneEnEnshmaScript() : nullptr;
    if (!EnshmaScript)
        return;
    TOxalScript &engine = EnshmaScript->Script;
    // A script compiled earlier still has the values of its last run, so the category and the base
    // amount are set again before each execution.
    if (EnshmaScript->Tag == TVell_FormScript::Compiled) {
        engine.setVariable(u"EN_CATEG"_s, BaseEnClass->EData.En_Categ);
        engine.setVariable(u"BASE_VAL"_s, ABaseVal);
    } else if (!declareProposal(*EnshmaScript)) {
        OxalInfoMessage(engine.error().message);
        return;
    }
    if (!engine.execute())
        OxalInfoMessage(engine.error().text());
}

// An unknown type is passed over in silence, unlike in Append_By_Categ_Value. The state is not set
// here: the post turns an empty one into new, which relies on Trap_changes being on, as it is once
// the window is unlocked.
void TOneEnEnshmaF::Append_By_EnshTy_ID(int EnshTy_ID, int Pieces)
{
    TVellGlobF *globals = Vell_GlobalsForm();
    if (!globals)
        return;
    const TOxalDataSet &types = *globals->EnshmaTypesT;
    const int row = stampTypeRow(types, {{u"ENSHTY_ID"_s, EnshTy_ID}});
    if (row < 0)
        return;
    LocalT->insert();
    setLine(EnshTy_ID, types.valueAt(row, types.fieldIndex(u"ENSHTY_VALUE"_s)).toDouble(),
            types.valueAt(row, types.fieldIndex(u"ENSHTY_CATEG"_s)).toInt(), Pieces);
    LocalT->fieldByName(u"ENSHMOVE_INOUT"_s).setInteger(-1);
    LocalT->post();
}

// Finds the type by category and value, for scripts that do not know its id. An AVal of 1.125 is
// sought as 1.12 and one of 1.375 as 1.38.
void TOneEnEnshmaF::Append_By_Categ_Value(int Enshty_Categ, double AVal, int Pieces)
{
    TVellGlobF *globals = Vell_GlobalsForm();
    if (!globals)
        return;
    // Two decimals, halves to the even cent.
    const double value = std::nearbyint(AVal * 100) / 100;
    const TOxalDataSet &types = *globals->EnshmaTypesT;
    const int row = stampTypeRow(types, {{u"ENSHTY_CATEG"_s, Enshty_Categ}, {u"ENSHTY_VALUE"_s, value}});
    if (row < 0) {
        // The rounded value is shown, since that is what was sought; the script goes on after the
        // message.
        const std::array<TOxalScriptValue, 2> shown{TOxalScriptValue(Enshty_Categ), TOxalScriptValue(value)};
        OxalInfoMessage(OxalScriptFormat::format(ProposalNotFound, shown, TOxalScriptFormatSettings::greek()));
        return;
    }
    LocalT->append();
    setLine(types.valueAt(row, types.fieldIndex(u"ENSHTY_ID"_s)).toInt(), value, Enshty_Categ, Pieces);
    LocalT->fieldByName(u"ENSHMOVE_INOUT"_s).setInteger(-1);
    LocalT->post();
}
