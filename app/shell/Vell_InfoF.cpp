#include "Vell_InfoF.h"

#include "Vell_DataMod.h"

#include <Oxal_ApplLib.h>
#include <Oxal_DateTime.h>
#include <Oxal_FrameworkTexts.h>
#include <Oxal_LongRun.h>

#include "Oxal_HTMLEscape.h"
#include "Oxal_HTMLabel.h"
#include <Oxal_WindLib.h>
#include <Oxal_WindowPlacement.h>

#include <QEvent>
#include <QLabel>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

constexpr int MinimumPairLength = 5;

QString buildDateText(TDateTime date)
{
    return date > 0 ? Oxal_FormatDateTime(u"dd.mm.yyyy"_s, date) : QString();
}

// The server's word size is known only once it has answered.
QString bitsText(int bits)
{
    return bits > 0 ? u"[%1 bit]"_s.arg(bits) : QString();
}

QString implementationLine(const QString &build)
{
    return u"   <font color=\"clGray\">Υλοποίηση: </font><IND x=\"%1\"><font color=\"clmaroon\">%2</font><br>"_s
        .arg(TVell_InfoF::Indent)
        .arg(OxalHTMLEscape(build));
}

QString dateLine(TDateTime date, const QString &end)
{
    return u"   <font color=\"clGray\">Ημερ.Υλοπ: </font><IND x=\"%1\"><font color=\"clmaroon\">%2</font>"_s
               .arg(TVell_InfoF::Indent)
               .arg(buildDateText(date))
        + end;
}

QStringList versionBlock(const QString &applName)
{
    const TOxal_ApplInfo &info = *Appl_Info;
    const TApplSrvInfo_Rec &server = info.A_S_Info;
    return {
        u"<b><font color=\"clNavy\"> Βάση Δεδομένων Vell</b><br></font>"_s,
        u"   <font color=\"clGray\">Σχήμα (Υπάρχον/Απαιτούμενο):</font><br><P align=\"right\"><font color=\"clmaroon\">%1</p><P align=\"left\"></font></p>"_s
            .arg(OxalHTMLEscape(Vell_VersionPairText(info.Curr_DbSchemaVers, info.Needed_DbSchemaVers))),
        u"   <font color=\"clGray\">Δεδομένα (Υπάρχοντα/Απαιτούμενα):</font><br><P align=\"right\"><font color=\"clmaroon\">%1</font></p><br><P align=\"left\">"_s
            .arg(OxalHTMLEscape(Vell_VersionPairText(info.Curr_DbDataVers, info.Needed_DbDataVers))),
        u"<b><font color=\"clNavy\"> Διακομιστής Εφαρμογής Vell "_s + bitsText(server.AS_Bits) + u"</b><br></font>"_s,
        implementationLine(server.AS_BuildStr),
        dateLine(server.AS_BuildDate, u"<br><br>"_s),
        u"<b><font color=\"clNavy\"> %1</b><br></font>"_s.arg(OxalHTMLEscape(applName)),
        implementationLine(info.BuildStr),
        dateLine(info.BuildDate, u"<br><hr>"_s),
    };
}

QStringList serverBlock()
{
    const TOxal_ApplInfo &info = *Appl_Info;
    TVell_DM *dm = Vell_DM();
    QStringList lines;
    if (dm && dm->TheTransport().isConnected())
        lines.append(u"Διακομιστής Εφαρμογής σε Υπολογιστή (Διεύθυνση IP)/Θύρα:<b><IND x=\"250\"> %1 </b>/<b> %2</b>"_s
                         .arg(OxalHTMLEscape(info.HostName))
                         .arg(info.Port));
    else
        lines.append(u"Διακομιστής Εφαρμογής σε Υπολογιστή (Διεύθυνση IP)/Θύρα:<b><IND x=\"250\"> %1 </b>"_s.arg(u"Άγνωστος ακόμη!"_s));
    lines.append(u"<br>Όνομα Βάσης Δεδομένων <IND x=\"150\">:<b> %1 </b>"_s.arg(OxalHTMLEscape(info.A_S_Info.AS_SQLFile)));
    lines.append(u"<br>Όνομα Σταθμού Εργασίας <IND x=\"150\">:<b> %1 </b>"_s.arg(OxalHTMLEscape(info.PCName)));
    return lines;
}

