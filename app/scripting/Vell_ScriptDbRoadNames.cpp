/*
 * Gives a script its names for a direct database road: variables for the sets and transactions,
 * and functions for new record numbers, multi-table writes and row files. Names are built from a
 * prefix, so one script can hold several roads side by side. The functions keep a reference to the
 * road, which must therefore live as long as the script can call them. The variables are bound to
 * the objects that exist at the time of declaring.
 */
#include "Vell_ScriptDbRoadNames.h"

#include "Oxal_ScriptArgs.h"
#include "Vell_ScriptDbRoad.h"

#include <Oxal_KbmClientQuery.h>
#include <Oxal_MemTableFile.h>
#include <Oxal_Query.h>
#include <Oxal_QueryUpd.h>
#include <Oxal_Script.h>
#include <Oxal_ScriptData.h>
#include <Oxal_ScriptHost.h>
#include <Oxal_ScriptObjects.h>
#include <Oxal_Transaction.h>

#include <QList>

#include <functional>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

// A set's rows to or from the file the script names, in the direct road's
// own memory-table form.
template <class Set>
void declareRowFile(TOxalScript &script, const QString &name, const char *setClass, const char *what,
                    void (*transfer)(Set &set, const QString &fileName))
{
    const QString declaration = u"procedure %1(AQ: %2; AFN: string)"_s.arg(name, QLatin1StringView(setClass));
    // `what` is kept as a bare pointer for as long as the script has the procedure, so callers
    // must pass a string literal.
    script.addFunction(declaration, [transfer, what](TOxalScriptCall &call) {
        Set *set = OxalScriptArgs::object<Set>(call, 0, what);
        const QString fileName = call.arg(1).toString();
        OxalScriptData::run([&] { transfer(*set, fileName); });
        return TOxalScriptValue();
    });
}

template <class Set>
void declareRowFiles(TOxalScript &script, const QString &prefix, const char *setClass, const char *what,
                     void (*store)(Set &, const QString &), void (*restore)(Set &, const QString &))
{
    declareRowFile<Set>(script, prefix + u"StoreTableDataToFile"_s, setClass, what, store);
    declareRowFile<Set>(script, prefix + u"RestoreTableDataFromFile"_s, setClass, what, restore);
}

// Empty places are skipped, so a set made after this call has no variable in the script.
// CreateMissing therefore has to run first.
template <class T>
void declareObjects(TOxalScript &script, const QList<T *> &objects, const QString &prefix, int nameStart,
                    const QString &className)
{
    const auto guards = TOxalScriptObjects::of(script);
    for (T *object : objects) {
        // The first `nameStart` characters of the object's name give way to the prefix: with
        // prefix "My" and nameStart 2, an object "qrItems" becomes MyItems.
        if (object)
            script.addVariable(prefix + object->objectName().mid(nameStart), className, guards->wrap(object));
    }
}

// After a multi-table write the script reads its own description, not the
// one the run started with.
int describedWrite(TOxalScriptCall &call, TScriptDbRoad &road, const QString &descriptionName,
                   const std::function<int(const QList<TOxalQueryUpd *> &)> &write)
{
    const QList<TOxalQueryUpd *> sets = OxalScriptArgs::arrayOf<TOxalQueryUpd>(call, 0, "an updatable set");
    int answer = 0;
    OxalScriptData::run([&] { answer = write(sets); });
    call.script->setVariable(descriptionName, road.ResDescr);
    return answer;
}

// With ReRaiseException a failed write is the script's exception as well.
void declareMultiUpd(TOxalScript &script, TScriptDbRoad &road, const QString &prefix)
{
    const QString description = prefix + u"ResDescr"_s;
    const QString declaration =
        u"function %1MultiUpd(QArr: array of TObject; ReRaiseException: Boolean = False): Integer"_s.arg(prefix);
    script.addFunction(declaration, [&road, description](TOxalScriptCall &call) {
        // The count is tested first because the script may leave the second argument out, which
        // then means False.
        const bool reRaise = call.count() > 1 && call.arg(1).toBoolean();
        const int answer =
            describedWrite(call, road, description, [&road](const auto &sets) { return road.MultiUpd(sets); });
        // By now describedWrite has updated the script's description, so an exception handler in
        // the script can already read it. Without ReRaiseException the script has only the answer
        // to go by, where 0 means all was written.
        if (answer != 0 && reRaise)
            OxalScriptData::databaseError(road.ResDescr);
        return TOxalScriptValue(answer);
    });
}

