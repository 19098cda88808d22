/*
 * Shows a modal window with the holder of a lock and the time the lock was taken.
 * Oxal_ShowLockHolder creates the form, fills it through ShowHolder and then runs it. The holder's
 * text and the network display come from hooks reached through Appl_Info, and each use checks the
 * whole chain of pointers first, so the window also works when no hook is set. Both buttons close
 * the window with mrOk.
 */
#include "Oxal_LockHolderDlg.h"

#include "Oxal_ModalButton.h"

#include <Oxal_ApplImages.h>
#include <Oxal_ApplLib.h>
#include <Oxal_BitBtn.h>
#include <Oxal_DateTime.h>
#include <Oxal_FrameworkTexts.h>
#include <Oxal_HTMLabel.h>

#include <QDateTime>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>

namespace {

// Without the hook the user gets a fixed text naming the unassigned function, so the gap shows in
// the window instead of ending in a call through an empty hook.
QString holderText(int tableId, int userId, const QString &station, const QString &applCode, const QString &ip)
{
    if (Appl_Info && Appl_Info->HoldersInfo && Appl_Info->HoldersInfo->Appl_GetLockInfoText_Holder)
        return Appl_Info->HoldersInfo->Appl_GetLockInfoText_Holder(tableId, userId, 0, station, applCode, ip);
    return QStringLiteral("Unassigned Function Appl_GetLockInfoText_Holder!!!!");
}

} // namespace

// The widgets get the form as parent, so Qt deletes them with it and no destructor is needed.
TOxalOneLockF::TOxalOneLockF()
    : HTMLabel1(new TOxalHTMLabel(this))
    , Label22(new QLabel(this))
    , Label2(new QLabel(this))
    , CloseB(new TOxalBitBtn(this))
    , DispB(new TOxalBitBtn(this))
{
    HTMLabel1->setObjectName(QStringLiteral("HTMLabel1"));
    HTMLabel1->setMinimumSize(360, 60);
    Label22->setObjectName(QStringLiteral("Label22"));
    Label22->setText(Oxal_Texts.common.processingStartedAt);
    Label2->setObjectName(QStringLiteral("Label2"));
    CloseB->setObjectName(QStringLiteral("CloseB"));
    CloseB->setText(QStringLiteral("Κλείσιμο"));
    CloseB->setDefault(true);
    DispB->setObjectName(QStringLiteral("DispB"));
    // Without Appl_Info the buttons just stay without pictures.
    if (Appl_Info) {
        CloseB->SetImages(Appl_Info->Appl_MainImageList);
        DispB->SetImages(Appl_Info->Appl_MainImageList);
        DispB->SetImageIndex(OxalImages::Lock);
    }

    auto *layout = new QGridLayout(this);
    layout->addWidget(HTMLabel1, 0, 0, 1, 2);
    layout->addWidget(Label22, 1, 0);
    layout->addWidget(Label2, 1, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(DispB);
    buttons->addStretch();
    buttons->addWidget(CloseB);
    layout->addLayout(buttons, 2, 0, 1, 2);

    // Connected before the modal binding because Qt calls slots in the order of connection: the
    // network display runs first and the form closes after it. The other way round, DispBClick
    // would run on a form already told to close.
    connect(DispB, &QPushButton::clicked, this, &TOxalOneLockF::DispBClick);
    Oxal_BindModalButton(*this, *CloseB, mrOk);
    Oxal_BindModalButton(*this, *DispB, mrOk);
}

void TOxalOneLockF::ShowHolder(int tableId, int userId, const QString &station, const QDateTime &whenDone,
                               const QString &ip, const QString &applCode)
{
    HTMLabel1->SetHTMLText({holderText(tableId, userId, station, applCode, ip)});
    Label2->setText(WhenText(whenDone));
}

// The pattern is in the framework's notation, where mm stands for the month and, after hh, for the
// minutes. Qt's own formatter would read both as minutes, hence the conversion with
// Oxal_FromQDateTime.
QString TOxalOneLockF::WhenText(const QDateTime &whenDone)
{
    return Oxal_FormatDateTime(QStringLiteral("dddd, dd.mm.yyyy hh:mm"), Oxal_FromQDateTime(whenDone));
}

void TOxalOneLockF::DispBClick()
{
    if (Appl_Info && Appl_Info->HoldersInfo && Appl_Info->HoldersInfo->Appl_DisplayNetworkInfo_Holder)
        Appl_Info->HoldersInfo->Appl_DisplayNetworkInfo_Holder(1);
}

void Oxal_ShowLockHolder(int tableId, int userId, const QString &station, const QDateTime &whenDone,
                         const QString &ip, const QString &applCode)
{
    TOxalOneLockF *window = TOxalFormF::CreateSDI<TOxalOneLockF>(TOxalOneLockF::WindKind, 0, false);
    // When no form is created, the call ends quietly and the user sees nothing.
    if (!window)
        return;
    window->SetBasCaption(Oxal_Texts.common.pleaseNote + QStringLiteral("..."));
    window->ShowHolder(tableId, userId, station, whenDone, ip, applCode);
    // The form frees itself after use, so the pointer must not be touched once this call returns.
    window->ShowModal();
}
