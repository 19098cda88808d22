#pragma once

#include "Vell_BasePersonF.h"

#include <QHash>
#include <QStringList>

#include <array>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;

// The controls of one layout page of the person card: the natural person's
// (IPage) or the legal person's (NPage). The edits are kept by the column
// they show.
struct TPersonLayout
{
    QWidget *page = nullptr;
    QHash<QString, QLineEdit *> edits;
    QPushButton *EpagB = nullptr;
    QPushButton *DoyB = nullptr;
    QPushButton *XoraB = nullptr;
    QPushButton *LgB = nullptr;
    QPushButton *SysxB = nullptr;
    QPushButton *MorfB = nullptr; // legal persons only
    QWidget *CodeAAPanel = nullptr;
    QLineEdit *CodeAA = nullptr;
    QPushButton *CodeAAB = nullptr;

    QLineEdit *edit(const QString &column) const { return edits.value(column); }
};

// The common card of every person kind, abstract: the concrete cards supply
// the reading SQL, the insert or edit of the record, the write-back and their
// own grids. Shared here: the opening for a kind, the natural and legal
// layouts, moving the record into the controls and back, the checks before
// storing, the store sequence, editing under the lock, the postal label,
// serial numbers, the pickers and their call-backs, and what closing saves.
class TVellPersonF : public TVellbasePersonF
{
    Q_OBJECT
public:
    // Page indexes of PG.
    enum TPersonPage { PageNatural, PageLegal, PageUserDef, PageNotes, PageContacts, PageInternMemo, PageColl };

    TVellPersonF(bool natural, int personKind, QWidget *parent = nullptr);
    ~TVellPersonF() override;

    // The opening steps once the window exists (rights, layout, user fields,
    // the first read, the access check, the settings).
    void Open_Card() override;
    virtual int Basic_Fill_Form();
    virtual void Customise_by_Level();
    // The concrete card writes its write list in one request and sets Update_res.
    virtual void Do_DbUpdate() = 0;
    virtual void Init_Grids() = 0;

    bool Basic_Fill_Rec();
    bool Control_data();
    void CreateNameKey(QString &Key) const;
    void CallBack(TOxalFormF *W, int What, void *P) override;
    void LockFields(bool Lock) override;
    void FormClose(TOxalCloseAction &Action) override;

    void DoStoreRecLExecute() override;
    void DoEnterEditLExecute();
    void DorefreshLExecute() override;
    void TurnprosopoLExecute();
    void MakeLabeLLExecute(bool WithUser);
    void DoEmailLExecute();
    void FindSameLExecute();
    void CodeAA1PropertiesButtonClick();

    // The layout of the card's person: natural or legal.
    const TPersonLayout &Layout() const { return idiot ? Natural : Legal; }

    QTabWidget *PG;
    QWidget *IPage;
    QWidget *NPage;
    QScrollArea *UserDefPage;
    QWidget *ParPage;
    QWidget *CONTACTS_PAGE;
    QWidget *INTERNMEMO_PAGE;
    QWidget *COLL_PAGE;
    TPersonLayout Natural;
    TPersonLayout Legal;
    QComboBox *ISexEd;
    QPlainTextEdit *Memo1;
    QPlainTextEdit *InternMemo;
    QPlainTextEdit *dxMemo1;
    QCheckBox *EtiketOn;
    QLineEdit *SortZipB;
    QPushButton *MakeLabeLB;
    QCheckBox *PublicOn;
    QSpinBox *FontSizeEd;
    QCheckBox *FontKindCB;
    QSpinBox *IFontSizeEd;
    QCheckBox *IFontKindCB;
    TOxalAction *TurnprosopoL;
    TOxalAction *DoEmailL;
    TOxalAction *FindSameL;
    QPushButton *LastGetLG_BitBtn = nullptr;
    // The pages of Alt+1 to Alt+7; the concrete cards fill the fifth to seventh.
    std::array<QWidget *, 7> Visible_pages{};
    QStringList TelArray;
    bool Display_Auto = true;

protected:
    bool FormKeyDown(QKeyEvent *event) override;
    void Fill_Form() override;
    // The columns every person card reads.
    static QString PersonColumnsSQL();

private:
    void buildPages();
    QWidget *buildLayoutPage(TPersonLayout &layout, bool natural);
    QWidget *buildNotesPage();
    QWidget *buildInternMemoPage();
    void buildActions();
    void connectLayout(TPersonLayout &layout);
    void showLayout(bool natural);
    void openNewPerson();
    void openExistingPerson();
    void readSettings();
    void writeSettings();
    void fillLayout(const TPersonLayout &layout);
    void fillLayoutButtons(const TPersonLayout &layout);
    void showRelatedPerson(const QString &Text);
    void writeLayout(const TPersonLayout &layout);
    QString storedCaption() const;
    void afterStore();
    bool askDuplicate(const QString &Question);
    void openCategoryPicker(int Group, int Current, const QString &Caption);
    void openLedgerPicker(QPushButton *Button);
    void askOpenRelatedPerson();
    bool chosenIsNatural(int PersonID);
    void applyMemoFont(QPlainTextEdit *Memo, QCheckBox *Kind, QSpinBox *Size);
    void postPickerMessage(int Message);

    bool m_settingsRead = false;
    const bool m_openNatural;
    const int m_openKind;
};