TOxalHTMLabel *blockLabel(QWidget *parent, int height)
{
    auto *label = new TOxalHTMLabel(parent);
    label->setMinimumHeight(height);
    return label;
}

} // namespace

QString Vell_VersionPairText(const QString &current, const QString &needed)
{
    const QString text = u"%1 / %2"_s.arg(current, needed);
    return text.size() < MinimumPairLength ? u"Άγνωστη ακόμη!"_s : text;
}

TVell_InfoF::TVell_InfoF(QWidget *parent)
    : TOxalFormF(parent)
    , CurrentApplName(u"Tavrion"_s)
{
    // Made here, once every member is: the window already filters the
    // application's events, and each new child widget sends one.
    InfoHTM = blockLabel(this, 230);
    ASHTM = blockLabel(this, 60);
    UserPathL = blockLabel(this, 18);
    auto *product = new QLabel(u"Πληροφοριακό σύστημα 3 επιπέδων "_s, this);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(product);
    layout->addWidget(InfoHTM);
    layout->addWidget(ASHTM);
    layout->addWidget(UserPathL);
    resize(480, 380);
}

void TVell_InfoF::Update_Info()
{
    HelpContext = WindowKind;
    InfoHTM->SetHTMLText(versionBlock(CurrentApplName));
    ASHTM->SetHTMLText(serverBlock());
}

void TVell_InfoF::showEvent(QShowEvent *event)
{
    Update_Info();
    TOxalFormF::showEvent(event);
}

void TVell_InfoF::FormClose(TOxalCloseAction &Action)
{
    // The position belongs to the About box; the start-up box opens centred.
    if (!m_startup)
        WritePosSize_ToIni();
    TOxalFormF::FormClose(Action);
}

void TVell_InfoF::SetStartupMode()
{
    m_startup = true;
    setWindowFlag(Qt::WindowStaysOnTopHint);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
}

bool TVell_InfoF::eventFilter(QObject *watched, QEvent *event)
{
    auto *window = qobject_cast<QWidget *>(watched);
    if (m_startup && window && window != this && window->isWindow()) {
        if (event->type() == QEvent::Show && window->isModal())
            giveWayTo(window);
        else if (event->type() == QEvent::Hide)
            returnWhenClear(window);
    }
    return TOxalFormF::eventFilter(watched, event);
}

void TVell_InfoF::giveWayTo(QWidget *window)
{
    if (!m_inFront.contains(window))
        m_inFront.append(window);
    hide();
}

void TVell_InfoF::returnWhenClear(QWidget *window)
{
    if (!m_inFront.removeAll(window))
        return;
    m_inFront.removeIf([](const QPointer<QWidget> &shown) { return shown.isNull(); });
    if (m_inFront.isEmpty())
        show();
}

void Vell_Show_StartupInfo(int flag)
{
    TOxalFormF *open = nullptr;
    if (ShowOpenWindow(TVell_InfoF::WindowKind, 0, open))
        return;
    TVell_InfoF *box = TOxalFormF::CreateSDI<TVell_InfoF>(TVell_InfoF::WindowKind, 0, false);
    if (!box)
        return;
    box->IniSection = u"INFO"_s;
    box->SetDialogFrame();
    if (flag == 1)
        box->ReadPosSize_FromIni();
    box->UserPathL->SetHTMLText({u"Φάκελος Ρυθμίσεων Χρήστη: <b>"_s + OxalHTMLEscape(Oxal_UserPath)});
    box->UserPathL->setVisible(!Oxal_UserPath.isEmpty());
    if (flag == 1) {
        box->SetBasCaption(Oxal_Texts.common.about);
        box->show();
        return;
    }
    box->SetBasCaption(Oxal_Texts.common.pleaseWait);
    box->SetStartupMode();
    Oxal_CentreWindow(box);
    box->show();
    TOxalLongRun::PaintPending();
}

void Vell_RefreshInfoBox()
{
    if (auto *box = qobject_cast<TVell_InfoF *>(Find_WindowForm(TVell_InfoF::WindowKind, 0))) {
        box->Update_Info();
        box->update();
    }
}
