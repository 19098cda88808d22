#pragma once

#include <Vell_OneRecF.h>

#include <QList>
#include <QString>

class QCheckBox;
class QGridLayout;
class QLineEdit;
class QPlainTextEdit;
class TOxalCheckBox;
class TVell_CategButton;
struct TVell_PlaceFamily;

// The card of one row of a register of places (T_MPL). The family's three
// cards share the opening, the name rule, the store and the deletion; each
// adds its own fields, categories and the check of what uses the row.
class TVell_PlaceRecF : public TVell_OneRecF
{
    Q_OBJECT
public:
    TVell_PlaceRecF(const TVell_PlaceFamily &family, QWidget *parent = nullptr);
    ~TVell_PlaceRecF() override;

    void Open_Card() override;
    void LockFields(bool Lock) override;
    void Prepare_Read() override;
    void Fill_Form() override;
    int Fill_KBMRec() override;
    bool IsDeletionPermitted() override;
    int TryDeletion() override;
    void DoStoreRecLExecute() override;
    void DoDeleteLExecute() override;
    void DoEnterEditLExecute();
    void CallBack(TOxalFormF *W, int What, void *P) override;

    const TVell_PlaceFamily &Family() const { return m_family; }
    // The caption of the stored row, and of a new one.
    virtual QString StoredCaption() const = 0;
    virtual QString NewRecordCaption() const = 0;
    // The caption given by whoever opened the card (used by the tax offices).
    QString GivenCaption;

    QLineEdit *NameEd = nullptr;
    QLineEdit *Addr1Ed = nullptr;
    QLineEdit *Addr2Ed = nullptr;
    QLineEdit *CityEd = nullptr;
    QLineEdit *ZipEd = nullptr;
    QLineEdit *TelEd = nullptr;
    QLineEdit *FaxEd = nullptr;
    QPlainTextEdit *NotesMemo = nullptr;
    QWidget *FieldPanel;

protected:
    // A labelled edit on the next line of the field panel.
    QLineEdit *AddEdit(const QString &objectName, const QString &caption, int maxLength);
    TVell_CategButton *AddCategButton(const QString &objectName, const QString &caption, int subCategory,
                                      const QString &pickerCaption);
    QPlainTextEdit *AddMemo(QWidget *panel, const QString &objectName, int maxLength);
    void AddToPanel(QWidget *widget, const QString &caption);
    // What the card's own fields add to the shared steps.
    virtual void LockMore(bool Lock) { Q_UNUSED(Lock) }
    virtual void FillMore() {}
    virtual void PostMore() {}
    // The refusal when the row is used elsewhere; empty when it is free.
    virtual QString UsageRefusal() = 0;
    // The boxes the family's cards show.
    virtual void ShowMissingName() const;
    virtual void ShowDeleted() const;
    // The server's answer goes below the family's refusal.
    virtual void ShowDeletionFailed(const std::exception &Error) const;
    virtual void ShowRefusal(const QString &text) const;
    // The first column of a one-row statement over the row's ID, summed over
    // every column.
    int CountUses(const QString &sql, int idRepeats = 1);
    void SetTrimmed(const char *field, const QLineEdit *edit);
    QList<TVell_CategButton *> CategButtons;

private:
    void connectEdits();
    QGridLayout *m_fieldLayout;
    const TVell_PlaceFamily &m_family;
};

// The tax office's card.
class TADoyRecF : public TVell_PlaceRecF
{
    Q_OBJECT
public:
    explicit TADoyRecF(const QString &caption, QWidget *parent = nullptr);
    static TADoyRecF *CreateDOYKart(int RecID, const QString &caption);
    QString StoredCaption() const override;
    QString NewRecordCaption() const override;

protected:
    void LockMore(bool Lock) override;
    QString UsageRefusal() override;
    void ShowMissingName() const override;
    void ShowDeleted() const override;
    void ShowRefusal(const QString &text) const override;
};

// The court's card, with its place, kind and category.
class TADikastRecF : public TVell_PlaceRecF
{
    Q_OBJECT
public:
    explicit TADikastRecF(QWidget *parent = nullptr);
    static TADikastRecF *CreateDikKart(int RecID, const QString &caption);
    QString StoredCaption() const override;
    QString NewRecordCaption() const override;

    TVell_CategButton *PlaceB;
    TVell_CategButton *LevelB;
    TVell_CategButton *categB;

protected:
    QString UsageRefusal() override;
    void ShowDeletionFailed(const std::exception &Error) const override;
};

// The card of a land registry or cadastral office, with the creditor's
// codes, the two flags and the outside register's code by schema version.
class TOnelandRegF : public TVell_PlaceRecF
{
    Q_OBJECT
public:
    explicit TOnelandRegF(QWidget *parent = nullptr);
    static TOnelandRegF *CreateDikKart(int RecID, const QString &caption);
    QString StoredCaption() const override;
    QString NewRecordCaption() const override;
    void Prepare_Read() override;
    void LockMore(bool Lock) override;
    void FillMore() override;
    void PostMore() override;

    TVell_CategButton *PlaceB;
    TVell_CategButton *CategB;
    TOxalCheckBox *LandRegOn;
    TOxalCheckBox *LandOfficeOn;
    QLineEdit *ExtCode1Ed;
    QLineEdit *ExtCode2Ed;
    QLineEdit *ExtCodeAROEd;
    QPlainTextEdit *Notes2Ed;
    QWidget *CodesPanel;
    QWidget *OutsidePanel;

protected:
    QString UsageRefusal() override;
};

// The cards by record ID (-1 a new row); an open card of the row is brought
// forward instead.
void Vell_ShowTaxOfficeCard(int RecID, const QString &caption);
void Vell_ShowCourtCard(int RecID);
void Vell_ShowLandRegCard(int RecID);
