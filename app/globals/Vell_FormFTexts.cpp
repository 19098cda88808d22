// The text handlers of the product's code editors: stored IDs and codes
// turned into the help tables' texts through the lookups.
#include "Vell_FormF.h"

#include "Vell_Lookups.h"

#include <OxalGlobals.h>
#include <Oxal_TextSplit.h>

#include <QStringList>

#include <array>
#include <exception>

using namespace Qt::StringLiterals;

namespace {

using TVellIdLookup = QString (*)(int);

bool formTextsIsEmpty(const QVariant &value)
{
    return value.isNull() || (value.typeId() == QMetaType::QString && value.toString().isEmpty());
}

// A lookup that fails, or a value that is no number, leaves the text as the
// grid made it.
template <typename Produce> void formTextsGuarded(QString &text, Produce produce)
{
    try {
        QString made = text;
        if (produce(made))
            text = made;
    } catch (const std::exception &) {
    }
}

void formTextsById(const QVariant &value, QString &text, TVellIdLookup lookUp)
{
    if (formTextsIsEmpty(value)) {
        text.clear();
        return;
    }
    formTextsGuarded(text, [&](QString &made) {
        bool ok = false;
        const int id = value.toInt(&ok);
        if (ok)
            made = lookUp(id);
        return ok;
    });
}

void formTextsFilterById(const QVariant &value, QString &text, TVellIdLookup lookUp)
{
    if (!formTextsIsEmpty(value))
        formTextsById(value, text, lookUp);
}

void formTextsByTreeCode(const QVariant &value, QString &text)
{
    if (formTextsIsEmpty(value)) {
        text.clear();
        return;
    }
    formTextsGuarded(text, [&](QString &made) {
        Get_ET_2ndLevelDescr(value.toString(), made);
        return true;
    });
}

void formTextsFilterByTreeCode(const QVariant &value, QString &text)
{
    if (!formTextsIsEmpty(value))
        formTextsByTreeCode(value, text);
}

constexpr int formTextsMaxUsers = 8;
constexpr qint32 formTextsNoUser = -100;

// The first eight IDs of the list, each made into a text, joined by ", ".
void formTextsUserList(const QVariant &value, QString &text, QString (*describe)(qint32))
{
    formTextsGuarded(text, [&](QString &made) {
        std::array<qint32, formTextsMaxUsers> ids;
        ids.fill(formTextsNoUser);
        Oxal_DelimStrToIntArray(value.toString(), u","_s, ids);
        QStringList names;
        for (qint32 id : ids)
            if (id != formTextsNoUser)
                names.append(describe(id));
        made = names.join(u", "_s);
        return true;
    });
}

QString formTextsUserName(qint32 id)
{
    return Get_UserName(id);
}

QString formTextsUserWithId(qint32 id)
{
    return u"("_s + QString::number(id) + u") "_s + Get_UserName(id);
}

} // namespace


void TVell_FormF::cxZephTreeVarCategEd_TableView_GetDisplayText(const TOxalGridColumn &, int, const QVariant &Value, QString &AText)
{
    formTextsById(Value, AText, Get_VC_Descr);
}

void TVell_FormF::cxZephTreeVarCategEd_TableView_GetFilterDisplayText(const TOxalGridColumn &, int, const QVariant &Value, QString &AText)
{
    formTextsFilterById(Value, AText, Get_VC_Descr);
}

void TVell_FormF::cxZephTreeVarCategEd_TableView_GetDataText(const TOxalGridColumn &, int, const QVariant &Value, QString &AText)
{
    formTextsById(Value, AText, Get_VC_Descr);
}

void TVell_FormF::cxEnTypeEd_TableView_GetDisplayText(const TOxalGridColumn &, int, const QVariant &Value, QString &AText)
{
    formTextsById(Value, AText, Get_ET_Descr);
}

void TVell_FormF::cxEnTypeEd_TableView_GetFilterDisplayText(const TOxalGridColumn &, int, const QVariant &Value, QString &AText)
{
    formTextsFilterById(Value, AText, Get_ET_Descr);
}

void TVell_FormF::cxEnTypeEd_TableView_GetDataText(const TOxalGridColumn &, int, const QVariant &Value, QString &AText)
{
    formTextsById(Value, AText, Get_ET_Descr);
}

void TVell_FormF::cxEnTypeFullDescrEd_TableView_GetDisplayText(const TOxalGridColumn &, int, const QVariant &Value, QString &AText)
{
    formTextsById(Value, AText, Get_ET_FullDescr);
}

