#include "Vell_FormScript.h"

#include "VellGlobals.h"

#include "Oxal_DataSet.h"

#include <QStringList>

namespace {

constexpr int FormScriptCategoryBase = 100000;
const QString FormScriptCode = QStringLiteral("DEFAULT");

struct TVell_FormScriptSlot
{
    int windowKind;
    int slot;
};

constexpr TVell_FormScriptSlot FormScriptSlots[] = {{636, 0}, {529, 1}, {301, 2}, {300, 3}};

// The position in the scripts table of the stored row of window kind `kind`, or -1.
int storedRowOf(const TOxalDataSet &scripts, int kind)
{
    const int categ = scripts.fieldIndex(QStringLiteral("SCRIPT_CATEG"));
    const int code = scripts.fieldIndex(QStringLiteral("SCRIPT_CODE"));
    for (int i = 0; i < scripts.recordCount(); ++i) {
        if (scripts.valueAt(i, categ).toInt() == kind + FormScriptCategoryBase
            && scripts.stringAt(i, code).toUpper() == FormScriptCode)
            return i;
    }
    return -1;
}

} // namespace

QString Vell_ScriptDialect(int scriptLang)
{
    static const QStringList dialects = {QStringLiteral("PascalScript"), QStringLiteral("BasicScript"),
                                         QStringLiteral("C++Script"), QStringLiteral("JScript")};
    return scriptLang >= 1 && scriptLang <= dialects.size() ? dialects.at(scriptLang - 1) : QString();
}

int TVellGlobF::Get_FS_ArrayIdx_ByForm(int ACateg, const QString &ACode)
{
    if (ACode.toUpper() != FormScriptCode)
        return -1;
    for (const TVell_FormScriptSlot &s : FormScriptSlots) {
        if (s.windowKind == ACateg)
            return s.slot;
    }
    return -1;
}

std::shared_ptr<TVell_FormScript> TVellGlobF::Get_Needed_FormScript(int AParam)
{
    const int slot = Get_FS_ArrayIdx_ByForm(AParam, FormScriptCode);
    if (slot < 0)
        return {};
    std::shared_ptr<TVell_FormScript> &object = m_formScripts.at(slot);
    if (!object)
        object = std::make_shared<TVell_FormScript>();
    if (object->Tag == TVell_FormScript::MustReread) {
        const int row = storedRowOf(*RTScriptsT, AParam);
        if (row < 0) {
            object.reset();
            return {};
        }
        const QString dialect = Vell_ScriptDialect(
            RTScriptsT->valueAt(row, RTScriptsT->fieldIndex(QStringLiteral("SCRIPT_LANG"))).toInt());
        if (!dialect.isEmpty())
            object->Script.setDialect(dialect);
        object->Script.setSource(RTScriptsT->stringAt(row, RTScriptsT->fieldIndex(QStringLiteral("SCRIPT_SOURCE"))));
        object->Tag = TVell_FormScript::Loaded;
    }
    return object;
}

void TVellGlobF::FormScript_IsChanged(int AParam)
{
    const int slot = Get_FS_ArrayIdx_ByForm(AParam, FormScriptCode);
    if (slot >= 0 && m_formScripts.at(slot))
        m_formScripts.at(slot)->Tag = TVell_FormScript::MustReread;
}

void TVellGlobF::AllFormScripts_AreChanged()
{
    for (const std::shared_ptr<TVell_FormScript> &object : m_formScripts) {
        if (object)
            object->Tag = TVell_FormScript::MustReread;
    }
}
