#include "Vell_BaseLGDocF.h"

#include <OxalGlobals.h>
#include <Oxal_Alert.h>
#include <Oxal_ApplLib.h>
#include <Oxal_ClientKbm_DM.h>
#include <Oxal_DateTime.h>
#include <Oxal_Field.h>
#include <Oxal_FrameworkTexts.h>
#include <Oxal_KbmClientQuery.h>
#include <Oxal_Menus.h>
#include <Oxal_MessageHook.h>
#include <Oxal_WaitCursor.h>
#include <Vell_ApplInfo.h>
#include <Vell_CaseEnergSelects.h>
#include <Vell_EnergSelects.h>
#include <Vell_OneRecF.h>

#include <QDateTime>

using namespace Qt::StringLiterals;

namespace {

constexpr int EconomTableCode = 2048;

QStringList visibleLinesSql(int doc)
{
    return {u"select L.*, Y.YP_ID, Y.YP_ARC1, Y.YP_ARC2, Y.YP_BEGDATE, Y.YP_CATEG, "
            "CUST.SY_LNAME||' '||CUST.SY_FNAME CUST_NAME"_s,
            u",ANTI.SY_LNAME||' '||ANTI.SY_FNAME ANTI_NAME, Y.YP_THEMA,Y.YP_CUST,Y.YP_ANTI,Y.YP_USRNUM1"_s,
            u"from T_LGMOVES L left join T_YPOTHES Y on L.LM_YPOTH=Y.YP_ID "_s,
            u"left join T_SYNALL CUST on Y.YP_CUST=CUST.SY_ID"_s,
            u"left join T_SYNALL ANTI on Y.YP_ANTI=ANTI.SY_ID"_s,
            u"where LM_DOC=%1 and LM_ACCOUNT<>%2 order by LM_ID"_s.arg(doc).arg(TBaseLGDocF::VatAccount())};
}

QString hiddenVatLineSql(int doc)
{
    return u"select L.*, Y.YP_ARC1 from T_LGMOVES L left join T_YPOTHES Y on L.LM_YPOTH=Y.YP_ID "
           "where L.LM_DOC=%1 and L.LM_ACCOUNT=%2 order by L.LM_ID"_s.arg(doc).arg(TBaseLGDocF::VatAccount());
}

// The invoicing and external-lawyer joins are the shared column list's
// sources besides the action joins; a document's moves are never invoiced.
QStringList caseMovesSql(int doc)
{
    QStringList lines{u"select"_s};
    lines << Vell_EnergSelect_Cols().split(u'\n') << Vell_EnergSelect_OwnCols(EconomTableCode);
    const QString userColumns = Vell_EnergSelect_UsrCols(TVell_EnGroup::Econom);
    if (!userColumns.isEmpty())
        lines << userColumns;
    lines << u"from T_ECONOM"_s << Vell_EnergSelect_Joins().split(u'\n')
          << u"left join T_EXT_INVOICES on EINV_LAWENID=-1"_s
          << u"left join t_ext_allen_info on en_id=extaei_enid and extaei_subtable=%1"_s.arg(EconomTableCode)
          << u"where EN_INT1=%1 order by EN_ID"_s.arg(doc);
    return lines;
}

QString movePersonsSql(int doc)
{
    QStringList parts;
    for (const char16_t *column : {u"EN_DEP", u"EN_SYMB", u"EN_EDIK"})
        parts << u"select SY_ID,SY_LNAME||' '||SY_FNAME SY_NAME from T_SYNALL join T_ECONOM on %1=SY_ID where EN_INT1=%2"_s
                     .arg(QString::fromUtf16(column))
                     .arg(doc);
    return parts.join(u" union "_s);
}

QString historyTime(const TOxalField &field)
{
    return Vell_RecordHistoryTime(Oxal_FromQDateTime(field.asDateTime()));
}

} // namespace

void TBaseLGDocF::Prepare_Read()
{
    LGDocReadTables = {RQ, RDQ};
    if (Use_HiddenVat)
        LGDocReadTables << RDQ2;
    if (Use_Econom) {
        Vell_Prepare_EnergSelectSQL();
        LGDocReadTables << RECQ << HelpQ;
    }
    LGDocUpdTables = LGDocReadTables;
    LGDocUpdTables.removeAll(HelpQ);
}

