#pragma once

#include "Vell_CollectionKinds.h"

#include <Vell_FormF.h>

#include <QStringList>

class QAction;
class QLabel;
class TOxalDataSet;
class TOxalGrid;
class TOxalGridDBTableView;
class TOxalKbmClientQuery;

// The person whose duplicates are looked for, as the person card hands it.
struct TVell_SamePerson
{
    int ID = 0;
    int Kind = 0;
    QString TaxNumber;
    QString FirstName;
    QString Surname;
    QString IdentityNumber;
};

// The records of one person's kind that share the person's tax number or
// identity card: which of them already point to another record, and the
// linking of the unlinked ones to a chosen main record, which takes over
// their case participations and main-opponent places in one transaction.
class TCollFindSameF : public TVell_FormF
{
    Q_OBJECT
public:
    static constexpr int WindowKind = VellKind_CollFindSame;
    static constexpr int LinkRight = 100017;

    explicit TCollFindSameF(QWidget *parent = nullptr);

    // Takes the person; a reused window keeps its grid and takes the new one.
    void SetPerson(const TVell_SamePerson &person);
    void Init_TheForm();
    // The search statement of the person; its parameters go to RQ1.
    QString make_sql();
    void Get_Same();
    void DoFindLExecute();
    // Links every unlinked row but the current one to the current row.
    void LinkLExecute();
    void FormClose(TOxalCloseAction &Action) override;

    // Whether a tax number or an identity card identifies anyone.
    static bool IsValidTaxNumber(const QString &taxNumber);
    static bool IsValidIdentity(const QString &identity);

    TVell_SamePerson Person;
    bool Valid_AFM = false;
    bool Valid_ADT = false;
    int UnLinked_Cnt = 0;
    TOxalKbmClientQuery *RQ1;
    TOxalKbmClientQuery *GQ1;
    // The main-opponent cases of one duplicate, read while the batch is made.
    TOxalKbmClientQuery *CasesQ;
    // The last link batch, as sent.
    QStringList SH;
    TOxalDataSet *SameT;
    TOxalGrid *Grid1;
    TOxalGridDBTableView *View1;
    QLabel *HeaderLab;
    QAction *DoFindL;
    QAction *DoReloadL;
    QAction *DisplayPersonL;
    QAction *DisplayLinkedL;
    QAction *LinkL;
    QAction *DoExitL;

private:
    void buildActions(class QToolBar *tools);
    void fillSameT();
    bool currentRowIsGiven(int row) const;
    // The batch lines that link `duplicate` to `main`; the temporary key
    // counts down from -100 across the batch.
    void addLinkLines(int duplicate, int main, int temporaryKey);

    bool m_gridMade = false;
};

// Brings forward or opens the finder on the person and searches at once.
void Vell_ShowCollFindSames(int PersonID, int PersonKind, const QString &TaxNumber, const QString &FirstName,
                            const QString &Surname, const QString &IdentityNumber);
