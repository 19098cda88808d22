/*
 * Provides the common part of an information box: greeting, program path, picture button and
 * Escape key. Init_Language must have run before the window is shown, since showEvent fills the
 * path into a text chosen there. Each show then calls Update_Info for the product's own details.
 */
#include "Oxal_InfoFormDlg.h"

#include "Oxal_FbInfoDlg.h"

#include <Oxal_ApplLib.h>
#include <Oxal_Durations.h>
#include <Oxal_HTMLEscape.h>
#include <Oxal_HTMLabel.h>

#include <QAction>
#include <QCoreApplication>
#include <QLabel>
#include <QTime>
#include <QToolButton>

TOxal_InfoFormF::TOxal_InfoFormF(TOxal_ApplInfo &applInfo)
    : AppNameLab(new TOxalHTMLabel(this))
    , Image2(new QToolButton(this))
    , GoodLabel(new QLabel(this))
    , DoExitL(new QAction(this))
    , m_applInfo(applInfo)
{
    AppNameLab->setObjectName(QStringLiteral("AppNameLab"));
    Image2->setObjectName(QStringLiteral("Image2"));
    Image2->setAutoRaise(true);
    Image2->setGeometry(8, 8, 64, 64);
    GoodLabel->setObjectName(QStringLiteral("GoodLabel"));
    GoodLabel->move(80, 8);
    DoExitL->setObjectName(QStringLiteral("DoExitL"));
    DoExitL->setShortcut(Qt::Key_Escape);
    // A QAction's shortcut works only once the action belongs to a widget, so without this line
    // Escape would not trigger DoExitL.
    addAction(DoExitL);
    resize(420, 260);

    connect(DoExitL, &QAction::triggered, this, &TOxalFormF::CloseWindow);
    connect(Image2, &QToolButton::clicked, this, [] { Oxal_ShowDbServerInfo(); });
}

void TOxal_InfoFormF::Init_Language()
{
    TOxalFormF::Init_Language();
    const int hour = QTime::currentTime().hour();
    // Any language other than 1 or 2 leaves the texts and the greeting as they were.
    if (m_applInfo.Appl_DisplayLang == 1) {
        rs_runningexe = QStringLiteral("(Εκτελούμενη Εφαρμογή: <b>%s</b>)");
        rs_host_yetunknown = QStringLiteral("Άγνωστος (ακόμη)");
        GoodLabel->setText(Oxal_GreetingGr(hour) + QLatin1Char('!'));
    } else if (m_applInfo.Appl_DisplayLang == 2) {
        rs_runningexe = QStringLiteral("(Running Application: <b>%s</b>)");
        rs_host_yetunknown = QStringLiteral("Unknown (yet)");
        GoodLabel->setText(Oxal_GreetingEn(hour) + QLatin1Char('!'));
    }
    GoodLabel->adjustSize();
}

void TOxal_InfoFormF::FormClose(TOxalCloseAction &Action)
{
    WritePosSize_ToIni();
    TOxalFormF::FormClose(Action);
}

void TOxal_InfoFormF::showEvent(QShowEvent *event)
{
    TOxalFormF::showEvent(event);
    const QString program = OxalHTMLEscape(QCoreApplication::applicationFilePath());
    // The path is escaped because the template is HTML: "/opt/a&b" goes in as "/opt/a&amp;b".
    AppNameLab->SetHTMLText({QString(rs_runningexe).replace(QLatin1String("%s"), program)});
    // Called here and not in the constructor, where the derived class's override could not be
    // reached yet.
    Update_Info();
}

void TOxal_InfoFormF::resizeEvent(QResizeEvent *event)
{
    TOxalFormF::resizeEvent(event);
    placeAppNameLab();
}

void TOxal_InfoFormF::placeAppNameLab()
{
    // A label without a height counts as 20 pixels. In a window 260 high, a label of 30 is placed
    // at y = 230.
    const int height = AppNameLab->height() > 0 ? AppNameLab->height() : 20;
    AppNameLab->setGeometry(0, this->height() - height, width(), height);
}
