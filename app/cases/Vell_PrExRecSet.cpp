// The record-set panel of the print window: the set the window came with,
// the one shown, the one to print, and the picker of another saved set.

#include "Vell_PrExF.h"

#include <OxalGlobals.h>
#include <Oxal_ApplLib.h>
#include <Oxal_ClientKbm_DM.h>
#include <Oxal_DateTime.h>
#include <Oxal_Field.h>
#include <Oxal_GuardedRun.h>
#include <Oxal_KbmClientQuery.h>
#include <Vell_Routes.h>

#include <QAction>
#include <QLineEdit>
#include <QPalette>
#include <QToolButton>
#include <QWidget>

using namespace Qt::StringLiterals;

namespace {

// A null date field becomes 0, the same value a set that was not found gets.
TDateTime dateTimeOf(const TOxalField &field)
{
    return field.isNull() ? TDateTime(0) : Oxal_FromQDateTime(field.asDateTime());
}

// The hint format's "%d" and "%s" filled in order.
QString filledHint(const QString &format, const TRecSet_InfoType &set)
{
    // The arguments go to the format unchecked, so it must take them in this order and type: set
    // ID (%d), description (%s), actual records (%d), records (%d), creation time (%s), owner
    // (%s). The toUtf8 buffers live until the call ends, which is long enough because asprintf
    // copies the text.
    const QString created = Oxal_FormatDateTime(u"ddd, dd.mm.yyyy hh:nn"_s, set.When_Ins);
    return QString::asprintf(format.toUtf8().constData(), set.SetID, set.Descr.toUtf8().constData(), set.Recs_Act,
                             set.Recs, created.toUtf8().constData(), set.OwnerName.toUtf8().constData());
}

} // namespace

void TVell_PrExF::RecSet_InitUse(bool show)
{
    SetPanel->setVisible(show);
    if (TOxal_ClientKbm_DM *dm = Oxal_ApplDataModule())
        dm->Assign_Queries({SetQ});
    SetQ->close();
    SetEd->setToolTipDuration(-1);
    RevertB->setText(QString());
    RevertB->setFixedWidth(25);
}

void TVell_PrExF::Apply_Coming_SetID(int ASetID)
{
    SetQ->close();
    SetQ->setSQL(u"select * from T_RECSETS where RST_ID=%1"_s.arg(ASetID));
    TOxal_ClientKbm_DM *dm = Oxal_ApplDataModule();
    // Without a data module, or when the read fails, the three sets and the display stay as they
    // were.
    if (!dm || !Oxal_GuardedRun(Caption(), [dm, this] { dm->GetMulti({SetQ}); }))
        return;
    TRecSet_InfoType &shown = SetArr[1];
    shown.SetID = ASetID;
    // An ID with no row in T_RECSETS is still made current, with zero counts, zero dates and no
    // owner.
    const bool found = !SetQ->isEmpty();
    shown.Recs = found ? SetQ->fieldByName(u"RST_NUMOFRECS"_s).asInteger() : 0;
    shown.Recs_Act = found ? SetQ->fieldByName(u"RST_NUMOFRECS_ACT"_s).asInteger() : 0;
    shown.When_Ins = found ? dateTimeOf(SetQ->fieldByName(u"RST_WHEN"_s)) : TDateTime(0);
    shown.When_Upd = found ? dateTimeOf(SetQ->fieldByName(u"RST_WHEN_UPD"_s)) : TDateTime(0);
    shown.OwnerID = found ? SetQ->fieldByName(u"RST_USER"_s).asInteger() : 0;
    shown.OwnerName = found ? Get_UserName(shown.OwnerID) : QString();
    SetQ->close();
    // Only the first set fills slot 0. Opened with 12 and later given 30, the window holds 12 in
    // [0] and 30 in [1] and [2], and a revert brings 12 back.
    if (SetArr[0].SetID < 1)
        SetArr[0] = shown;
    SetArr[2] = shown;
    Apply_DisplayOfCurrentSet();
}

void TVell_PrExF::DoSelectSeLExecute()
{
    if (!Vell_Routes().Records.Vell_PickRecSet.Run(Caption(), Set_SelectPlusCaption, PrRecSet_KindS, SelectedSet))
        return;
    // In a window that came without a set, the first one picked becomes the set a revert returns
    // to.
    if (SetArr[0].SetID < 1)
        SetArr[0] = SelectedSet;
    SetArr[1] = SelectedSet;
    SetArr[2] = SelectedSet;
    Apply_DisplayOfCurrentSet();
}

void TVell_PrExF::DoRevertToInitialLExecute()
{
    SetArr[1] = SetArr[0];
    SetArr[2] = SetArr[0];
    Apply_DisplayOfCurrentSet();
}

void TVell_PrExF::Apply_DisplayOfCurrentSet()
{
    const TRecSet_InfoType &shown = SetArr[1];
    SetEd->setToolTip(filledHint(rs_RecSetHintFormat, shown));
    // Compared by ID, so picking the starting set again by hand also shows it as the starting one.
    const bool starting = shown.SetID == SetArr[0].SetID;
    SetEd->setText(starting ? QString::fromUtf16(StartingSetText) : shown.Descr);
    QPalette palette = SetEd->palette();
    // The normal colour comes from the window's palette, because SetEd's own may still be red from
    // the set shown before.
    palette.setColor(QPalette::Text, starting ? QWidget::palette().color(QPalette::Text) : QColor(Qt::red));
    SetEd->setPalette(palette);
    QFont font = SetEd->font();
    font.setBold(!starting);
    SetEd->setFont(font);
}
