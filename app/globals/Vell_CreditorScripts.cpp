#include "VellGlobals.h"
#include "Vell_FormScript.h"

#include "Oxal_DataSet.h"

#include <algorithm>
#include <iterator>

namespace {

constexpr int CreditorScriptCategory = 1;
constexpr int CreditorScriptCodeBase = 4000;

// The creditors whose action cards carry a script: the three own-company
// flags of the creditor sub-record and the external creditors.
constexpr int OwnCompanyScriptCodes[] = {901, 902, 903};
constexpr int ExternalScriptCodes[] = {140, 141, 142, 143, 144, 145, 146, 147, 150, 170};

template<std::size_t N> bool listed(const int (&codes)[N], int creditor)
{
    return std::find(std::begin(codes), std::end(codes), creditor) != std::end(codes);
}

// The position in the scripts table of the stored row of the category and
// code, or -1.
int storedRowOf(const TOxalDataSet &scripts, int category, const QString &wanted)
{
    const int categ = scripts.fieldIndex(QStringLiteral("SCRIPT_CATEG"));
    const int code = scripts.fieldIndex(QStringLiteral("SCRIPT_CODE"));
    for (int i = 0; i < scripts.recordCount(); ++i) {
        if (scripts.valueAt(i, categ).toInt() == category && scripts.stringAt(i, code).trimmed() == wanted)
            return i;
    }
    return -1;
}

// The object of a stored row, made when first asked for; its dialect and
// source are read again while it is marked for rereading.
void readWhenMarked(std::shared_ptr<TVell_FormScript> &object, const TOxalDataSet &scripts, int row)
{
    if (!object)
        object = std::make_shared<TVell_FormScript>();
    if (object->Tag != TVell_FormScript::MustReread)
        return;
    const QString dialect =
        Vell_ScriptDialect(scripts.valueAt(row, scripts.fieldIndex(QStringLiteral("SCRIPT_LANG"))).toInt());
    if (!dialect.isEmpty())
        object->Script.setDialect(dialect);
    object->Script.setSource(scripts.stringAt(row, scripts.fieldIndex(QStringLiteral("SCRIPT_SOURCE"))));
    object->Tag = TVell_FormScript::Loaded;
}

} // namespace

bool TVellGlobF::Is_CreditorScriptCode(int creditor)
{
    return listed(OwnCompanyScriptCodes, creditor) || listed(ExternalScriptCodes, creditor);
}

bool TVellGlobF::Is_ExternalCreditorScriptCode(int creditor)
{
    return listed(ExternalScriptCodes, creditor);
}

std::shared_ptr<TVell_FormScript> TVellGlobF::Get_Needed_CreditorScript(int creditor)
{
    if (!Is_CreditorScriptCode(creditor))
        return {};
    const int row =
        storedRowOf(*RTScriptsT, CreditorScriptCategory, QString::number(creditor + CreditorScriptCodeBase));
    if (row < 0)
        return {};
    std::shared_ptr<TVell_FormScript> &object = m_creditorScripts[creditor];
    readWhenMarked(object, *RTScriptsT, row);
    return object;
}

void TVellGlobF::CreditorScripts_AreChanged()
{
    for (const auto &[creditor, object] : m_creditorScripts) {
        if (object)
            object->Tag = TVell_FormScript::MustReread;
    }
}

std::shared_ptr<TVell_FormScript> TVellGlobF::OneEnEnshmaScript()
{
    const int row = storedRowOf(*RTScriptsT, Vell_StampProposalCategory, Vell_StampProposalCode);
    if (row < 0)
        return {};
    readWhenMarked(m_oneEnEnshmaScript, *RTScriptsT, row);
    return m_oneEnEnshmaScript;
}

QString TVellGlobF::StoredScriptSource(int category, const QString &code) const
{
    const int row = storedRowOf(*RTScriptsT, category, code);
    return row < 0 ? QString() : RTScriptsT->stringAt(row, RTScriptsT->fieldIndex(QStringLiteral("SCRIPT_SOURCE")));
}

void TVellGlobF::OneEnEnshmaScript_IsChanged()
{
    if (m_oneEnEnshmaScript)
        m_oneEnEnshmaScript->Tag = TVell_FormScript::MustReread;
}
