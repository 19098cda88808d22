#include "Vell_SyCvPropFr.h"

#include "Vell_CorvaneDebtorCode.h"

#include <Oxal_KbmClientQuery.h>
#include <Vell_CasesPersonF.h>

using namespace Qt::StringLiterals;

namespace {

TVell_SyTwoGridsKind cvPropKind()
{
    return {u"RealEstate / Properties"_s, u"Βάρη"_s, u"CV_PROP"_s, u"CV_LIENS"_s, u"CVRP_26"_s, u"CVRL_9"_s};
}

} // namespace

TSyCvPropFr::TSyCvPropFr(TVellCasesPersonF &host)
    : TVell_SyTwoGridsFr(host, cvPropKind())
{
    setObjectName(u"SyCvPropFr"_s);
    MasterQ->setKeyFields(u"CVRP_ID"_s);
    DetailQ->setKeyFields(u"CVRL_ID"_s);
}

void TSyCvPropFr::SyCVPropRefreshLExecute()
{
    Refresh_Frame();
}

// The one-request read carries no parameters: the person's code is taken by
// the statement itself from his row, by his ID, through a column that the
// field dictionary knows; without one the person has no records.
void TSyCvPropFr::Prepare_SQL()
{
    const QString column = Vell_CorvaneDebtorCodeColumn();
    const QString code = column.isEmpty()
                             ? u"null"_s
                             : u"(select %1 from T_SYNALL where SY_ID=%2)"_s.arg(column).arg(Host().rec_id.toInt());
    MasterQ->setSQL(u"select * from T_CV_RP where CVRP_3=%1"_s.arg(code));
    DetailQ->setSQL(u"select * from T_CV_RL where CVRL_3=%1"_s.arg(code));
}
