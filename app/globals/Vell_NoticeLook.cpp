#include "Vell_NoticeLook.h"

#include <Oxal_ApplImages.h>
#include <Oxal_ApplLib.h>
#include <Oxal_ImageList.h>
#include <Oxal_Margins.h>
#include <Oxal_PopupWind.h>

#include <QFont>
#include <QPalette>

namespace {

constexpr int NoticeWidth = 300;
constexpr int NoticeCloseDelayMsecs = 10000;

} // namespace

void Vell_DressNotice(TOxalPopupWind &notice, int height, int largeImage, const QString &caption,
                      const QString &text)
{
    notice.SetCloseDelay(NoticeCloseDelayMsecs);
    notice.resize(NoticeWidth, height);
    notice.PopupSound = msIconExclamation;
    notice.BackgroundStyle = btAuto;
    notice.SetOptions(aoCloseButton | aoHtmlText | aoOptionsLink);
    notice.TextMargins->SetRect(60, 10, 0, 2);
    notice.setFont(QFont(QStringLiteral("Tahoma")));
    QPalette colours = notice.palette();
    colours.setColor(QPalette::WindowText, Qt::black);
    notice.setPalette(colours);
    if (Appl_Info && Appl_Info->Appl_MainImageList) {
        notice.ClosePicture = Appl_Info->Appl_MainImageList->Image(OxalImages::Close);
        notice.SmallPicture = Appl_Info->Appl_MainImageList->Image(OxalImages::NoticeSmall);
    }
    if (Appl_Info && Appl_Info->Appl_BigImageList)
        notice.LargePicture = Appl_Info->Appl_BigImageList->Image(largeImage);
    notice.SetCaption(caption);
    notice.SetText(text);
}