void TVell_FormF::cxEnTypeFullDescrEd_TableView_GetFilterDisplayText(const TOxalGridColumn &, int, const QVariant &Value, QString &AText)
{
    formTextsFilterById(Value, AText, Get_ET_FullDescr);
}

void TVell_FormF::cxEnTypeFullDescrEd_TableView_GetDataText(const TOxalGridColumn &, int, const QVariant &Value, QString &AText)
{
    formTextsById(Value, AText, Get_ET_FullDescr);
}

void TVell_FormF::cxTreeKod2ndLevelEd_TableView_GetDisplayText(const TOxalGridColumn &, int, const QVariant &Value, QString &AText)
{
    formTextsByTreeCode(Value, AText);
}

void TVell_FormF::cxTreeKod2ndLevelEd_TableView_GetFilterDisplayText(const TOxalGridColumn &, int, const QVariant &Value, QString &AText)
{
    formTextsFilterByTreeCode(Value, AText);
}

void TVell_FormF::cxTreeKod2ndLevelEd_TableView_GetDataText(const TOxalGridColumn &, int, const QVariant &Value, QString &AText)
{
    formTextsByTreeCode(Value, AText);
}

void TVell_FormF::cxMplEd_TableView_GetDisplayText(const TOxalGridColumn &, int, const QVariant &Value, QString &AText)
{
    formTextsById(Value, AText, Get_MPL_Descr);
}

void TVell_FormF::cxMplEd_TableView_GetFilterDisplayText(const TOxalGridColumn &, int, const QVariant &Value, QString &AText)
{
    formTextsFilterById(Value, AText, Get_MPL_Descr);
}

void TVell_FormF::cxMplEd_TableView_GetDataText(const TOxalGridColumn &, int, const QVariant &Value, QString &AText)
{
    formTextsById(Value, AText, Get_MPL_Descr);
}

void TVell_FormF::cxLgTypeEd_TableView_GetDisplayText(const TOxalGridColumn &, int, const QVariant &Value, QString &AText)
{
    formTextsById(Value, AText, Get_LGA_Descr);
}

void TVell_FormF::cxLgTypeEd_TableView_GetFilterDisplayText(const TOxalGridColumn &, int, const QVariant &Value, QString &AText)
{
    formTextsFilterById(Value, AText, Get_LGA_Descr);
}

void TVell_FormF::cxLgTypeEd_TableView_GetDataText(const TOxalGridColumn &, int, const QVariant &Value, QString &AText)
{
    formTextsById(Value, AText, Get_LGA_Descr);
}

void TVell_FormF::cxLgDocCategEd_TableView_GetDisplayText(const TOxalGridColumn &, int, const QVariant &Value, QString &AText)
{
    formTextsById(Value, AText, GET_LGDocCateg_Descr);
}

void TVell_FormF::cxLgDocCategEd_TableView_GetFilterDisplayText(const TOxalGridColumn &, int, const QVariant &Value, QString &AText)
{
    formTextsFilterById(Value, AText, GET_LGDocCateg_Descr);
}

void TVell_FormF::cxLgDocCategEd_TableView_GetDataText(const TOxalGridColumn &, int, const QVariant &Value, QString &AText)
{
    formTextsById(Value, AText, GET_LGDocCateg_Descr);
}

void TVell_FormF::cxLgPeriodEd_TableView_GetDisplayText(const TOxalGridColumn &, int, const QVariant &Value, QString &AText)
{
    formTextsById(Value, AText, GET_LGPERIOD_DESCR);
}

void TVell_FormF::cxLgPeriodEd_TableView_GetFilterDisplayText(const TOxalGridColumn &, int, const QVariant &Value, QString &AText)
{
    formTextsFilterById(Value, AText, GET_LGPERIOD_DESCR);
}

void TVell_FormF::cxLgPeriodEd_TableView_GetDataText(const TOxalGridColumn &, int, const QVariant &Value, QString &AText)
{
    formTextsById(Value, AText, GET_LGPERIOD_DESCR);
}

void TVell_FormF::cxEnshDescrEd_TableView_GetDisplayText(const TOxalGridColumn &, int, const QVariant &Value, QString &AText)
{
    formTextsById(Value, AText, Get_EnshTypeDescr);
}

void TVell_FormF::cxEnshDescrEd_TableView_GetFilterDisplayText(const TOxalGridColumn &, int, const QVariant &Value, QString &AText)
{
    formTextsFilterById(Value, AText, Get_EnshTypeDescr);
}

