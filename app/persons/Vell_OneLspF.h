#pragma once

#include "Vell_PersonF.h"

// The card of the persons who are neither customers nor opponents: lawyers
// of the other side, external lawyers, notaries, bailiffs and contacts, all
// under window kind 410 keyed by the person's ID. It reads and writes only
// the person's row and refuses deletion while cases or actions name the
// person, each kind by its own references.
class TOneLspF : public TVellPersonF
{
    Q_OBJECT
public:
    static constexpr int WindowKind = 410;

    TOneLspF(bool natural, int personKind);
    ~TOneLspF() override;

    // Opens the card of the person (ID -1 a new one) as window WindKind.
    static TOneLspF *CreateLSPRec(int WindKind, bool Natural, int PersonKind, int ID);

    void Read_Data() override;
    void Prepare_Read() override;
    int Fill_KBMRec() override;
    bool IsDeletionPermitted() override;
    int TryDeletion() override;
    void Do_DbUpdate() override;
    void Init_Grids() override;

private:
    int countOf(const QString &sql, int personID, int placeholders);
    bool refuseDeletion(const QString &text);
};

// Asks whether the new person of the kind is a natural or a legal person and
// opens a new card for it, unless a new card of these kinds is open already.
void Vell_NewOtherPerson(int PersonKind);

// The other persons' kinds open on this card: an open card of the person
// comes forward, otherwise one is created.
void Vell_RegisterOtherPersonCards();