// The current rows: 1 as inserts, 2 as updates, 3 as whichever each needs.
void declareCurrentDataWrite(TOxalScript &script, TScriptDbRoad &road, const QString &prefix, const char *suffix,
                             int mode)
{
    const QString description = prefix + u"ResDescr"_s;
    const QString declaration =
        u"function %1MultiUpdCurrData%2(QArr: array of TObject): Integer"_s.arg(prefix, QLatin1StringView(suffix));
    // The mode is fixed when the function is declared, so the script chooses it by the function's
    // name and passes only the sets.
    script.addFunction(declaration, [&road, description, mode](TOxalScriptCall &call) {
        return TOxalScriptValue(describedWrite(call, road, description, [&road, mode](const auto &sets) {
            return road.MultiUpdCurrData(sets, mode);
        }));
    });
}

void declareWrites(TOxalScript &script, TScriptDbRoad &road, const QString &prefix)
{
    declareMultiUpd(script, road, prefix);
    declareCurrentDataWrite(script, road, prefix, "_AsInsert", 1);
    declareCurrentDataWrite(script, road, prefix, "_AsUpdate", 2);
    // The empty suffix gives mode 3 the plain name, prefix plus "MultiUpdCurrData".
    declareCurrentDataWrite(script, road, prefix, "", 3);
}

// This and the next three functions give both kinds of set the same signature, which
// declareRowFile needs for its function pointer: one kind stores through its own methods, the
// other through free functions.
void storeQueryUpd(TOxalQueryUpd &set, const QString &fileName)
{
    set.StoreToFile(fileName);
}

void restoreQueryUpd(TOxalQueryUpd &set, const QString &fileName)
{
    set.RestoreFromFile(fileName);
}

void storeClientQuery(TOxalKbmClientQuery &query, const QString &fileName)
{
    Oxal_StoreMemTableFile(query, fileName);
}

void restoreClientQuery(TOxalKbmClientQuery &query, const QString &fileName)
{
    Oxal_RestoreMemTableFile(query, fileName);
}

} // namespace

// Call it once for each road, each with a prefix of its own, after the road's objects are made.
// The generator transaction and query get no variable; a script reaches them only through
// GetNewRecID.
void Vell_DeclareDbRoad(TOxalScript &script, TScriptDbRoad &road, const QString &prefix, int nameStart)
{
    declareObjects(script, road.UDataSets(), prefix, nameStart, u"TOxalQueryUpd"_s);
    declareObjects(script, road.RDataSets(), prefix, nameStart, u"TOxalQuery"_s);
    declareObjects(script, road.GDataSets(), prefix, nameStart, u"TOxalQuery"_s);
    const auto guards = TOxalScriptObjects::of(script);
    // The script's RTrans1 is the road's RTrans, whose object name ends in "_RTrans" without a
    // number. These four names are fixed and not cut from the object names as those of the sets
    // are.
    for (const auto &[name, transaction] : {std::pair{"UTrans", road.UTrans()}, std::pair{"GTrans", road.GTrans()},
                                            std::pair{"RTrans1", road.RTrans()}, std::pair{"RTrans2", road.RTrans2()}})
        script.addVariable(prefix + QLatin1StringView(name), u"TOxalTransaction"_s, guards->wrap(transaction));
    // The variable starts as a copy of the road's text, which is why each write has to set it
    // again.
    script.addVariable(prefix + u"ResDescr"_s, u"string"_s, road.ResDescr);
    const QString newRecId = u"function %1GetNewRecID(SeqName: string): Integer"_s.arg(prefix);
    script.addFunction(newRecId, [&road](TOxalScriptCall &call) {
        int id = 0;
        const QString name = call.arg(0).toString();
        OxalScriptData::run([&] { id = road.GetNewRecID(name); });
        return TOxalScriptValue(id);
    });
    // Only the updatable sets get file procedures here; the general and read-only ones are of
    // another class.
    declareRowFiles<TOxalQueryUpd>(script, prefix, "TOxalQueryUpd", "an updatable set", storeQueryUpd, restoreQueryUpd);
    declareWrites(script, road, prefix);
}

// Belongs to no road, so the prefix is empty and the names are plainly StoreTableDataToFile and
// RestoreTableDataFromFile. A road declared with an empty prefix would use the same two names.
void Vell_DeclareClientQueryFiles(TOxalScript &script)
{
    declareRowFiles<TOxalKbmClientQuery>(script, QString(), "TOxalKbmClientQuery", "a client query", storeClientQuery,
                                         restoreClientQuery);
}
