#pragma once

#include "Vell_PropertyKinds.h"

#include <Vell_OneRecF.h>

#include <QList>

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class QTabWidget;
class TOxalDateEdit;
class TOxalNumEdit;
struct TKthmaBoxPlace;
struct TKthmaSection;

// What a declaration card knows of its case beside the two rows: the case,
// its customer (the bank), its main opponent (the debtor) and the bank
// branch, with the sub-category of the cadastral offices.
struct TKthmaDeclCase
{
    int caseId = 0;
    int customerId = 0;
    int debtorId = 0;
    QString debtorSurname;
    QString debtorName;
    QString debtorFather;
    QString debtorTaxNumber;
    bool debtorNatural = false;
    int branchId = 0;
    QString branchName;
    int officeCategory = 0;
    int officeId = 0;
};

// The card of one cadastral declaration: the official land-registry form box
// by box on four pages, with the office's follow-up data on a first page. It
// fills the bank's data from the case's customer, the attorney's from the
// office's attorneys and the debtors' from the case, stores both rows of the
// declaration in one write-back, and refuses to change or delete a finally
// issued declaration until the unlock action (function right 100016) returns
// it to not issued.
class TKthmaOneDeclF : public TVell_OneRecF
{
    Q_OBJECT
public:
    static constexpr int WindowKind = VellKind_KthmaDecl;
    static constexpr int RightsTable = 41;
    static constexpr int UnlockRight = 100016;
    static constexpr int AttorneyAnswer = VellKind_KthmaSelPlhrex;
    static constexpr int CategoryAnswerBase = 20000;

    explicit TKthmaOneDeclF(QWidget *parent = nullptr);
    ~TKthmaOneDeclF() override;

    void SetCase(const TKthmaDeclCase &declCase) { m_case = declCase; }
    const TKthmaDeclCase &Case() const { return m_case; }

    void Init_Form();
    void Open_Card() override;
    void Prepare_Read() override;
    void Open_Record() override;
    void Fill_Form() override;
    int Fill_KBMRec() override;
    void LockFields(bool Lock) override;
    bool EnterEditMode() override;
    void DoStoreRecLExecute() override;
    void DoDeleteLExecute() override;
    bool IsDeletionPermitted() override;
    int TryDeletion() override;
    void CallBack(TOxalFormF *W, int What, void *P) override;

    bool IsFinallyIssued() const;
    void Set_InfoLine();
    void Set_Cust_Info();
    void Set_DirectorPlhrex_Info(int AttorneyID);
    void Kthma_edited(QLineEdit *edit);
    void ShowPage(int page);

    // The buttons and actions of the card.
    void OfficeBClick();
    void CustBClick();
    void PlhrexBClick();
    void GetcaseAntiBClick();
    void DoUnLockLExecute();
    void DoPreviewLExecute();
    void DoPrintLExecute();
    void PrintEntypoPlhromhsLExecute();
    void CopyDataLExecute();
    void Edit_SelectFromReady(QLineEdit *edit, int list);

    // The control of a box by its name (A_15_ED, C_122_AFM_ED) inside its
    // section's group box; null for a name the form does not carry.
    QWidget *BoxControl(const TKthmaBoxPlace &place) const;
    QLineEdit *TextBox(const QString &controlName) const;
    TOxalDateEdit *DateBox(const QString &controlName) const;

    QString StoredCaption(int id) const;

    QTabWidget *Pages;
    QLabel *InfoL;
    QLineEdit *NOMOS_ED;
    QLineEdit *OTA_ED;
    QLineEdit *OTA_CODE_ED;
    QLineEdit *KOINO_ED;
    QLineEdit *DEPT_ED;
    TOxalDateEdit *RECDATE_ED;
    QCheckBox *ReadyOn;
    QCheckBox *PISTOPON;
    QCheckBox *PERILON;
    QCheckBox *FinalOn;
    TOxalDateEdit *IssueDateE;
    QRadioButton *Pay35On;
    QRadioButton *Pay20On;
    TOxalDateEdit *EntPlhrDate;
    QPlainTextEdit *PARAT_ED;
    QButtonGroup *A31_Capacity;
    QButtonGroup *A32_Capacity;
    QButtonGroup *D_162_Kind;
    QCheckBox *A_59_ED;
    TOxalNumEdit *A_60_ED;
    TOxalNumEdit *A_61_ED;
    QCheckBox *B_66_ED;
    QCheckBox *B_67_ED;
    TOxalNumEdit *B_68_ED;
    TOxalNumEdit *D_171_ED;
    QPlainTextEdit *D_172_ED;
    TOxalKbmClientQuery *RQ2;
    TOxalAction *DoPreviewL;
    TOxalAction *PrintEntypoPlhromhsL;
    TOxalAction *DoUnLockL;
    TOxalAction *GotoCaseL;
    TOxalAction *GotoCaseEnL;
    TOxalAction *GotoAntiL;
    TOxalAction *CopyDataL;

protected:
    // The wheel anywhere on the card scrolls the current page of the form.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *buildFirstPage();
    QWidget *buildFormPage(int page);
    QGroupBox *buildSection(const TKthmaSection &section);
    QWidget *buildBoxControl(const TKthmaBoxPlace &place, QWidget *parent);
    QWidget *listBox(QLineEdit *edit, int list, QWidget *parent);
    QButtonGroup *radioGroup(QGroupBox *group, const QString &name, const QStringList &captions);
    QGroupBox *sectionGroup(const QString &name) const;
    void addToSection(const QString &name, QWidget *widget);
    void buildActions();
    void buildShortcuts();
    void connectTracking(QWidget *root);
    void fillFollowUp();
    void fillBoxes();
    void writeFollowUp();
    void writeBoxes();
    QString lockDescription() const;
    bool storedDeclaration() const { return rec_id.toInt() > 0; }
    void writeDebtor(int box, const QString &surname, const QString &name, const QString &father, bool withFather,
                     const QString &taxNumber);

    TKthmaDeclCase m_case;
    QList<QGroupBox *> m_groups;
    QLineEdit *m_pickedBox = nullptr;
    int m_pickedList = 0;
};

// A new declaration of the case, after asking; an open new declaration of
// any case comes forward instead.
void Vell_NewKthmaDecl(int CaseID);
// The card of the declaration, or its open card brought forward.
void Vell_ShowKthmaDecl(int DeclID);