void TVell_FormF::cxEnshDescrEd_TableView_GetDataText(const TOxalGridColumn &, int, const QVariant &Value, QString &AText)
{
    formTextsById(Value, AText, Get_EnshTypeDescr);
}

void TVell_FormF::cxEnshCategEd_TableView_GetDisplayText(const TOxalGridColumn &, int, const QVariant &Value, QString &AText)
{
    formTextsById(Value, AText, Get_EnshCategDescr);
}

void TVell_FormF::cxEnshCategEd_TableView_GetFilterDisplayText(const TOxalGridColumn &, int, const QVariant &Value, QString &AText)
{
    formTextsFilterById(Value, AText, Get_EnshCategDescr);
}

void TVell_FormF::cxEnshCategEd_TableView_GetDataText(const TOxalGridColumn &, int, const QVariant &Value, QString &AText)
{
    formTextsById(Value, AText, Get_EnshCategDescr);
}

void TVell_FormF::cxCCETCustCodeEd_TableView_GetDisplayText(const TOxalGridColumn &, int, const QVariant &Value, QString &AText)
{
    formTextsById(Value, AText, Get_CCET_CustCodeDescr);
}

void TVell_FormF::cxCCETCustCodeEd_TableView_GetFilterDisplayText(const TOxalGridColumn &, int, const QVariant &Value, QString &AText)
{
    formTextsFilterById(Value, AText, Get_CCET_CustCodeDescr);
}

void TVell_FormF::cxCCETCustCodeEd_TableView_GetDataText(const TOxalGridColumn &, int, const QVariant &Value, QString &AText)
{
    formTextsById(Value, AText, Get_CCET_CustCodeDescr);
}

void TVell_FormF::cxExtSubAgentEd_TableView_GetDisplayText(const TOxalGridColumn &, int, const QVariant &Value, QString &AText)
{
    formTextsById(Value, AText, Get_ExtSubAgentName);
}

void TVell_FormF::cxExtSubAgentEd_TableView_GetFilterDisplayText(const TOxalGridColumn &, int, const QVariant &Value, QString &AText)
{
    formTextsFilterById(Value, AText, Get_ExtSubAgentName);
}

void TVell_FormF::cxExtSubAgentEd_TableView_GetDataText(const TOxalGridColumn &, int, const QVariant &Value, QString &AText)
{
    formTextsById(Value, AText, Get_ExtSubAgentName);
}

void TVell_FormF::cxPriceListEd_TableView_GetDisplayText(const TOxalGridColumn &, int, const QVariant &Value, QString &AText)
{
    formTextsById(Value, AText, Get_PRILI_Descr);
}

void TVell_FormF::cxPriceListEd_TableView_GetFilterDisplayText(const TOxalGridColumn &, int, const QVariant &Value, QString &AText)
{
    formTextsFilterById(Value, AText, Get_PRILI_Descr);
}

void TVell_FormF::cxPriceListEd_TableView_GetDataText(const TOxalGridColumn &, int, const QVariant &Value, QString &AText)
{
    formTextsById(Value, AText, Get_PRILI_Descr);
}

void TVell_FormF::cxTelCallKindEd_TableView_GetDisplayText(const TOxalGridColumn &, int, const QVariant &Value,
                                                           QString &AText)
{
    formTextsById(Value, AText, Vell_TelCallKindText);
}

void TVell_FormF::cxRestUsersEd_TableView_GetDisplayText(const TOxalGridColumn &, int, const QVariant &Value,
                                                         QString &AText)
{
    if (formTextsIsEmpty(Value))
        AText.clear();
    else
        formTextsUserList(Value, AText, formTextsUserName);
}

void TVell_FormF::cxRestUsersEd_TableView_GetFilterDisplayText(const TOxalGridColumn &, int, const QVariant &Value,
                                                               QString &AText)
{
    if (!formTextsIsEmpty(Value))
        formTextsUserList(Value, AText, formTextsUserWithId);
}

TOxalGridEditItem *TVell_FormF::cxZephTreeVarCategEd_TableView_GetProperties(const TOxalGridColumn &, int)
{
    return nullptr;
}

QString Vell_TelCallKindText(int kind)
{
    switch (kind) {
    case 0:
    case 1:
        return u"ByHand"_s;
    case 2:
        return u"MouseCall"_s;
    case 4:
        return u"Mouse Multi"_s;
    case 8:
        return u"Dialer"_s;
    case 99:
        return u"Correction"_s;
    default:
        return u"UNKNOWN"_s;
    }
}