void TBaseLGDocF::Read_Data(bool FillForm)
{
    const TOxalWaitCursor cursor;
    for (TOxalKbmClientQuery *query : {RQ, RDQ, RDQ2, RECQ})
        query->close();
    if (!ReadPrepared) {
        Prepare_Read();
        ReadPrepared = true;
    }
    RQ->setSQL(u"select * from T_LGDOCS where LD_ID=%1"_s.arg(rec_id));
    RDQ->setSQL(visibleLinesSql(rec_id));
    RDQ2->setSQL(hiddenVatLineSql(rec_id));
    RECQ->setSQL(caseMovesSql(rec_id));
    HelpQ->setSQL(movePersonsSql(rec_id));
    if (m_dataModule) {
        m_dataModule->GetMulti(LGDocReadTables);
        m_dataModule->DataSetsFieldsAsNoRequired(LGDocReadTables);
    }
    // The moves' fields are made anew by every read: the cursor follows them.
    if (EcoMT->isAttached())
        EcoMT->detach();
    if (Use_Econom && RECQ->isActive() && EcoMT->attachTo(*RECQ))
        EcoMT->open();
    if (Use_Ypothes)
        takeCaseOfFirstLine();
    Trap_changes = false;
    if (FillForm)
        Fill_Form();
    Trap_changes = true;
    is_changed = false;
    DoStoreRecL->setVisible(false);
}

void TBaseLGDocF::takeCaseOfFirstLine()
{
    if (!RDQ->isActive() || RDQ->isEmpty())
        return;
    RDQ->first();
    Yp_ID = RDQ->fieldByName(u"LM_YPOTH"_s).asInteger();
    yp_descr = RDQ->fieldByName(u"YP_THEMA"_s).asString();
    cust_id = RDQ->fieldByName(u"YP_CUST"_s).asInteger();
    cust_name = RDQ->fieldByName(u"CUST_NAME"_s).asString();
    anti_id = RDQ->fieldByName(u"YP_ANTI"_s).asInteger();
    anti_name = RDQ->fieldByName(u"ANTI_NAME"_s).asString();
    yp_arc1 = RDQ->fieldByName(u"YP_ARC1"_s).asString();
    yp_arc2 = RDQ->fieldByName(u"YP_ARC2"_s).asString();
}

bool TBaseLGDocF::Reload_Rec()
{
    if (is_changed
        && OxalMessageDlg(Oxal_Texts.common.reloadCardQuestion, mkQuestion, {OxalCap_Yes, OxalCap_No}, 2) == 2)
        return false;
    Read_Data(true);
    Update_Caption();
    return true;
}

// The program's own change time is shown only when it was ever written.
void TBaseLGDocF::DorecInfoLExecute()
{
    if (rec_id < 0 || !RQ->isActive() || RQ->isEmpty()) {
        OxalMessageDlg(Oxal_Texts.tree.recordNotYetStored, mkInformation, {OxalCap_Ok}, 1);
        return;
    }
    const TOxalField &programTime = RQ->fieldByName(u"LD_WHEN_LUPD"_s);
    const bool programWrote =
        !programTime.isNull() && Oxal_FromQDateTime(programTime.asDateTime()) > MagicDate;
    const QString text = u"ID Εγγραφής: %1<hr><br>"_s.arg(rec_id)
        + Vell_RecordHistoryText({historyTime(RQ->fieldByName(u"LD_WHEN_INS"_s)),
                                  Get_UserName(RQ->fieldByName(u"LD_USER_INS"_s).asInteger()),
                                  historyTime(RQ->fieldByName(u"LD_WHEN_UPD"_s)),
                                  historyTime(programWrote ? programTime : RQ->fieldByName(u"LD_WHEN_UPD"_s)),
                                  Get_UserName(RQ->fieldByName(u"LD_USER_UPD"_s).asInteger())});
    OxalMessageDlgNoEsc(text, mkInformation, {OxalCap_Ok});
}
