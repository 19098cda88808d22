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

// The position in the scripts table of the stored row of `creditor`, or -1.
int storedRowOf(const TOxalDataSet &scripts, int creditor)
{
    const int categ = scripts.fieldIndex(QStringLiteral("SCRIPT_CATEG"));
    const int code = scripts.fieldIndex(QStringLiteral("SCRIPT_CODE"));
    const QString wanted = QString::number(creditor + CreditorScriptCodeBase);
    for (int i = 0; i < scripts.recordCount(); ++i) {
        if (scripts.valueAt(i, categ).toInt() == CreditorScriptCategory && scripts.stringAt(i, code).trimmed() == wanted)
            return i;
    }
    return -1;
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
    const int row = storedRowOf(*RTScriptsT, creditor);
    if (row < 0)
        return {};
    std::shared_ptr<TVell_FormScript> &object = m_creditorScripts[creditor];
    if (!object)
        object = std::make_shared<TVell_FormScript>();
    if (object->Tag == TVell_FormScript::MustReread) {
        const QString dialect = Vell_ScriptDialect(
            RTScriptsT->valueAt(row, RTScriptsT->fieldIndex(QStringLiteral("SCRIPT_LANG"))).toInt());
        if (!dialect.isEmpty())
            object->Script.setDialect(dialect);
        object->Script.setSource(RTScriptsT->stringAt(row, RTScriptsT->fieldIndex(QStringLiteral("SCRIPT_SOURCE"))));
        object->Tag = TVell_FormScript::Loaded;
    }
    return object;
}

void TVellGlobF::CreditorScripts_AreChanged()
{
    for (const auto &[creditor, object] : m_creditorScripts) {
        if (object)
            object->Tag = TVell_FormScript::MustReread;
    }
}
