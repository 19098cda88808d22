#pragma once

// A ledger document card with no screen of its own, for driving the base
// card as the document windows do: it opens a new or a stored document of
// a kind, takes lines and case moves as a window's grid would post them,
// and writes the document row's own columns from its date and description.

#include <Vell_BaseLGDocF.h>

#include <Oxal_ApplLib.h>
#include <Oxal_Field.h>
#include <Oxal_KbmClientQuery.h>

#include <QDate>

class TLGDocTestCard : public TBaseLGDocF
{
public:
    static constexpr int WindowKind = 178;

    // A new document (ID -1) in the current period, or a stored one in its own.
    static TLGDocTestCard *open(int kind, int id)
    {
        auto *card = CreateBaseLGDOC<TLGDocTestCard>(WindowKind, id);
        if (!card)
            return nullptr;
        card->ld_categ = kind;
        card->Customise_by_LDCateg();
        card->LockRec_Descr = QStringLiteral("Πράξη");
        if (card->open_mode == ModeNew) {
            card->Read_Data(false);
            card->Prepare_DateLimits(ModeNew, 0);
        } else {
            card->Read_Data(true);
            card->Prepare_DateLimits(ModeExisting, card->RQ->fieldByName(QStringLiteral("LD_PERIOD")).asInteger());
            card->Write_Local_OpenLog();
        }
        card->show();
        return card;
    }

    void LockFields(bool Lock) override { locked = Lock; }
    void Fill_Form() override { ++filled; }
    bool AreAll_Ok() override { return Tsek_DocDate(docDate); }

    int Fill_LGDOC_Rest() override
    {
        const int user = User_Info ? User_Info->User_id : 0;
        RQ->fieldByName(QStringLiteral("LD_DATE")).setDate(docDate);
        RQ->fieldByName(QStringLiteral("LD_DOCDESCR")).setString(description);
        RQ->fieldByName(QStringLiteral("LD_PERIOD")).setInteger(UseDateLimits.PID);
        RQ->fieldByName(QStringLiteral("LD_CATEG")).setInteger(ld_categ);
        RQ->fieldByName(QStringLiteral("LD_USER_UPD")).setInteger(user);
        if (RQ->fieldByName(QStringLiteral("LD_USER_INS")).asInteger() == 0)
            RQ->fieldByName(QStringLiteral("LD_USER_INS")).setInteger(user);
        return 1;
    }

    // A line as the grid posts it: a temporary ID, amounts typed as text.
    void addLine(int account, const QString &debit, const QString &credit, const QString &notes = {}, int caseID = 0)
    {
        RDQ->append();
        RDQ->fieldByName(QStringLiteral("LM_ID")).setInteger(Get_NextNegRecID_ByForm());
        RDQ->fieldByName(QStringLiteral("LM_ACCOUNT")).setInteger(account);
        RDQ->fieldByName(QStringLiteral("LM_DEBIT")).setString(debit);
        RDQ->fieldByName(QStringLiteral("LM_CREDIT")).setString(credit);
        RDQ->fieldByName(QStringLiteral("LM_NOTES")).setString(notes);
        RDQ->fieldByName(QStringLiteral("LM_YPOTH")).setInteger(caseID);
        RDQ->post();
        Field_Edited(nullptr);
    }

    // A case move made in the card, its other numbers left empty.
    void addMove(int caseID, int actionType, const QString &debit)
    {
        RECQ->append();
        RECQ->fieldByName(QStringLiteral("EN_ID")).setInteger(Get_NextNegRecID_ByForm());
        RECQ->fieldByName(QStringLiteral("EN_YPOTH")).setInteger(caseID);
        RECQ->fieldByName(QStringLiteral("EN_CATEG")).setInteger(actionType);
        RECQ->fieldByName(QStringLiteral("EN_SYMB")).setInteger(0);
        RECQ->fieldByName(QStringLiteral("EN_DEBIT")).setString(debit);
        RECQ->fieldByName(QStringLiteral("EN_CREDIT")).setString(QStringLiteral("0"));
        RECQ->post();
    }

    QDate docDate = QDate(2026, 3, 15);
    QString description = QStringLiteral("Δοκιμαστική πράξη");
    bool locked = true;
    int filled = 0;
};
