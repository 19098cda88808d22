#pragma once

#include <Oxal_ClassInText.h>
#include <Oxal_Types.h>

#include <QString>

#include <span>
#include <variant>

class QVariant;
class TOxalDataSet;

// One block of the details the Dunmere bank asks for on the actions the
// office does for it, kept as tagged text in an action's texts. `RecType`
// says which block the object holds; the values of the other blocks stay
// unused. Scripts create it, fill it from the bank's data or from a text,
// write it back as text and check it before it goes to the bank.
class TDunmereClassIntext : public ΤOxalClassInText
{
public:
    enum Block { CACT = 0, PRO = 1, EXO = 2, EPI = 3, KTSX = 4, AMN = 5 };

    // Every value to 0 or empty and the texts emptied; `RecType` stays.
    void ZeroValues();
    // The block of `RecType` into `ClassText`.
    void EncodeTotext(bool AddCrBef = false);
    // The block of `RecType` from `S`, the text outside the tags into
    // `RestText` on request; values the text lacks read as empty.
    void ReadFromText(const QString &S, bool AlsoRestText = false);
    void DecodeFromText(const QString &S);
    // Whether the bank's required values of the block are there; the reasons
    // why not go into `NotOkReason`. The bailiff checks apply only to the
    // bank's action codes that require one.
    bool IsOk(const QString &ABankCode = QString());
    // A date column of the bank's data: 0 when null. A missing column raises
    // TOxalDataSetError.
    static TDateTime ReadDateValue(const TOxalDataSet &dataSet, const QString &column);

    void CACT_Read_From_CustDataset(const TOxalDataSet &dataSet);
    void PRO_Read_From_CustDataset(const TOxalDataSet &dataSet);
    void EXO_Read_From_CustDataset(const TOxalDataSet &dataSet);
    void EPI_Read_From_CustDataset(const TOxalDataSet &dataSet);
    void KTSX_Read_From_CustDataset(const TOxalDataSet &dataSet);
    void AMN_Read_From_CustDataset(const TOxalDataSet &dataSet);

    void CACT_EnCodeToText(bool AddCrBef);
    void PRO_EnCodeToText(bool AddCrBef);
    void EXO_EnCodeToText(bool AddCrBef);
    void EPI_EnCodeToText(bool AddCrBef);
    void KTSX_EnCodeToText(bool AddCrBef);
    void AMN_EnCodeToText(bool AddCrBef);

    void CACT_DecodeFromText(const QString &S);
    void PRO_DecodeFromText(const QString &S);
    void EXO_DecodeFromText(const QString &S);
    void EPI_DecodeFromText(const QString &S);
    void KTSX_DecodeFromText(const QString &S);
    void AMN_DecodeFromText(const QString &S);

    void CACT_IsOk(const QString &ABankCode);
    void PRO_IsOk(const QString &ABankCode);
    void EXO_IsOk(const QString &ABankCode);
    void EPI_IsOk(const QString &ABankCode);
    void KTSX_IsOk(const QString &ABankCode);
    void AMN_IsOk(const QString &ABankCode);

    // A value of the object as the script engine reaches it by name.
    struct Property
    {
        enum Type { Integer, DateTime, Text, Float };
        using Member = std::variant<qint32 TDunmereClassIntext::*, double TDunmereClassIntext::*,
                                    QString TDunmereClassIntext::*>;
        const char *name;
        Type type;
        Member member;
    };
    // The inherited texts first, then the values in their declared order.
    static std::span<const Property> Properties();
    QVariant value(const Property::Member &member) const;
    // Converts `value` to the member's type.
    void setValue(const Property::Member &member, const QVariant &value);

    qint32 RecType = CACT;
    TDateTime DoneDate = 0;
    TDateTime EvalDate = 0;
    TDateTime BarosDate = 0;
    TDateTime AMNDikDate = 0;
    TDateTime NextDate = 0;
    QString Sxolia;
    QString PropDescr;
    QString BARHDescr;
    QString BarosDescr;
    QString Receiver;
    QString LandReg;
    QString ExoThrough;
    QString ExoFailWhy;
    QString EpidNum;
    QString KtsxPleistNum;
    QString DEPName;
    QString DikhgName;
    QString SymbName;
    QString DikastName;
    double EvalVal = 0;
    double EggebarhVal = 0;
    double BarosVal = 0;
    double KtsxVal1 = 0;
    double AMNVal = 0;
    QString ExtDikhgName;
    QString ExtDikastName;
    QString NotOkReason;
    QString Ktsx_CodeRI;
    qint32 BarosKey = 0;
    qint32 DEP = 0;
    qint32 ProRes = 0;
    qint32 Dikhg = 0;
    qint32 InFavorOf = 0;
    qint32 barosType = 0;
    qint32 ExoType = 0;
    qint32 ByDikhg = 0;
    qint32 Dikast = 0;
    qint32 Symb = 0;
    qint32 KtsxPleio = 0;
    qint32 KtsxPosEAP = 0;
    qint32 Ktsx_SeiraDunmere = 0;
    qint32 Ktsx_PropCode = 0;
    qint32 ProshmCode = 0;
    qint32 ActionID = 0;
    double Exoval = 0;
    double Expense = 0;
    double EpiDPVal = 0;
    double KtsxCommVal = 0;
    double Ktsx_InFavorDunmereVal = 0;
};
