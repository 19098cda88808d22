#include "Vell_LoginF.h"

#include "Vell_DataMod.h"
#include "Vell_WithTexts.h"

#include <Oxal_Alert.h>
#include <Oxal_ApplLib.h>
#include <Oxal_DateTime.h>
#include <Oxal_FrameworkTexts.h>
#include "Oxal_HTMLabel.h"
#include <Oxal_LongRun.h>
#include <Oxal_MessageHook.h>
#include <Oxal_LangLib.h>

#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

constexpr TDateTime TwoMinutes = 1.0 / 720.0;
const QString lastUserKey = u"LastUser"_s;
const QString clockFormat = u"dd.mm.yyyy hh:nn:ss"_s;
// A refusal for which the dialog does not offer another try.
constexpr int ClockRefused = TOxal_ClientKbm_DM::LoginGiveUp;

} // namespace

bool Vell_ClockDifferenceNeedsQuestion(TDateTime delta)
{
    return std::abs(delta) > TwoMinutes;
}

TVellLoginF::TVellLoginF(QWidget *parent)
    : TOxalFormF(parent)
    , NameEd(new QLineEdit(this))
    , PasswEd(new QLineEdit(this))
    , OkB(new QPushButton(u"Σύνδεση"_s, this))
    , UndoB(new QPushButton(u"Άκυρο"_s, this))
    , HeaderL(new TOxalHTMLabel(this))
    , WorkstationClock(&Oxal_Now)
{
    setWindowFlag(Qt::WindowStaysOnTopHint);
    NameEd->setMaxLength(NameMaxLength);
    PasswEd->setMaxLength(PasswordMaxLength);
    PasswEd->setEchoMode(QLineEdit::Password);
    PasswEd->setStyleSheet(u"lineedit-password-character: 9679"_s);
    HeaderL->SetHTMLText({u"Παρακαλώ συμπληρώστε το <b>Διακριτικό</b> && τον <b>Κωδικό</b> σας"_s});
    HeaderL->setMinimumHeight(24);

    auto *fields = new QFormLayout;
    fields->addRow(new QLabel(u"Διακριτικό: "_s, this), NameEd);
    fields->addRow(new QLabel(u"Κωδικός Πρόσβασης:"_s, this), PasswEd);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OkB);
    buttons->addWidget(UndoB);
    OkB->setDefault(true);
    OkB->setAutoDefault(true);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(HeaderL);
    layout->addLayout(fields);
    layout->addLayout(buttons);
    resize(380, 150);

    connect(OkB, &QPushButton::clicked, this, &TVellLoginF::OkBClick);
    connect(UndoB, &QPushButton::clicked, this, &TVellLoginF::UndoBClick);
}

// Enter is taken before the edit sees it: the login closes and frees this
// window, which must not happen inside the edit's own key handling.
bool TVellLoginF::FormKeyDown(QKeyEvent *event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (!enter || (event->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return TOxalFormF::FormKeyDown(event);
    if (focusWidget() == NameEd)
        PasswEd->setFocus();
    else if (focusWidget() == UndoB)
        UndoBClick();
    else
        OkBClick();
    return true;
}

void TVellLoginF::LoadSettings()
{
    ReadPosSize_FromIni();
    NameEd->setText(IniReadString(lastUserKey, QString()));
    (NameEd->text().isEmpty() ? NameEd : PasswEd)->setFocus();
}

void TVellLoginF::endWith(int result)
{
    ModalResult = result;
    CloseWindow();
}

void TVellLoginF::UndoBClick()
{
    endWith(ResultCancel);
}

void TVellLoginF::storeSettings()
{
    WritePosSize_ToIni();
    IniWriteString(lastUserKey, NameEd->text());
}

bool TVellLoginF::clocksAccepted()
{
    const TDateTime workstation = WorkstationClock();
    TDateTime server = 0;
    TVell_DM *dm = Vell_DM();
    if (!dm->Get_AS_Info(QVariant(), server))
        return false;
    Appl_Info->DeltaTime = server - workstation;
    if (!Vell_ClockDifferenceNeedsQuestion(Appl_Info->DeltaTime))
        return true;
    const QString question = Vell_WithTexts(Oxal_Texts.common.clockDifferenceQuestion,
                                       {Oxal_FormatDateTime(clockFormat, server), Oxal_FormatDateTime(clockFormat, workstation)});
    return OxalMessageDlg(question, mtaWarning, {u"Έξοδος"_s, u"&Ναί"_s}, 1) == 2;
}

// The box of a refused try offers another one only while one is left.
bool TVellLoginF::retryLeft() const
{
    return LoginTries < MaxRetriedTries;
}

int TVellLoginF::startupLogin(const QString &name, const QString &password)
{
    int code = Vell_DM()->Try_Login(name, password, retryLeft());
    User_Info->User_id = code;
    ++LoginTries;
    if (!TOxal_ClientKbm_DM::IsUserID(code))
        return code;
    storeSettings();
    if (!clocksAccepted())
        code = ClockRefused;
    return code;
}

int TVellLoginF::reconnectLogin(const QString &name, const QString &password)
{
    TVell_DM *dm = Vell_DM();
    const int code = dm->Try_ReLogin(name, password, retryLeft());
    ++LoginTries;
    if (!TOxal_ClientKbm_DM::IsUserID(code))
        return code;
    // Logging in again on this node replaces the node's login row.
    User_Info->User_id = dm->Try_Login(name, password);
    storeSettings();
    return User_Info->User_id;
}

void TVellLoginF::OkBClick()
{
    const QString name = Uni_UpperCase(NameEd->text());
    const QString password = Uni_UpperCase(PasswEd->text());
    TVell_DM *dm = Vell_DM();
    if (!dm->TheTransport().isConnected())
        dm->Apply_Settings_and_LowLevelConnect();
    if (!dm->TheTransport().isConnected() || Appl_Info->Terminate_Immediately) {
        endWith(ResultCancel);
        return;
    }
    const int code = ChangeReconnect ? reconnectLogin(name, password) : startupLogin(name, password);
    if (TOxal_ClientKbm_DM::IsUserID(code)) {
        User_Info->User_Diakr = name;
        User_Info->User_password = password;
        endWith(ResultOk);
    } else if (LoginTries > MaxRetriedTries || code != TOxal_ClientKbm_DM::LoginTryAgain) {
        endWith(ResultCancel);
    } else {
        PasswEd->clear();
        PasswEd->setFocus();
    }
    TOxalLongRun::PaintPending();
}
