#pragma once

#include <Oxal_Types.h>

#include <QString>
#include <QVariantList>

// The values of one action as its table row holds them, and the looked-up
// texts shown with it. Copying copies everything, the user-defined values
// included.
struct TOneEnClassData
{
    int En_ID = 0;
    int En_Private = 0;
    int En_User_Upd = 0;
    int En_user_Ins = 0;
    int En_Categ = 0;
    int En_Ypoth = 0;
    int En_Dep = 0;
    int En_CustSt = 0;
    int En_Symb = 0;
    int En_Edik = 0;
    int En_User = 0;
    int En_Dikast = 0;
    int En_LandReg = 0;
    int En_Int1 = 0;
    int En_Int2 = 0;
    int En_Int3 = 0;
    int En_Int4 = 0;
    int En_Thread = 0;
    int En_LG = 0;
    // Kept for scripts only; never loaded or stored.
    int En_Di_State = 0;
    int En_Di_Options = 0;
    int En_Place = 0;
    int En_Inv = 0;
    TDateTime En_Date = 0;
    TDateTime En_LimDate = 0;
    TDateTime En_Time = 0;
    TDateTime En_Date2 = 0;
    TDateTime En_Coll_SentDate = 0;
    TDateTime En_External_SentDate = 0;
    TDateTime En_CollMgr_SentDate = 0;
    TDateTime En_When_Ins = 0;
    TDateTime En_When_Upd = 0;
    TDateTime En_When_LUpd = 0;
    // Minutes within the last day; the whole days are apart.
    double En_Duration = 0;
    double En_Duration_Conf = 0;
    double En_Credit = 0;
    double En_Debit = 0;
    double En_Credit2 = 0;
    double En_Debit2 = 0;
    QString En_Coll_Sent = QStringLiteral("*");
    QString En_External_Sent = QStringLiteral("*");
    QString En_Status = QStringLiteral("-");
    QString En_Memo;
    QString En_UsrStr1;
    QString En_FName;
    QString En_UsrStr2;
    QString En_Di_Subject;
    QString En_TreeCode;
    int Duration_Days_OverADay = 0;
    int Duration_Conf_Days_OverADay = 0;
    int DbTblID = 0;
    QString DbTblName;
    QVariantList UserDefValArr;

    void Assign(const TOneEnClassData &source) { *this = source; }
};

struct TOneEnClassDisp
{
    QString CaseAntiName;
    QString CaseCustName;
    QString DEPName = QStringLiteral("Μ.Ο.");
    QString SymbName = QStringLiteral("Μ.Ο.");
    QString EDIKName = QStringLiteral("Μ.Ο.");
    QString LandRegName = QStringLiteral("Μ.Ο.");
    QString DikastName = QStringLiteral("Μ.Ο.");
    QString UserName = QStringLiteral("Μ.Ο.");
    QString CustStDescr = QStringLiteral("Μ.Ο.");
    QString EnTypeDescr;
    QString EnTypeFullDescr;
    QString CaseARc1 = QStringLiteral("Μ.Ο.");
    QString CaseArc2 = QStringLiteral("Μ.Ο.");
    QString ThreadAntiName = QStringLiteral("Μ.Ο.");
    QString ThreadDescr;
    QString En_Has_Status = QStringLiteral("*");
    QString En_Has_Enshma = QStringLiteral("-");
    QString En_InvNum;
    TDateTime En_InvDate = 0;
    QString En_ExtInvID = QStringLiteral("0");
    int CaseAntiID = 0;
    int CaseCustID = 0;
    int CaseID = 0;
    int Thr_Anti = 0;
    int En_ExtAEI_InvState = 0;
    int En_NewAttr = 0;
    double EnshmaVal = 0;

    void Assign(const TOneEnClassDisp &source) { *this = source; }
};

// The stored form of a duration in minutes, and the days and minutes of the
// last day that a record holds.
constexpr int OneEnMinutesPerDay = 1440;
void Vell_SplitDuration(double total, int &days, double &minutes);
double Vell_JoinDuration(int days, double minutes);

// An action's time is held in memory as the time of day alone, and stored
// as the action's day with that time, the form the lists that order and
// select by it read; no time (0) stays no time.
TDateTime Vell_StoredActionTime(TDateTime date, TDateTime time);
TDateTime Vell_TimeOfDay(TDateTime stored);
